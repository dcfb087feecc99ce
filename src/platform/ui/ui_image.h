#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace Platform {

template <class T> class FieldList;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite drawn over its rectangle, tinted by its colour. Content names this component "Image"
// (Platform::Image is the pixel buffer of the graphics module).
//  - Simple stretches the sprite over the rectangle (or fits it, keeping its aspect).
//  - Sliced keeps the sprite's border (from sprites.json, in sprite pixels, one sprite pixel per
//    canvas unit) and stretches the middle.
//  - Filled shows fillAmount of the sprite: from the left (fillOrigin 0) or right (1) edge; from the
//    bottom (0) or top (1); or as a pie around the centre starting at the bottom (0), right (1),
//    top (2) or left (3), clockwise or not.
class UiImage : public Graphic {
public:
    std::string sprite; // "<sprite>.png" in the renderer's image folders; empty: plain colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;

    static void describeFields(FieldList<UiImage>& fields);

protected:
    void buildGeometry(GraphicGeometry& out, const GeometryContext& context, const RectPlacement& placement,
                       const Color& colour) override;
    bool isGeometryStale(const GeometryContext& context) const override;

private:
    struct Inputs {
        std::string sprite;
        ImageType type;
        FillMethod fillMethod;
        int fillOrigin;
        float fillAmount;
        bool fillClockwise;
        bool preserveAspect;
        SpriteInfo info;
    };
    Inputs currentInputs(const GeometryContext& context) const;

    Inputs built_{};
    const SpriteSource* builtWith_ = nullptr;
};

} // namespace Platform
