#pragma once
// The canvas pass: root canvases placed over the screen, rectangles re-applied, layout groups
// solved, graphics numbered in draw order.
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Canvas;
class Graphic;
class RectTransform;

class CanvasUpdate {
public:
    static void Run();

private:
    static void Number(const SceneObject& object, int& next);
    static std::vector<Graphic*>* drawn_;        // collects the graphics numbered in one run
    static std::vector<Graphic*> order_;         // its storage, kept from run to run
    static std::vector<Ref<Graphic>> numbered_;  // those the last run numbered
    // Storage of one run's lists, kept from run to run so a run allocates nothing.
    static std::vector<Canvas*> roots_;
    static std::vector<RectTransform*> rectRoots_;
    static std::vector<const RectTransform*> laidOut_;
};

}  // namespace engine
