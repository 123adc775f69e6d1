/*
 * Holds a table of named input changes and sizes, and turns an entry into the inputs to draw from
 * or the stored image to compare with. ReferenceInputs applies the entry's change to fresh
 * defaults, while ReferenceImage loads the file at ReferencePath. An unknown name or an unreadable
 * file prints to stderr and exits with status 2, so callers have no error value to check.
 */
#include "tests/support/reference_pictures.h"

#include <cstdio>
#include <cstdlib>

namespace braess::test {

std::vector<ReferencePicture> ReferencePictures() {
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

ReferencePicture ReferencePictureNamed(const QString& name) {
    for (const ReferencePicture& picture : ReferencePictures()) {
        if (name == QLatin1String(picture.name)) {
            // Returned as a copy, because the table is a temporary that lives only as long as this
            // loop.
            return picture;
        }
    }
    std::fprintf(stderr, "no reference picture is named %s\n", qPrintable(name));
    std::exit(2);
}

PictureInputs ReferenceInputs(const ReferencePicture& picture) {
    PictureInputs inputs = DefaultPictureInputs();
    picture.change(inputs);
    return inputs;
}

QString ReferencePath(const ReferencePicture& picture) {
    // BRAESS_REFERENCE_PICTURES must expand to a string literal, since it is joined to the pattern
    // at compile time.
    return QStringLiteral(BRAESS_REFERENCE_PICTURES "/%1.png").arg(QLatin1String(picture.name));
}

QImage ReferenceImage(const ReferencePicture& picture) {
    QImage image(ReferencePath(picture));
    if (image.isNull()) {
        std::fprintf(stderr, "cannot read the reference picture %s\n",
                     qPrintable(ReferencePath(picture)));
        std::exit(2);
    }
    image = image.convertToFormat(QImage::Format_RGB32);
    // The ratio comes from the table entry and leaves the pixels alone: ratio_2_usable keeps its
    // 1376 x 1226 pixels but is drawn as 688 x 613.
    image.setDevicePixelRatio(picture.devicePixelRatio);
    return image;
}

QImage ReferenceImage(const QString& name) {
    return ReferenceImage(ReferencePictureNamed(name));
}

}  // namespace braess::test
