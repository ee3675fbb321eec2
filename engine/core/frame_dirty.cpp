#include "engine/core/frame_dirty.h"

namespace hx {
namespace {
// Set at start: the first frame always draws.
bool g_dirty = true;
uint64_t g_marks = 0;
}  // namespace

void MarkFrameDirty() {
    g_dirty = true;
    ++g_marks;
}

bool FrameDirty() { return g_dirty; }

bool TakeFrameDirty() {
    const bool was = g_dirty;
    g_dirty = false;
    return was;
}

uint64_t FrameDirtyMarks() { return g_marks; }

}  // namespace hx
