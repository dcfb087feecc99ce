// Compares a screenshot with its reference image within a tolerance, for the screenshot tests:
//
//     screenshot_compare ACTUAL.png REFERENCE.png [--max-mean M] [--max-share S] [--pixel-threshold T]
//                        [--region X Y W H]
//
// Passes (exit 0) when both have the same size, the mean absolute difference of the colour channels
// is at most M (0..255) and at most the share S (0..1) of the pixels differ by more than T in some
// channel. With a region (pixels, X and Y of its top-left corner) only that part of the pictures is
// compared, so that a small element, such as the HUD's texts, weighs in full. Small driver differences in
// rasterisation pass; a moved object, a lost road or a wrong colour does not. Prints the figures either way.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/graphics/image.h"

namespace {

struct Tolerance {
    double maxMean = 2.0;
    double maxShare = 0.01;
    int pixelThreshold = 32;
};

struct Region {
    int x = 0;
    int y = 0;
    int width = -1; // -1: to the picture's right and bottom edges
    int height = -1;
};

bool parseNumber(std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0.0;
}

int usage(const std::string& problem) {
    std::fprintf(stderr,
                 "screenshot_compare: %s\nusage: screenshot_compare ACTUAL.png REFERENCE.png [--max-mean M] "
                 "[--max-share S] [--pixel-threshold T] [--region X Y W H]\n",
                 problem.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return usage("expected two images");
    }
    Tolerance tolerance;
    Region region;
    for (int i = 3; i < argc;) {
        const std::string_view flag = argv[i];
        const int count = flag == "--region" ? 4 : 1;
        double values[4] = {};
        for (int v = 0; v < count; ++v) {
            if (i + 1 + v >= argc || !parseNumber(argv[i + 1 + v], values[v])) {
                return usage("expected " + std::to_string(count) + " number(s) of 0 or more after " +
                             std::string(flag));
            }
        }
        if (flag == "--max-mean") {
            tolerance.maxMean = values[0];
        } else if (flag == "--max-share") {
            tolerance.maxShare = values[0];
        } else if (flag == "--pixel-threshold") {
            tolerance.pixelThreshold = static_cast<int>(values[0]);
        } else if (flag == "--region") {
            region = {static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
                      static_cast<int>(values[3])};
        } else {
            return usage("unknown flag " + std::string(flag));
        }
        i += 1 + count;
    }
    const auto actual = Platform::readPng(argv[1]);
    const auto reference = Platform::readPng(argv[2]);
    for (const auto* image : {&actual, &reference}) {
        if (!*image) {
            std::fprintf(stderr, "screenshot_compare: %s\n", image->error().message.c_str());
            return 2;
        }
    }
    const Platform::Image& a = actual.value();
    const Platform::Image& b = reference.value();
    if (a.width != b.width || a.height != b.height) {
        std::printf("size differs: %dx%d against the reference's %dx%d\n", a.width, a.height, b.width,
                    b.height);
        return 1;
    }
    const int right = region.width < 0 ? a.width : region.x + region.width;
    const int bottom = region.height < 0 ? a.height : region.y + region.height;
    if (region.x >= right || region.y >= bottom || right > a.width || bottom > a.height) {
        std::fprintf(stderr, "screenshot_compare: the region is empty or leaves the %dx%d picture\n", a.width,
                     a.height);
        return 2;
    }
    long long channelSum = 0;
    long long differing = 0;
    const std::size_t pixels =
        static_cast<std::size_t>(right - region.x) * static_cast<std::size_t>(bottom - region.y);
    for (int y = region.y; y < bottom; ++y) {
        for (int x = region.x; x < right; ++x) {
            const std::size_t p =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x);
            int largest = 0;
            for (std::size_t c = 0; c < 3; ++c) {
                const int difference = std::abs(int(a.rgba[p * 4 + c]) - int(b.rgba[p * 4 + c]));
                channelSum += difference;
                largest = std::max(largest, difference);
            }
            differing += largest > tolerance.pixelThreshold ? 1 : 0;
        }
    }
    const double mean = double(channelSum) / double(pixels * 3);
    const double share = double(differing) / double(pixels);
    const bool passes = mean <= tolerance.maxMean && share <= tolerance.maxShare;
    std::printf("mean channel difference %.3f (at most %.3f), differing pixels %.4f (at most %.4f): %s\n",
                mean, tolerance.maxMean, share, tolerance.maxShare, passes ? "matches" : "differs");
    return passes ? 0 : 1;
}
