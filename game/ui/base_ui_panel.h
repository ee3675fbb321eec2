// BaseUIPanel: a panel of the panel manager — a plain object that names its template under "Config/Ui/",
// opens by loading a copy of it onto the medium canvas and records whether it is open and visible. Derived
// panels set Path (and FullScreen, CanShowFullScreen) and override the virtual operations to show content.
// A load that answers after the panel was closed or opened again is dropped and its copy destroyed.
#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/action.h"
#include "engine/core/object.h"
#include "resources/res_helper.h"

namespace hx {
class GameObject;
class RectTransform;
class Transform;
class UiImage;
}  // namespace hx

class BaseUIPanel : public std::enable_shared_from_this<BaseUIPanel> {
public:
    using Callback = hx::Action<const std::any&>;

    virtual ~BaseUIPanel() = default;

    const std::string& Path() const { return m_sPath; }
    bool IsOpened() const { return m_bIsOpened; }
    bool IsVisible() const { return m_bIsVisible; }
    hx::GameObject* go() const { return m_oGo.get(); }
    hx::RectTransform* transform() const { return m_oTransform.get(); }
    bool FullScreen() const { return m_bFullScreen; }
    bool CanShowFullScreen() const { return m_bCanShowFullScreen; }

    void Open() { Open({}, {}); }
    void Open(Callback callback, std::any toparameter);
    void setOriginParent(hx::Transform* tar);
    hx::GameObject* getGo() const { return go(); }
    void OnSetIcon(hx::GameObject* spriteGo, const std::string& iconPath);
    void OnSetIcon(hx::UiImage* image, const std::string& path);

    virtual void OnResLoadOver(const std::string& Path, const ResLoadedObject& obj, const std::any& parameter);
    virtual void OnResLoadCallBack();
    virtual void Visible(bool visible);
    virtual bool IsCanUpdate();
    virtual bool OnUpdate() { return IsCanUpdate(); }
    virtual bool OnLateUpdate() { return IsCanUpdate(); }
    virtual void Clear();
    virtual void Close();

protected:
    std::string m_sPath;
    bool m_bFullScreen = false;
    bool m_bCanShowFullScreen = false;

private:
    bool m_bIsOpened = false;
    bool m_bIsVisible = false;
    hx::Ref<hx::GameObject> m_oGo;
    hx::Ref<hx::RectTransform> m_oTransform;
    Callback OnResCallBack;
    std::any toparameter;
    uint32_t m_uLoad = 0;  // the number of the latest opening; answers to older ones are dropped
};
