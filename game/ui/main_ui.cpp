#include "ui/main_ui.h"

#include "ui/level_ui.h"

HX_REGISTER_COMPONENT(MainUi);

void MainUi::ShowGame(bool isChongzhi) {
    (void)isChongzhi;
    if (LevelUi* ui = levelUi.get()) ui->Hide();
}

void MainUi::ShowKaishi() {
    if (LevelUi* ui = levelUi.get()) ui->Hide();
}
