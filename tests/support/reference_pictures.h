#pragma once
// The table of whole pictures kept as PNG files in tests/picture/reference: each drawn by a
// refresh of the window's defaults with a few changes, in a German locale (decimal separator
// ","), in the face "DejaVu Sans", with black letters. The tests compare what the program draws
// and shows with them.

#include <QImage>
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

// Every kept picture.
std::vector<ReferencePicture> ReferencePictures();

// The entry of that name; ends the program with a message when the table has none.
//   ReferencePictureNamed("defaults_usable").size == QSize(688, 613)
ReferencePicture ReferencePictureNamed(const QString& name);

// The inputs the picture was drawn from: the window's defaults with its change.
//   "drivers_50_usable" -> driverText "50", roadBcUsable true, the coefficients the defaults
PictureInputs ReferenceInputs(const ReferencePicture& picture);

// Where the PNG file lies, in the source tree the tests were built from.
QString ReferencePath(const ReferencePicture& picture);

// The kept picture as a 32-bit RGB image of size × devicePixelRatio pixels carrying that ratio;
// ends the program with a message when the file cannot be read.
//   ReferenceImage(ReferencePictureNamed("ratio_2_usable")).size() == QSize(1376, 1226)
QImage ReferenceImage(const ReferencePicture& picture);

// ReferenceImage of the entry of that name.
QImage ReferenceImage(const QString& name);

}  // namespace braess::test
