/*
 * Takes a UI panel from load to close. Open requests a copy of the template, and OnResLoadOver
 * names it, puts it under the medium canvas, runs the opener's callback and marks the panel
 * visible. Close destroys the copy, releases the resource and forgets the path, so the path must
 * be set again before another Open.
 */
#include "ui/base_ui_panel.h"

#include "core/game_instance.h"
#include "core/game_utils.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "resources/icon_manager.h"
#include "ui/ui_panel_manager.h"

// The state is set before LoadRes, so an answer given inside that call finds it ready. The panel
// must be held by a shared_ptr, or `self` is empty and the answer is dropped.
void BaseUIPanel::Open(Callback callback, std::any parameter) {
    OnResCallBack = std::move(callback);
    toparameter = std::move(parameter);
    m_bIsOpened = true;
    // After Open, Close and Open again, the first answer carries 1 while m_uLoad is 2. The opened
    // flag alone would let it through.
    const uint32_t load = ++m_uLoad;
    std::weak_ptr<BaseUIPanel> self = weak_from_this();
    // The panel may be closed (and dropped) before its template arrives: the answer then only cleans up.
    auto answer = ResHelper::OnResNodeLoadOver::Lambda(
        [self, load](const std::string& path, const ResLoadedObject& obj, const std::any& p) {
            std::shared_ptr<BaseUIPanel> panel = self.lock();
            if (panel && panel->m_bIsOpened && panel->m_uLoad == load) {
                panel->OnResLoadOver(path, obj, p);
            } else if (hx::GameObject* copy = obj.instance.get()) {
                copy->scene()->Destroy(copy);
            }
        });
    UIPanelManager::instance()->LoadRes(m_sPath, answer, toparameter, true);
}

void BaseUIPanel::OnResLoadOver(const std::string& Path, const ResLoadedObject& obj, const std::any& parameter) {
    (void)Path;
    (void)parameter;
    hx::GameObject* loaded = obj.instance.get();
    if (!loaded) {
        hx::Log::Error("资源 " + m_sPath + " 加载失败，获取对象为null！");
        return;
    }
    m_oGo = loaded;
    m_oTransform = loaded->GetComponent<hx::RectTransform>();
    loaded->SetName(m_sPath);
    GameUtils::SetLayerFromParent(loaded);
    setOriginParent(loaded->transform());
    loaded->transform()->SetLocalScale(glm::vec3(1.0f));
    // The callback runs while IsVisible is still false. If it closes the panel, m_oGo is null and
    // Visible(true) changes nothing.
    OnResLoadCallBack();
    Visible(true);
}

void BaseUIPanel::setOriginParent(hx::Transform* tar) {
    if (tar) tar->SetParent(GameInstance::instance()->CanvasMediumTransform(), false);
}

void BaseUIPanel::OnResLoadCallBack() {
    if (!OnResCallBack) return;
    // Callback and parameter are moved out first, so the callback runs once and may call Open
    // again without its new request being wiped.
    Callback callback = std::move(OnResCallBack);
    std::any parameter = std::move(toparameter);
    OnResCallBack = {};
    toparameter.reset();
    callback(parameter);
}

void BaseUIPanel::Visible(bool visible) {
    if (m_oGo) m_bIsVisible = visible;
}

// Visible only sets the flag, so activeSelf is checked too: an object deactivated directly also
// stops updating.
bool BaseUIPanel::IsCanUpdate() { return m_bIsVisible && m_oGo && m_oGo->activeSelf(); }

void BaseUIPanel::Clear() {
    // Gone from view at once; removed at the end of the frame, since a click on the panel may be running.
    if (hx::GameObject* loaded = m_oGo.get()) {
        loaded->SetActive(false);
        loaded->scene()->Destroy(loaded);
    }
    m_bIsOpened = false;
    m_bIsVisible = false;
    m_oGo = nullptr;
    m_oTransform = nullptr;
    OnResCallBack = {};
    toparameter.reset();
}

void BaseUIPanel::Close() {
    // Clear leaves m_sPath and m_bFullScreen alone because the steps below still read them.
    Clear();
    if (m_bFullScreen) UIPanelManager::instance()->ShowOrHideAllWindow(true);
    UIPanelManager::instance()->UnLoadRes(m_sPath, {});
    m_sPath.clear();
}

void BaseUIPanel::OnSetIcon(hx::GameObject* spriteGo, const std::string& iconPath) {
    IconManager::instance()->SetIcon(spriteGo, iconPath);
}

void BaseUIPanel::OnSetIcon(hx::UiImage* image, const std::string& path) {
    IconManager::instance()->SetIcon(image, path);
}
