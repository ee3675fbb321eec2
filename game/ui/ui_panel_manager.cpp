/*
 * Keeps the open UI panels in one list of type and panel pairs and decides which may be seen while
 * a full-screen panel is up. Showing panels consults the list through two tests: one counts a
 * full-screen panel even while hidden, the other only while visible. A panel barred by them stays
 * hidden unless it is allowed by CanShowFullScreen. Panels are shared pointers, so one taken off
 * the list lives on while a caller still holds it.
 */
#include "ui/ui_panel_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "resources/res_load.h"

std::shared_ptr<BaseUIPanel> UIPanelManager::Find(std::type_index type) const {
    for (const auto& [key, panel] : m_lOpenWindowModule)
        if (key == type) return panel;
    return nullptr;
}

std::shared_ptr<BaseUIPanel> UIPanelManager::Remove(std::type_index type) {
    auto it = std::find_if(m_lOpenWindowModule.begin(), m_lOpenWindowModule.end(),
                           [type](const Entry& e) { return e.first == type; });
    if (it == m_lOpenWindowModule.end()) return nullptr;
    // Copied before the erase, which drops the list's share and invalidates the iterator.
    std::shared_ptr<BaseUIPanel> panel = it->second;
    m_lOpenWindowModule.erase(it);
    return panel;
}

// Forgotten before it closes: a full-screen panel shows the others again as it closes, and while it is
// still listed it would keep them hidden.
void UIPanelManager::Close(std::type_index type) {
    if (std::shared_ptr<BaseUIPanel> panel = Remove(type)) panel->Close();
}

void UIPanelManager::OpenPanel(const std::shared_ptr<BaseUIPanel>& panel, BaseUIPanel::Callback callback,
                               const std::any& Inparameter, std::any toParameter) {
    // A first opening hands callback and toParameter to Open, and Inparameter goes unused. An
    // opened but hidden panel passes Inparameter to the callback even if it has to stay hidden; a
    // visible one gets no callback.
    if (!panel->IsOpened()) {
        panel->Open(std::move(callback), std::move(toParameter));
        return;
    }
    if (panel->IsVisible()) return;
    panel->Visible(!IsHaveOpenFullScreen() || panel->CanShowFullScreen());
    if (callback) callback(Inparameter);
}

void UIPanelManager::SetVisible(BaseUIPanel& panel, bool visible) {
    // Only a hidden panel can be blocked, so a visible full-screen panel does not bar itself.
    const bool blocked = visible && !panel.IsVisible() && IsHaveOpenFullScreen() && !panel.CanShowFullScreen();
    panel.Visible(blocked ? false : visible);
}

void UIPanelManager::MoveToEnd(BaseUIPanel& panel, bool last) {
    hx::GameObject* go = panel.go();
    if (!go) return;
    if (last)
        go->transform()->SetAsLastSibling();
    else
        go->transform()->SetAsFirstSibling();
}

void UIPanelManager::LoadRes(const std::string& path, const ResHelper::OnResNodeLoadOver& callback,
                             const std::any& parameter, bool isLoadDependencies) {
    (void)isLoadDependencies;
    ResLoad::instance()->LoadAssetBundle("Config/Ui/" + path, callback, parameter, true);
}

void UIPanelManager::UnLoadRes(const std::string& path, const ResHelper::OnResNodeLoadOver& callback) {
    (void)path;
    (void)callback;
}

void UIPanelManager::ShowOrHideAllWindow(bool bFlag) {
    // Counts hidden full-screen panels too, since an earlier call with false may have hidden them.
    const bool full = IsHaveFullScreen();
    // A panel's Visible may open or close others: walk a copy.
    const std::vector<Entry> panels = m_lOpenWindowModule;
    for (const auto& [type, panel] : panels) {
        if (!bFlag) {
            if (!panel->CanShowFullScreen()) panel->Visible(false);
        } else if (full) {
            // Even a request to show hides the ordinary panels here, as a full-screen panel is
            // listed.
            panel->Visible(panel->FullScreen() || panel->CanShowFullScreen());
        } else {
            panel->Visible(true);
        }
    }
}

bool UIPanelManager::IsHaveFullScreen() const {
    return std::any_of(m_lOpenWindowModule.begin(), m_lOpenWindowModule.end(),
                       [](const Entry& e) { return e.second->FullScreen(); });
}

bool UIPanelManager::IsHaveOpenFullScreen() const {
    return std::any_of(m_lOpenWindowModule.begin(), m_lOpenWindowModule.end(),
                       [](const Entry& e) { return e.second->FullScreen() && e.second->IsVisible(); });
}

// The returned pointers do not own their panels, so use them only while something else keeps the
// panels alive.
std::vector<BaseUIPanel*> UIPanelManager::GetOpenFullScreenList() const {
    std::vector<BaseUIPanel*> out;
    for (const auto& [type, panel] : m_lOpenWindowModule)
        if (panel->FullScreen() && panel->IsVisible()) out.push_back(panel.get());
    return out;
}
