#pragma once

#include <cstddef>

#include "platform/content/number_range.h"

namespace Platform {

// What a content file may ask of the engine, checked where the file is read. Each bound lies far
// beyond what the shipped content uses; past it a broken or hostile file would exhaust the stack, the
// memory or the time of whoever loads it, so it fails with one error line instead and the scene does
// not start. docs/content-formats.md lists them; a module adds its own bounds to its fields.
namespace ContentLimits {

// Objects and arrays inside one another in one JSON file (the shipped content nests 10 deep).
inline constexpr int nesting = 64;
// Components of one object (shipped: 4). Each collider finds its body among its object's
// components, so thousands of colliders on one object would take minutes to set up.
inline constexpr std::size_t componentsPerObject = 64;
// Each coordinate of an object's position, a collider's centre and a spline's points (shipped:
// within 300, a level is about 5 across).
inline constexpr NumberRange coordinate{-1e4, 1e4};
// An object's scale on each axis (shipped: 0.0065 to 8); a negative one mirrors.
inline constexpr NumberRange scale{-1e3, 1e3};
// A box collider's size on each axis and a sphere collider's radius (shipped: 0.02 to 0.9).
inline constexpr NumberRange extent{0.0, 1e3, true};
// The spacing of a ribbon's frames along its spline (shipped: 0.03 to 0.25), and the length of its
// dashes and gaps (shipped: up to 0.06).
inline constexpr NumberRange ribbonSpacing{1e-3, 1e3};
inline constexpr NumberRange ribbonDashes{0.0, 1e3};
// Frames of one ribbon's sweep, its dashes together (shipped: at most 423). A long spline can ask
// for more at any spacing, so the sweep itself refuses them, when it is built.
inline constexpr std::size_t ribbonFrames = 20000;

} // namespace ContentLimits

} // namespace Platform
