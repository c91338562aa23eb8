#pragma once
// Bilinear reads with one fixed convention, whatever the texture's wrap mode: pixel centres lie
// at (i + 0.5) / size, and samples beyond the outer centres take the edge pixels (clamped).
// Resizing samples each target pixel at its lower-left corner, (x / w, y / h), not its centre.
#include <vector>

#include "engine/media/Texture2D.h"

namespace engine {

class TextureSampling {
public:
    // u, v in 0..1 over the picture; values outside are clamped to the edge pixels.
    static Color32 BilinearClamped(const Texture2D& source, float u, float v);
    // w x h pixels (rows from the bottom), pixel (x, y) read at (x / w, y / h). RGB24 sources give
    // alpha 255. Sides below 1 give an empty list.
    static std::vector<Color32> ResizeBilinear(const Texture2D& source, int w, int h);
};

}  // namespace engine
