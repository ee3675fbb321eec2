/*
 * Fills the records of the main screen's controls by looking each one up by name below its panel's
 * root. The Bind methods follow one path: wrap the root in a Binder, store the root itself, then
 * fetch plain objects through Go and components through Get. A lookup that fails logs an error and
 * leaves the field empty, so code that uses a field must allow for that. Binding again overwrites
 * the earlier references.
 */
#include "ui/main_ui_groups.h"

#include <string>

#include "core/game_utils.h"
#include "engine/core/log.h"

namespace {

// Finds the controls of one panel by name below its root.
class Binder {
public:
    explicit Binder(hx::GameObject* root) : root_(root) {}

    hx::GameObject* Go(const char* name) const {
        // Accepts a null root: every lookup then fails, and the error prints "?" in place of the
        // root's name.
        hx::Transform* t = root_ ? GameUtils::FindChildByName(root_->transform(), name) : nullptr;
        if (!t) {
            hx::Log::Error(std::string("MainUi: ") + (root_ ? root_->name() : std::string("?")) + " 下没有 " + name);
            return nullptr;
        }
        return t->gameObject();
    }
    template <class T>
    T* Get(const char* name) const {
        hx::GameObject* go = Go(name);
        T* c = go ? go->GetComponent<T>() : nullptr;
        // Logs only when the object exists without the component, since Go has already logged a
        // missing object; one fault gives one message.
        if (go && !c) hx::Log::Error(std::string("MainUi: ") + name + " 缺少组件");
        return c;
    }
    // Children of `name`, in order: the star rows of the HUD and the result screen.
    std::vector<hx::GameObject*> Children(const char* name) const {
        // A missing container gives an empty list after Go's error, so callers can loop over the
        // result unchecked.
        std::vector<hx::GameObject*> out;
        if (hx::GameObject* go = Go(name))
            for (hx::Transform* child : go->transform()->children()) out.push_back(child->gameObject());
        return out;
    }

private:
    hx::GameObject* root_;
};

}  // namespace

void MainUiKaishiInfo::Bind(hx::GameObject* root) {
    const Binder b(root);
    rootGo = root;
    playBtn = b.Go("playBtn");
    levelsBtn = b.Go("levelsBtn");
    shezhiBtn = b.Go("shezhiBtn");
    helpBtn = b.Go("helpBtn");
    newtLevelText = b.Get<hx::Text>("newtLevelText");
    yulanImage = b.Get<hx::UiImage>("yulanImage");
}

void MainUiGameInfo::Bind(hx::GameObject* root) {
    const Binder b(root);
    rootGo = root;
    // Emptied first because the slots are appended below; a second Bind would otherwise list each
    // star twice.
    xingList.clear();
    for (hx::GameObject* slot : b.Children("xingList")) {
        // Each slot gets its own Binder, since xingImage and xingText are looked up once per slot
        // and a search from the panel's root would find the same first pair each time.
        const Binder s(slot);
        xingList.push_back({s.Get<hx::UiImage>("xingImage"), s.Get<hx::Text>("xingText")});
    }
    shouyeBtn = b.Go("shouyeBtn");
    chongzhiBtn = b.Go("chongzhiBtn");
    skipBtn = b.Go("skipBtn");
    skipTishiGo = b.Go("skipTishiGo");
    zuanshiText = b.Get<hx::Text>("zuanshiText");
    tishiBtn = b.Go("tishiBtn");
    hintBtn = b.Go("hintBtn");
    hintTishiText = b.Get<hx::Text>("hintTishiText");
    hintZuanshiBtn = b.Go("hintZuanshiBtn");
    stopHintBtn = b.Go("stopHintBtn");
    stopTintTishiText = b.Get<hx::Text>("stopTintTishiText");
    stopTintBgGo = b.Go("stopTintBgGo");
    hintBgGo = b.Go("hintBgGo");
    currentLevelText = b.Get<hx::Text>("currentLevelText");
    undoBtn = b.Go("undoBtn");
    yulanFrame = b.Go("yulanFrame");
    yulanView = b.Go("yulanView");
}

void MainUiJiesuanInfo::Bind(hx::GameObject* root) {
    const Binder b(root);
    rootGo = root;
    continueGo = b.Go("continueGo");
    levelText = b.Get<hx::Text>("levelText");
    replayGo = b.Go("replayGo");
    shouyeGo = b.Go("shouyeGo");
    shuangbeiGo = b.Go("shuangbeiGo");
    zuanshiTween = b.Get<hx::UiTweenAnimation>("zuanshiTween");
    zuanshiText = b.Get<hx::Text>("zuanshiText");
    tishiText = b.Get<hx::Text>("tishiText");
    xingList.clear();
    // Kept in child order, which ShowJiesuan relies on when it lights the stars by index.
    for (hx::GameObject* star : b.Children("xingList")) xingList.emplace_back(star);
    jiaZuanshiText = b.Get<hx::Text>("jiaZuanshiText");
    feiXingxingRootGo = b.Go("feiXingxingRootGo");
    feiXingxingModelGo = b.Go("feiXingxingModelGo");
    jinduSlider = b.Get<hx::Slider>("jinduSlider");
    go1 = b.Go("go1");
    go2 = b.Go("go2");
    go3 = b.Go("go3");
    currentLevelText = b.Get<hx::Text>("currentLevelText");
}

void MainUiTiaoguoInfo::Bind(hx::GameObject* root) {
    const Binder b(root);
    rootGo = root;
    skipGo = b.Go("skipGo");
    cancelGo = b.Go("cancelGo");
}

void MainUiZuanshiBuzuInfo::Bind(hx::GameObject* root) {
    const Binder b(root);
    rootGo = root;
    guanbiGo = b.Go("guanbiGo");
    guanggaolGo = b.Go("guanggaolGo");
}

void MainUiShezhiInfo::Bind(hx::GameObject* root) {
    const Binder b(root);
    rootGo = root;
    guanbiGo = b.Go("guanbiGo");
    dongzhenKailGo = b.Go("dongzhenKailGo");
    dongzhenGuanlGo = b.Go("dongzhenGuanlGo");
    shengyinKaiGo = b.Go("shengyinKaiGo");
    shengyinGuanGo = b.Go("shengyinGuanGo");
}

void MainUiNoGuanggao::Bind(hx::GameObject* root) {
    const Binder b(root);
    rootGo = root;
    guanbiGo = b.Go("guanbiGo");
}
