/*
 * Measures how far a text colour stands out from its surface and falls back to black below the
 * threshold.
 */
#include "picture/readable_colour.h"

#include <algorithm>
#include <cmath>

namespace braess {

namespace {

// An sRGB channel of 0 to 255 as linear light from 0 to 1.
double Linear(int channel) {
    const double c = channel / 255.0;
    // Channel 10 (0.0392) still takes the linear branch, 11 (0.0431) the power.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(Rgb colour) {
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) +
           0.0722 * Linear(colour.blue);
}

double ContrastRatio(Rgb first, Rgb second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    // The 0.05 keeps the divisor above zero for black.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb ReadableTextColour(Rgb text, Rgb surface) {
    return ContrastRatio(text, surface) >= kReadableContrast ? text : Rgb{0, 0, 0};
}

}  // namespace braess
