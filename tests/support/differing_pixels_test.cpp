// The pixel comparison the tests rely on: red, green and blue only, a region, other sizes.

#include "tests/support/differing_pixels.h"

#include <gtest/gtest.h>

#include <QColor>

namespace braess::test {
namespace {

// The fill sets every pixel, which matters because a newly constructed QImage holds uninitialised
// data.
QImage Filled(int width, int height, QImage::Format format, QColor colour) {
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

TEST(DifferingPixels, CountsThePixelsOfOtherRedGreenOrBlue) {
    const QImage white = Filled(10, 10, QImage::Format_RGB32, Qt::white);
    QImage marked = white;
    marked.setPixelColor(3, 4, QColor(0, 0, 0));
    // One step in blue alone must count as much as black on white: the comparison has no
    // tolerance.
    marked.setPixelColor(9, 9, QColor(255, 255, 254));
    struct Case {
        const char* name;
        QRect region;
        long long differing;
    };
    // The marks sit at (3, 4) and (9, 9). QRect takes a width and a height, so (0, 0, 3, 10) ends
    // at x = 2 and (0, 0, 10, 4) at y = 3, each one short of the first mark. The last region is
    // clipped to 5..9 both ways and holds only the second.
    const Case cases[] = {
        {"whole images", QRect(), 2},
        {"a region holding (3, 4) alone", QRect(3, 4, 1, 1), 1},
        {"a region just left of (3, 4)", QRect(0, 0, 3, 10), 0},
        {"a region just above (3, 4)", QRect(0, 0, 10, 4), 0},
        {"a region reaching past the images", QRect(5, 5, 20, 20), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DifferingPixels(white, marked, c.region), c.differing);
        // Swapping the images must not change the count.
        EXPECT_EQ(DifferingPixels(marked, white, c.region), c.differing);
    }
    EXPECT_EQ(DifferingPixels(white, white), 0);
}

TEST(DifferingPixels, IgnoresAlphaAndTheFormat) {
    const QImage opaque = Filled(4, 3, QImage::Format_RGB32, QColor(10, 20, 30));
    const QImage grabbed = Filled(4, 3, QImage::Format_ARGB32, QColor(10, 20, 30, 255));
    QImage transparent = Filled(4, 3, QImage::Format_ARGB32, QColor(10, 20, 30, 255));
    // ARGB32 is not premultiplied, so the pixel keeps 10, 20, 30 at alpha 0 and only its alpha
    // differs.
    transparent.setPixel(1, 1, qRgba(10, 20, 30, 0));
    EXPECT_EQ(DifferingPixels(opaque, grabbed), 0);
    EXPECT_EQ(DifferingPixels(opaque, transparent), 0);
    EXPECT_EQ(DifferingPixels(opaque, Filled(4, 3, QImage::Format_RGB888, QColor(10, 20, 30))), 0);
    // RGB888 packs a pixel into three bytes, so this works only through the conversion; blue is
    // off by one in all 4 x 3 = 12 pixels.
    EXPECT_EQ(DifferingPixels(opaque, Filled(4, 3, QImage::Format_RGB888, QColor(10, 20, 31))), 12);
}

TEST(DifferingPixels, ImagesOfOtherSizesDifferEverywhere) {
    const QImage small = Filled(10, 10, QImage::Format_RGB32, Qt::white);
    struct Case {
        const char* name;
        QImage other;
        QRect region;
        long long differing;
    };
    // Everything here is white, so the counts come from the sizes alone. Width and height each
    // take the larger value: 10 x 9 still counts 10 x 10 = 100, and so does the null image, whose
    // size is 0 x 0.
    const Case cases[] = {
        {"one row more", Filled(10, 11, QImage::Format_RGB32, Qt::white), QRect(), 110},
        {"one column more", Filled(11, 10, QImage::Format_RGB32, Qt::white), QRect(), 110},
        {"one row fewer", Filled(10, 9, QImage::Format_RGB32, Qt::white), QRect(), 100},
        {"within a region", Filled(10, 11, QImage::Format_RGB32, Qt::white), QRect(0, 0, 5, 5), 25},
        {"no image at all", QImage(), QRect(), 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DifferingPixels(small, c.other, c.region), c.differing);
    }
}

}  // namespace
}  // namespace braess::test
