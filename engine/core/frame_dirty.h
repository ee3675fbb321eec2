// The frame's dirty mark. Windowed runs draw and present a frame only when something that may change the
// picture happened since the last presented one; the engine's own setters (transforms, activity, enabling,
// texts, canvases, the screen size…) and the main loop (input, something scheduled falling due) mark it, so
// components need not. Code that changes drawn state by writing a plain field outside a scheduled moment
// calls MarkFrameDirty itself.
#pragma once
#include <cstdint>

namespace hx {

void MarkFrameDirty();
bool FrameDirty();
// The main loop takes the mark when it draws; marks made while drawing count for the next frame.
bool TakeFrameDirty();
// How often the mark has been set; for tests and diagnostics.
uint64_t FrameDirtyMarks();

}  // namespace hx
