// The window icon built into the program: its resources are the 16, 32 and 48 pixel PNG files,
// pixel for pixel as Qt's PNG reader gives them.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>

namespace braess {
namespace {

const QString kResourceFolder = QStringLiteral(":/window-icon");

TEST(WindowIcons, AreTheSizesTheTitleBarAndTheTaskBarUse) {
    const QStringList files = QDir(kResourceFolder).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{"braess-16.png", "braess-32.png", "braess-48.png"}));
}

TEST(WindowIcons, AreThePixelsOfTheIconFiles) {
    struct Case {
        const char* name;
        int size;
    };
    const Case cases[] = {{"smallest", 16}, {"middle", 32}, {"largest", 48}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const QString name = QStringLiteral("braess-%1.png").arg(row.size);
        const QImage built =
            QImage(kResourceFolder + u'/' + name, "png").convertToFormat(QImage::Format_ARGB32);
        const QImage file = QImage(QStringLiteral(BRAESS_ICON_FOLDER "/") + name, "png")
                                .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(built.size(), QSize(row.size, row.size));
        ASSERT_EQ(file.size(), QSize(row.size, row.size));
        int differing = 0;
        int translucent = 0;
        for (int y = 0; y < row.size; ++y) {
            for (int x = 0; x < row.size; ++x) {
                const QRgb pixel = file.pixel(x, y);
                differing += built.pixel(x, y) != pixel ? 1 : 0;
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
