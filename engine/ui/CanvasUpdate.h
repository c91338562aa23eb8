#pragma once
// The canvas pass: root canvases placed over the screen, rectangles re-applied, layout groups
// solved, graphics numbered in draw order.
namespace engine {

class SceneObject;

class CanvasUpdate {
public:
    static void Run();

private:
    static void Number(const SceneObject& object, int& next);
};

}  // namespace engine
