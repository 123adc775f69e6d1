// The picture's font: its size for a density, its face, and the texts it lays out unshaped.

#include "picture/picture_font.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QStringList>

namespace braess {
namespace {

TEST(PictureFont, IsTwelvePointsInWholePixelsOfASansSerifFace) {
    struct Case {
        int dpi;
        int pixels;
    };
    // 12·d/72: 96 -> 16, 120 -> 20, 72 -> 12, 100 -> 16.67 -> 17, 93 -> 15.5 -> 16.
    for (const Case c : {Case{96, 16}, Case{120, 20}, Case{72, 12}, Case{100, 17}, Case{93, 16}}) {
        SCOPED_TRACE(c.dpi);
        EXPECT_EQ(PictureFont(c.dpi).pixelSize(), c.pixels);
    }
    const QFont font = PictureFont(96);
    EXPECT_FALSE(font.bold());
    EXPECT_FALSE(font.italic());
    EXPECT_EQ(font.families().value(0), QStringLiteral("Verdana"));
    const QString face = QFontInfo(font).family();
    EXPECT_TRUE(face == QStringLiteral("Verdana") || face == QStringLiteral("DejaVu Sans"))
        << face.toStdString();
    EXPECT_EQ(QFontInfo(font).pixelSize(), 16);
}

// The picture's font lays its texts out without the shaper. That writes the same pixels only
// while no two characters that the picture writes next to each other are kerned or joined into
// a ligature: every such pair is as wide with the shaper as without it.
TEST(PictureFont, NoPairThePictureWritesIsKernedOrJoined) {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);  // 96 dots per inch
    image.setDotsPerMeterY(3780);
    const QFont unshaped = PictureFont(96);
    ASSERT_TRUE(unshaped.styleStrategy() & QFont::PreferNoShaping);
    QFont shaped = unshaped;
    shaped.setStyleStrategy(
        QFont::StyleStrategy(unshaped.styleStrategy() & ~QFont::PreferNoShaping));
    const QFontMetrics withoutShaper(unshaped, &image);
    const QFontMetrics withShaper(shaped, &image);
    // The shaper does make a difference where there is one: "A" and "f" are kerned.
    ASSERT_NE(withShaper.horizontalAdvance(QStringLiteral("AfAfAfAf")),
              withoutShaper.horizontalAdvance(QStringLiteral("AfAfAfAf")));

    // The pairs within the captions, the town letters and the route lines' words...
    QStringList pairs;
    for (const QString& text :
         {QStringLiteral("Autos ohne Benutzung BC"), QStringLiteral("Autos mit Benutzung BC"),
          QStringLiteral("auf ABD = "), QStringLiteral("auf ACD = "), QStringLiteral("auf ABCD = "),
          QStringLiteral(" ("), QStringLiteral(" min)")}) {
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            pairs.append(text.mid(i, 2));
        }
    }
    // ... and within a number ("-5000", "1,5E20", "1.5E20"), and where a number meets them.
    const QString number = QStringLiteral("0123456789-,.E");
    for (const QChar first : number + QStringLiteral(" (")) {
        for (const QChar second : number + QStringLiteral(" ")) {
            pairs.append(QString(first) + second);
        }
    }
    for (const QString& pair : pairs) {
        EXPECT_EQ(withoutShaper.horizontalAdvance(pair), withShaper.horizontalAdvance(pair))
            << pair.toStdString();
    }
}

}  // namespace
}  // namespace braess
