// UIPanelManager: at most one panel object per panel class, opened by loading its template from
// "Config/Ui/" onto the medium canvas; keeps the panels that are open (from the first opening until closed,
// in opening order) and applies the full-screen rules: a full-screen panel that is visible hides the panels
// that may not show over it when they are shown, and closing one shows the others again.
#pragma once
#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/singleton.h"
#include "resources/res_helper.h"
#include "ui/base_ui_panel.h"

class UIPanelManager final : public Singleton<UIPanelManager> {
public:
    using Entry = std::pair<std::type_index, std::shared_ptr<BaseUIPanel>>;
    std::vector<Entry> m_lOpenWindowModule;

    template <class T>
    T* GetOpenWindowModule() {
        return static_cast<T*>(Find(typeid(T)).get());
    }
    template <class T>
    T* Open() {
        return Open<T>({}, {}, {});
    }
    // Opens the panel of class T, or shows it again when it is open and hidden (then `callback` gets
    // Inparameter); the first opening's callback gets toParameter once the template has loaded.
    template <class T>
    T* Open(BaseUIPanel::Callback callback, std::any Inparameter, std::any toParameter) {
        std::shared_ptr<BaseUIPanel> panel = Find(typeid(T));
        if (!panel) {
            panel = std::make_shared<T>();
            m_lOpenWindowModule.emplace_back(typeid(T), panel);
        }
        OpenPanel(panel, std::move(callback), Inparameter, std::move(toParameter));
        return static_cast<T*>(panel.get());
    }
    template <class T>
    void Close() {
        Close(typeid(T));
    }
    void Close(std::type_index type);
    template <class T>
    bool IsOpen() {
        return Find(typeid(T)) != nullptr;
    }
    template <class T>
    void Visible(bool visible) {
        if (std::shared_ptr<BaseUIPanel> panel = Find(typeid(T))) SetVisible(*panel, visible);
    }
    template <class T>
    void setWindowTop() {
        if (std::shared_ptr<BaseUIPanel> panel = Find(typeid(T))) MoveToEnd(*panel, true);
    }
    template <class T>
    void setWindowBottom() {
        if (std::shared_ptr<BaseUIPanel> panel = Find(typeid(T))) MoveToEnd(*panel, false);
    }

    // Loads a copy of "Config/Ui/" + path; `isLoadDependencies` is not used.
    void LoadRes(const std::string& path, const ResHelper::OnResNodeLoadOver& callback, const std::any& parameter,
                 bool isLoadDependencies);
    // Templates are kept: nothing to do.
    void UnLoadRes(const std::string& path, const ResHelper::OnResNodeLoadOver& callback);
    void ShowOrHideAllWindow(bool bFlag);
    bool IsHaveFullScreen() const;
    bool IsHaveOpenFullScreen() const;
    std::vector<BaseUIPanel*> GetOpenFullScreenList() const;

private:
    friend class Singleton<UIPanelManager>;
    UIPanelManager() = default;

    std::shared_ptr<BaseUIPanel> Find(std::type_index type) const;
    std::shared_ptr<BaseUIPanel> Remove(std::type_index type);
    void OpenPanel(const std::shared_ptr<BaseUIPanel>& panel, BaseUIPanel::Callback callback,
                   const std::any& Inparameter, std::any toParameter);
    void SetVisible(BaseUIPanel& panel, bool visible);
    static void MoveToEnd(BaseUIPanel& panel, bool last);
};
