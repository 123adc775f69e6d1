#pragma once
// What the 688 x 613 picture area should show for the inputs a checker is told, made without
// the program's refresh: a kept reference picture of exactly those inputs; for the closed road,
// the kept usable-road picture's first two result lines with nothing below them; otherwise the
// result lines worked out by hand for the few inputs the end-to-end tests type, written with Qt
// directly, and the four towns' yellow discs standing where they do in every picture. Each
// comes with the part of the area it covers.

#include <QImage>
#include <QRect>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "tests/support/differing_pixels.h"
#include "tests/support/expected_picture.h"
#include "tests/support/reference_pictures.h"
#include "window/refresh.h"

namespace braess::test {

struct ExpectedArea {
    QImage picture;              // size × scale pixels
    QRect compared;              // in pixels; the whole picture when it is a kept one
    QString what;                // for the checker's output
    std::vector<QPoint> yellow;  // pixels outside `compared` that are yellow

    // The pixels of the shown area that differ from the expected ones.
    long long Differing(const QImage& shown) const {
        long long differing = DifferingPixels(shown, picture, compared);
        for (const QPoint& point : yellow) {
            differing +=
                shown.rect().contains(point) && (shown.pixel(point) & 0xFFFFFFu) == 0xFFFF00u ? 0
                                                                                              : 1;
        }
        return differing;
    }
};

inline bool SameInputs(const PictureInputs& a, const PictureInputs& b) {
    return a.coefficientTexts == b.coefficientTexts && a.driverText == b.driverText &&
           a.roadBcUsable == b.roadBcUsable;
}

// The expected area at the scale (1 or 2), or none when nothing here knows what it should be.
//   defaults, 1 -> defaults_closed, whole; ed1=20, 1 -> the lines "auf ABD = 2063 (93 min)" and
//   "auf ACD = 3938 (93 min)" in the result lines' part
inline std::optional<ExpectedArea> ExpectedAreaFor(const PictureInputs& inputs, int scale) {
    const QSize size(688, 613);
    // The towns at a fifth, two, three and four fifths of the width, a third of the height down:
    // 137, 274, 411, 548 on row 204.
    std::vector<QPoint> towns;
    for (int town = 1; town <= 4; ++town) {
        towns.push_back(QPoint(town * (size.width() / 5), size.height() / 3) * scale);
    }
    PictureInputs usable = inputs;
    usable.roadBcUsable = true;
    for (const ReferencePicture& kept : ReferencePictures()) {
        if (kept.size != size || kept.devicePixelRatio != scale) {
            continue;
        }
        if (SameInputs(ReferenceInputs(kept), inputs)) {
            const QImage picture = ReferenceImage(kept);
            return ExpectedArea{picture, picture.rect(), QString::fromLatin1(kept.name), {}};
        }
        if (!inputs.roadBcUsable && SameInputs(ReferenceInputs(kept), usable)) {
            // The closed road's lines are the usable road's first two (rows 408 and 433, within
            // 400 .. 455), and below them the picture is white.
            QImage picture = ReferenceImage(kept);
            const QRect lines = ResultLinesRegion(size);
            for (int y = 456 * scale; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    picture.setPixel(x, y, qRgb(255, 255, 255));
                }
            }
            return ExpectedArea{
                picture, QRect(lines.topLeft() * scale, lines.size() * scale),
                QString::fromLatin1(kept.name) +
                    QStringLiteral(" down to its closed road's lines, and the towns"),
                towns};
        }
    }
    // aAB = a and the other defaults, BC closed: s = 66 / (a + 12) thousand on ABD, 6 - s on ACD,
    // both in (a + 1)·s + 50 minutes.
    struct HandWorked {
        const char* ed1;
        std::array<const char*, 2> lines;
    };
    static const HandWorked kHandWorked[] = {
        {"20", {"auf ABD = 2063 (93 min)", "auf ACD = 3938 (93 min)"}},    // 2062.5, 93.3125
        {"30", {"auf ABD = 1571 (99 min)", "auf ACD = 4429 (99 min)"}},    // 1571.4, 98.714
        {"40", {"auf ABD = 1269 (102 min)", "auf ACD = 4731 (102 min)"}},  // 1269.2, 102.04
    };
    for (const HandWorked& row : kHandWorked) {
        PictureInputs typed = DefaultPictureInputs();
        typed.coefficientTexts[0] = QString::fromLatin1(row.ed1);
        if (scale == 1 && SameInputs(typed, inputs)) {
            const QImage picture = ExpectedTexts(
                size,
                ResultLineTexts(
                    size, {QString::fromUtf8(row.lines[0]), QString::fromUtf8(row.lines[1])}, {}));
            return ExpectedArea{picture, ResultLinesRegion(size),
                                QStringLiteral("the result lines for ed1 = ") + row.ed1 +
                                    QStringLiteral(" and the towns"),
                                towns};
        }
    }
    return std::nullopt;
}

}  // namespace braess::test
