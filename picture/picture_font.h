#pragma once
// The fonts the program writes in: the picture's font, and the families it shares with the
// window's font.

#include <QFont>
#include <QStringList>

namespace braess {

// The families of the window's and the picture's fonts: "Verdana", and "DejaVu Sans" where it
// is missing.
QStringList VerdanaFamilies();

// The picture's font: "Verdana" (or a sans-serif face where it is missing), regular, 12 points
// as whole pixels for the given dots per inch: 96 -> 16 pixels.
QFont PictureFont(int dotsPerInch);

}  // namespace braess
