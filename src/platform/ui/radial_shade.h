#pragma once

#include "platform/ui/graphic.h"

namespace Platform {

template <class T> class FieldList;

// A shade over its rectangle that deepens from a clear middle towards the corners: its colour at the
// corners, clear within clearRadius of the centre (a fraction of the centre-to-corner distance, the
// rectangle's own proportions stretching the circle as they stretch it), and between the two its
// alpha rising as ((d - clearRadius) / (1 - clearRadius))^falloffPower. Drawn as a grid of plain
// colour quads, their corners carrying the shade, and none where the grid is clear: a full-screen
// picture sampled and blended at every pixel costs a software or tiled renderer far more.
class RadialShade : public Graphic {
public:
    float clearRadius = 0.4f;
    float falloffPower = 1.5f;

    static void describeFields(FieldList<RadialShade>& fields);

protected:
    void buildGeometry(GraphicGeometry& out, const GeometryContext& context, const RectPlacement& placement,
                       const Color& colour) override;
    bool isGeometryStale(const GeometryContext& context) const override;

private:
    float builtRadius_ = -1.0f;
    float builtPower_ = -1.0f;
};

} // namespace Platform
