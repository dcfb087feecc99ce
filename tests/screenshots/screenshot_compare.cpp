// Compares a screenshot with its reference image within a tolerance, for the screenshot tests:
//
//     screenshot_compare ACTUAL.png REFERENCE.png [--max-mean M] [--max-share S] [--pixel-threshold T]
//
// Passes (exit 0) when both have the same size, the mean absolute difference of the colour channels
// is at most M (0..255) and at most the share S (0..1) of the pixels differ by more than T in some
// channel. Small driver differences in rasterisation pass; a moved object, a lost road or a wrong
// colour does not. Prints the figures either way.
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

bool parseNumber(std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0.0;
}

int usage(const std::string& problem) {
    std::fprintf(stderr,
                 "screenshot_compare: %s\nusage: screenshot_compare ACTUAL.png REFERENCE.png [--max-mean M] "
                 "[--max-share S] [--pixel-threshold T]\n",
                 problem.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        return usage("expected two images");
    }
    Tolerance tolerance;
    for (int i = 3; i < argc; i += 2) {
        const std::string_view flag = argv[i];
        double value = 0.0;
        if (i + 1 >= argc || !parseNumber(argv[i + 1], value)) {
            return usage("expected a number of 0 or more after " + std::string(flag));
        }
        if (flag == "--max-mean") {
            tolerance.maxMean = value;
        } else if (flag == "--max-share") {
            tolerance.maxShare = value;
        } else if (flag == "--pixel-threshold") {
            tolerance.pixelThreshold = static_cast<int>(value);
        } else {
            return usage("unknown flag " + std::string(flag));
        }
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
    long long channelSum = 0;
    long long differing = 0;
    const std::size_t pixels = static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height);
    for (std::size_t p = 0; p < pixels; ++p) {
        int largest = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int difference = std::abs(int(a.rgba[p * 4 + c]) - int(b.rgba[p * 4 + c]));
            channelSum += difference;
            largest = std::max(largest, difference);
        }
        differing += largest > tolerance.pixelThreshold ? 1 : 0;
    }
    const double mean = double(channelSum) / double(pixels * 3);
    const double share = double(differing) / double(pixels);
    const bool passes = mean <= tolerance.maxMean && share <= tolerance.maxShare;
    std::printf("mean channel difference %.3f (at most %.3f), differing pixels %.4f (at most %.4f): %s\n",
                mean, tolerance.maxMean, share, tolerance.maxShare, passes ? "matches" : "differs");
    return passes ? 0 : 1;
}
