#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class RectTransform;

// Layout marks: a change to an element's size asks the outermost layout group above it (or the element itself)
// to be laid out again. Marks are processed together once a frame, before drawing (or at once by
// Canvas::ForceUpdateCanvases), each root in four passes: sizes across (children before parents), widths set
// (parents before children), then sizes down and heights set the same way.
class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Lays the tree under `root` out now.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    static void ProcessMarks();
    // How many roots wait.
    static int PendingCount();

private:
    friend class UiSystem;
    // A component going away is dropped from the marks.
    static void InternalForget(Component* component);
};

}  // namespace engine
