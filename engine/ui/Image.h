#pragma once
// Pictures on a canvas: a sprite (Image) or a texture (RawImage).
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic {
    ENGINE_COMPONENT(Image, Graphic)

public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;  // 0..1, for Filled images
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void SetFillAmount(float v) { fillAmount = Mathf::Clamp01(v); }
    // The sprite's own pixel size, when the sprite sheet knows it.
    void SetNativeSize() override;
    float preferredWidth() const override;
    float preferredHeight() const override;
};

class RawImage : public Graphic {
    ENGINE_COMPONENT(RawImage, Graphic)

public:
    std::string textureName;             // a texture asset by name
    std::shared_ptr<Texture2D> texture;  // or one made at run time
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine

ENGINE_ENUM(engine::ImageType, {"Simple", engine::ImageType::Simple}, {"Sliced", engine::ImageType::Sliced},
            {"Tiled", engine::ImageType::Tiled}, {"Filled", engine::ImageType::Filled})
ENGINE_ENUM(engine::FillMethod, {"Horizontal", engine::FillMethod::Horizontal},
            {"Vertical", engine::FillMethod::Vertical}, {"Radial90", engine::FillMethod::Radial90},
            {"Radial180", engine::FillMethod::Radial180}, {"Radial360", engine::FillMethod::Radial360})
