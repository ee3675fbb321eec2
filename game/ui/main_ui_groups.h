// The reference groups of the main screen: plain records of the controls of each panel. A group is bound by
// name from its panel's root, whose name is the group's field in MainUi; each control is the first descendant
// of that root named after its field. A control missing from the scene stays empty (and is logged once).
#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/tween_animation.h"

struct MainUiKaishiInfo {  // the start screen
    hx::Ref<hx::GameObject> rootGo;
    hx::Ref<hx::GameObject> playBtn, levelsBtn, shezhiBtn;
    hx::Ref<hx::GameObject> helpBtn;  // opens the help panel; wired by the level select's owner
    hx::Ref<hx::Text> newtLevelText;
    hx::Ref<hx::UiImage> yulanImage;

    void Bind(hx::GameObject* root);
};

struct MainUiGameXingInfo {  // one HUD star slot: its text holds the swipes left for that star
    hx::Ref<hx::UiImage> xingImage;
    hx::Ref<hx::Text> xingText;
};

struct MainUiGameInfo {  // the HUD
    hx::Ref<hx::GameObject> rootGo;
    std::vector<MainUiGameXingInfo> xingList;
    hx::Ref<hx::GameObject> shouyeBtn, chongzhiBtn, skipBtn, skipTishiGo;
    hx::Ref<hx::Text> zuanshiText;
    hx::Ref<hx::GameObject> tishiBtn, hintBtn;
    hx::Ref<hx::Text> hintTishiText;
    hx::Ref<hx::GameObject> hintZuanshiBtn, stopHintBtn;
    hx::Ref<hx::Text> stopTintTishiText;
    hx::Ref<hx::GameObject> stopTintBgGo;  // the band under it
    hx::Ref<hx::GameObject> hintBgGo;
    hx::Ref<hx::Text> currentLevelText;
    hx::Ref<hx::GameObject> undoBtn;
    hx::Ref<hx::GameObject> yulanFrame;  // the framed panel of the preview
    // The preview camera's window in it: inset so far that the picture's corners lie under the frame's rounded
    // border, where they cannot show.
    hx::Ref<hx::GameObject> yulanView;

    void Bind(hx::GameObject* root);
};

struct MainUiJiesuanInfo {  // the result screen
    hx::Ref<hx::GameObject> rootGo;
    hx::Ref<hx::GameObject> continueGo;
    hx::Ref<hx::Text> levelText;
    hx::Ref<hx::GameObject> replayGo, shouyeGo, shuangbeiGo;
    hx::Ref<hx::UiTweenAnimation> zuanshiTween;
    hx::Ref<hx::Text> zuanshiText, tishiText;
    std::vector<hx::Ref<hx::GameObject>> xingList;
    hx::Ref<hx::Text> jiaZuanshiText;
    hx::Ref<hx::GameObject> feiXingxingRootGo, feiXingxingModelGo;
    hx::Ref<hx::Slider> jinduSlider;
    hx::Ref<hx::GameObject> go1, go2, go3;
    hx::Ref<hx::Text> currentLevelText;

    void Bind(hx::GameObject* root);
};

struct MainUiTiaoguoInfo {  // the skip dialog
    hx::Ref<hx::GameObject> rootGo, skipGo, cancelGo;
    void Bind(hx::GameObject* root);
};

struct MainUiZuanshiBuzuInfo {  // the not-enough-diamonds dialog
    hx::Ref<hx::GameObject> rootGo, guanbiGo, guanggaolGo;
    void Bind(hx::GameObject* root);
};

struct MainUiShezhiInfo {  // the settings dialog
    hx::Ref<hx::GameObject> rootGo, guanbiGo, dongzhenKailGo, dongzhenGuanlGo, shengyinKaiGo, shengyinGuanGo;
    void Bind(hx::GameObject* root);
};

struct MainUiNoGuanggao {  // the no-adverts dialog
    hx::Ref<hx::GameObject> rootGo, guanbiGo;
    void Bind(hx::GameObject* root);
};

// A control of a group shown or hidden; an empty reference (a control missing from the scene) is skipped.
inline void ShowControl(const hx::Ref<hx::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
template <class T>
void ShowControl(const hx::Ref<T>& component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}
