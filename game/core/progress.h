// Progress: the player's progress, the one owner of the save keys (edata.h) — the level reached, diamonds,
// stars per level, the tutorial flag, the skip tip, the levels whose hint is paid, and the settings. It reads
// the save store on every question (so a value written elsewhere, a script's "save", is seen at once), keeps
// counts within their bounds, and tells its listeners after each change. Without a save store it answers the
// defaults and keeps nothing.
#pragma once
#include <map>

#include "engine/input/callback_list.h"
#include "framework/singleton.h"

class Progress final : public Singleton<Progress> {
public:
    static constexpr int kMaxDiamonds = 999'999'999;  // diamonds saturate here, never wrap

    // "currentLevel": the highest level unlocked (1 at first); past the last level once every level is cleared.
    int CurrentLevel() const;
    bool AllLevelsCleared() const;
    // The level the game offers next: the current level, or the last one once all are cleared.
    int NextLevel() const;

    // "zuanshi", within 0 … kMaxDiamonds whatever is stored.
    int Diamonds() const;
    // Takes `price` when at least that many are owned; whether it did.
    bool TrySpend(int price);
    void AddDiamonds(int count);

    // "xingxing": the best count of stars (1 to 3) of each level that earned any.
    std::map<int, int> Stars() const;
    int StarsOf(int level) const;

    // A level cleared: the next level unlocked, `reward` diamonds added, and `stars` kept when they beat the
    // stored count (0, a skip, changes nothing).
    void EarnClearance(int level, int stars, int reward);

    bool TutorialDone() const;  // "xinshouYindao"
    void MarkTutorialDone();
    bool SkipTipSeen() const;  // "SkipTips"
    void MarkSkipTipSeen();
    bool HintPaid(int level) const;  // "hintPaid"
    void MarkHintPaid(int level);

    bool SoundOn() const;  // "shengyin", on at the first start
    void SetSoundOn(bool on);
    bool VibrationOn() const;  // "zhendong", on at the first start
    void SetVibrationOn(bool on);

    // Writes the warm-up key "KVS" (at every start; never read).
    void WarmUp();

    // Invoked after any of the values above changed through Progress.
    hx::CallbackList<> changed;

private:
    friend class Singleton<Progress>;
    Progress() = default;
    void Changed() const { changed.Invoke(); }
};
