#pragma once
// Comparing two images pixel for pixel, as the tests compare what a picture shows with what it
// should show.

#include <QImage>
#include <QRect>

namespace braess::test {

// The pixels that differ between the two images in their red, green and blue (alpha is
// ignored, whatever the formats: a screen grab carries one), counted within the region or, without
// one, over the whole images. Images of other sizes differ everywhere: then every pixel of the
// region, or of the larger image, counts.
//   two white 10 x 10 images, one with a black pixel at (3, 4) -> 1, within (0, 0, 3, 3) -> 0;
//   10 x 10 and 10 x 11 -> 110; 10 x 10 and 10 x 11 within (0, 0, 5, 5) -> 25
long long DifferingPixels(const QImage& a, const QImage& b, const QRect& region = QRect());

}  // namespace braess::test
