#pragma once
// The table of whole pictures kept as PNG files in tests/picture/reference: each drawn by
// RefreshPicture from these inputs, in a German locale (decimal separator ",").

#include <QSize>
#include <QString>
#include <functional>
#include <vector>

#include "window/refresh.h"

namespace braess::test {

struct ReferencePicture {
    const char* name;                            // the file is <name>.png
    std::function<void(PictureInputs&)> change;  // applied to the window's defaults
    QSize size;
    qreal devicePixelRatio = 1.0;
};

inline const QString kReferenceDecimalSeparator = QStringLiteral(",");

// The face the reference pictures were drawn in; another face moves every glyph.
inline const QString kReferenceFontFamily = QStringLiteral("DejaVu Sans");

inline std::vector<ReferencePicture> ReferencePictures() {
    const QSize normal(688, 613);
    const auto usable = [](PictureInputs& in) { in.roadBcUsable = true; };
    return {
        {"defaults_closed", [](PictureInputs&) {}, normal},
        {"defaults_usable", usable, normal},
        {"drivers_50_usable",
         [&](PictureInputs& in) {
             usable(in);
             in.driverText = QStringLiteral("50");
         },
         normal},
        {"drivers_2147483647_usable",
         [&](PictureInputs& in) {
             usable(in);
             in.driverText = QStringLiteral("2147483647");
         },
         normal},
        {"bab_1E20_usable",
         [&](PictureInputs& in) {
             usable(in);
             in.coefficientTexts[1] = QStringLiteral("1E20");
         },
         normal},
        {"bab_minus_1_5E20_closed",
         [](PictureInputs& in) { in.coefficientTexts[1] = QStringLiteral("-1,5E20"); }, normal},
        {"drivers_minus_5000_usable",
         [&](PictureInputs& in) {
             usable(in);
             in.driverText = QStringLiteral("-5000");
         },
         normal},
        {"maximised_1280x1000_usable", usable, QSize(1280, 1000)},
        {"ratio_2_usable", usable, normal, 2.0},
    };
}

}  // namespace braess::test
