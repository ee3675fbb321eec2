/*
 * Registers a merge rule with the save store for six keys; the sound and vibration settings and
 * the warm-up key get none here.
 */
#include "core/edata.h"

#include "engine/platform/save_store.h"

void EDATA::DeclareMerges(hx::SaveStore& store) {
    store.SetMerge(currentLevel, hx::SaveMerge::kHighest);
    store.SetMerge(zuanshi, hx::SaveMerge::kCount);
    store.SetMerge(xingxing, hx::SaveMerge::kHighestEach);
    store.SetMerge(xinshouYindao, hx::SaveMerge::kHighest);
    store.SetMerge(SkipTips, hx::SaveMerge::kHighest);
    store.SetMerge(hintPaid, hx::SaveMerge::kHighestEach);  // a hint paid in either game stays paid
}
