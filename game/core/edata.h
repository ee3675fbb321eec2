// EDATA: the names of the save-store keys. Progress lives only under these keys (and the warm-up key
// "KVS", written at every start and never read). Each constant's value is its own name. Only Progress
// (progress.h) reads and writes them.
#pragma once

namespace hx {
class SaveStore;
}

struct EDATA {
    static constexpr const char* currentLevel = "currentLevel";    // int, default 1: highest level unlocked
    static constexpr const char* zuanshi = "zuanshi";              // int, default 0: diamonds owned
    static constexpr const char* xingxing = "xingxing";            // map level → stars, default empty
    static constexpr const char* xinshouYindao = "xinshouYindao";  // bool, default false: tutorial finished
    static constexpr const char* SkipTips = "SkipTips";            // bool, default false: skip tip shown once
    static constexpr const char* KVS = "KVS";                      // warm-up key, holds the string "KVS"
    static constexpr const char* hintPaid = "hintPaid";            // map level → 1: levels whose hint is paid
    static constexpr const char* shengyin = "shengyin";            // bool, default true: sound on
    static constexpr const char* zhendong = "zhendong";            // bool, default true: vibration on

    // How each key joins what another game on the same save folder saved meanwhile: diamonds add up,
    // progress, stars, paid hints and the one-time flags keep the best of both; the later settings win.
    static void DeclareMerges(hx::SaveStore& store);
};
