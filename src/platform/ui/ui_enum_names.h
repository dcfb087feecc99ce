/*
 * Lists, for three enumerations, the text that content writes beside the value it stands for. Each
 * is a specialisation of EnumNames holding a constexpr table, which is implicitly inline and so
 * may be included by several sources.
 */
#pragma once

#include <string_view>
#include <utility>

#include "platform/content/field_codec.h"
#include "platform/text/text_settings.h"
#include "platform/ui/ui_image.h"

// How content names the interface's enumerations.
namespace Platform {

// An enumerator added to ImageType needs its own pair here to have a name in content.
template <> struct EnumNames<ImageType> {
    static constexpr std::pair<std::string_view, ImageType> values[] = {
        {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}};
};

template <> struct EnumNames<FillMethod> {
    static constexpr std::pair<std::string_view, FillMethod> values[] = {
        {"Horizontal", FillMethod::Horizontal},
        {"Vertical", FillMethod::Vertical},
        {"Radial360", FillMethod::Radial360}};
};

// The vertical part comes first in each name, then the horizontal.
template <> struct EnumNames<TextAlignment> {
    static constexpr std::pair<std::string_view, TextAlignment> values[] = {
        {"UpperLeft", TextAlignment::UpperLeft},       {"UpperCenter", TextAlignment::UpperCenter},
        {"UpperRight", TextAlignment::UpperRight},     {"MiddleLeft", TextAlignment::MiddleLeft},
        {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
        {"LowerLeft", TextAlignment::LowerLeft},       {"LowerCenter", TextAlignment::LowerCenter},
        {"LowerRight", TextAlignment::LowerRight}};
};

} // namespace Platform
