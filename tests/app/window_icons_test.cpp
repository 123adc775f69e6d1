// The window icon's pixels built into the program are those of its PNG files, size for size and
// pixel for pixel, as Qt's PNG reader gives them.

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <set>

#include "app/window_icons.h"

namespace braess {
namespace {

TEST(WindowIcons, HoldTheSizesTheTitleBarAndTheTaskBarUse) {
    std::set<int> sizes;
    for (const WindowIconPixels& icon : kWindowIcons) {
        sizes.insert(icon.size);
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 32, 48}));
}

TEST(WindowIcons, AreThePixelsOfTheIconFiles) {
    for (const WindowIconPixels& icon : kWindowIcons) {
        SCOPED_TRACE(icon.size);
        const QString file = QStringLiteral(BRAESS_ICON_FOLDER "/braess-%1.png").arg(icon.size);
        const QImage expected = QImage(file, "png").convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(expected.size(), QSize(icon.size, icon.size)) << file.toStdString();
        int differing = 0;
        int translucent = 0;
        for (int y = 0; y < icon.size; ++y) {
            for (int x = 0; x < icon.size; ++x) {
                const QRgb pixel = expected.pixel(x, y);
                differing += icon.argb[y * icon.size + x] != pixel ? 1 : 0;
                translucent += qAlpha(pixel) != 0 && qAlpha(pixel) != 255 ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0);
        // The edges are smoothed: a copy that lost the alpha channel's steps would differ there.
        EXPECT_GT(translucent, 0);
    }
}

}  // namespace
}  // namespace braess
