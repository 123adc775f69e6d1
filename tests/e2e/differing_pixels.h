#pragma once
// How many pixels of a screenshot differ from the expected image, compared in RGB (the alpha
// byte a screen grab carries is ignored); every pixel when the sizes differ.

#include <QImage>

namespace braess::test {

inline int DifferingPixels(const QImage& shown, const QImage& expected) {
    if (shown.size() != expected.size()) {
        return expected.width() * expected.height();
    }
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if ((shown.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF)) {
                ++differing;
            }
        }
    }
    return differing;
}

}  // namespace braess::test
