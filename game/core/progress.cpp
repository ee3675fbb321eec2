/*
 * Turns questions about the player's progress into reads of the save store, and changes into
 * writes. The load and save helpers look the store up on every call, so a missing engine or store
 * needs no check in the methods of Progress. A method that changes a value saves first and calls
 * Changed last, so a listener that reads back sees the new value. WarmUp writes without notifying.
 */
#include "core/progress.h"

#include <algorithm>

#include "core/edata.h"
#include "engine/core/engine.h"
#include "engine/platform/save_store.h"
#include "rules/levels.h"

namespace {

hx::SaveStore* Store() {
    hx::Engine* engine = hx::Engine::current();
    return engine ? engine->saveStore() : nullptr;
}

int LoadInt(const char* key, int fallback) {
    hx::SaveStore* store = Store();
    return store ? store->LoadInt(key, fallback) : fallback;
}
bool LoadBool(const char* key, bool fallback) {
    hx::SaveStore* store = Store();
    return store ? store->LoadBool(key, fallback) : fallback;
}
std::map<int, int> LoadMap(const char* key) {
    hx::SaveStore* store = Store();
    return store ? store->LoadIntMap(key, {}) : std::map<int, int>{};
}
void SaveInt(const char* key, int value) {
    if (hx::SaveStore* store = Store()) store->SaveInt(key, value);
}
void SaveBool(const char* key, bool value) {
    if (hx::SaveStore* store = Store()) store->SaveBool(key, value);
}
void SaveMap(const char* key, const std::map<int, int>& value) {
    if (hx::SaveStore* store = Store()) store->SaveIntMap(key, value);
}

// Takes long long so that callers can add before clamping: 999,999,999 + 2,000,000,000 would
// overflow a 32-bit int, but here it becomes kMaxDiamonds.
int Bounded(long long diamonds) { return static_cast<int>(std::clamp<long long>(diamonds, 0, Progress::kMaxDiamonds)); }

}  // namespace

void Progress::WarmUp() {
    if (hx::SaveStore* store = Store()) store->SaveString(EDATA::KVS, "KVS");
}

int Progress::CurrentLevel() const { return std::max(LoadInt(EDATA::currentLevel, 1), 1); }
bool Progress::AllLevelsCleared() const { return CurrentLevel() > rules::kLevelCount; }
// EarnClearance stores level + 1 even for the last level, so the value is capped here to name a
// level that exists.
int Progress::NextLevel() const { return std::min(CurrentLevel(), rules::kLevelCount); }

int Progress::Diamonds() const { return Bounded(LoadInt(EDATA::zuanshi, 0)); }

bool Progress::TrySpend(int price) {
    const int owned = Diamonds();
    // A negative price is refused because subtracting it would add diamonds. With 50 owned, a
    // price of 50 passes and leaves 0; a refusal saves nothing and notifies nobody.
    if (price < 0 || owned < price) return false;
    SaveInt(EDATA::zuanshi, owned - price);
    Changed();
    return true;
}

void Progress::AddDiamonds(int count) {
    // A negative count takes diamonds away, stopping at 0.
    SaveInt(EDATA::zuanshi, Bounded(static_cast<long long>(Diamonds()) + count));
    Changed();
}

std::map<int, int> Progress::Stars() const { return LoadMap(EDATA::xingxing); }

int Progress::StarsOf(int level) const {
    const std::map<int, int> stars = Stars();
    const auto found = stars.find(level);
    return found == stars.end() ? 0 : found->second;
}

void Progress::EarnClearance(int level, int stars, int reward) {
    // The level only ever rises here: clearing level 3 again with level 8 unlocked compares 8 with
    // 4 and saves nothing.
    if (CurrentLevel() < level + 1) SaveInt(EDATA::currentLevel, level + 1);
    SaveInt(EDATA::zuanshi, Bounded(static_cast<long long>(Diamonds()) + reward));
    if (stars > 0) {
        std::map<int, int> all = Stars();
        // The subscript inserts 0 for a level without stars, so a first result counts as better;
        // an equal or lower one skips the write.
        if (all[level] < stars) {
            all[level] = stars;
            SaveMap(EDATA::xingxing, all);
        }
    }
    // One notification after all the saves, so listeners see level, diamonds and stars already
    // updated together.
    Changed();
}

bool Progress::TutorialDone() const { return LoadBool(EDATA::xinshouYindao, false); }
void Progress::MarkTutorialDone() {
    SaveBool(EDATA::xinshouYindao, true);
    Changed();
}

bool Progress::SkipTipSeen() const { return LoadBool(EDATA::SkipTips, false); }
void Progress::MarkSkipTipSeen() {
    SaveBool(EDATA::SkipTips, true);
    Changed();
}

// Presence in the map is what counts; the stored value is not looked at.
bool Progress::HintPaid(int level) const { return LoadMap(EDATA::hintPaid).count(level) != 0; }
void Progress::MarkHintPaid(int level) {
    std::map<int, int> paid = LoadMap(EDATA::hintPaid);
    paid[level] = 1;
    SaveMap(EDATA::hintPaid, paid);
    Changed();
}

bool Progress::SoundOn() const { return LoadBool(EDATA::shengyin, true); }
void Progress::SetSoundOn(bool on) {
    SaveBool(EDATA::shengyin, on);
    Changed();
}

bool Progress::VibrationOn() const { return LoadBool(EDATA::zhendong, true); }
void Progress::SetVibrationOn(bool on) {
    SaveBool(EDATA::zhendong, on);
    Changed();
}
