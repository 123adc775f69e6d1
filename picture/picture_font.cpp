#include "picture/picture_font.h"

#include <cmath>

namespace braess {

QStringList VerdanaFamilies() {
    return {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")};
}

QFont PictureFont(int dotsPerInch) {
    QFont font;
    font.setFamilies(VerdanaFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    // 12 points at d dots per inch are 12·d/72 pixels, to the nearest pixel.
    font.setPixelSize(static_cast<int>(std::lround(12.0 * dotsPerInch / 72.0)));
    // Whole-pixel glyphs, without smoothing: the picture is the same pixel for pixel whatever
    // the desktop's font smoothing, and every measured width is a whole number of pixels.
    // The picture writes Latin letters, digits and signs only, and no two of its characters
    // are kerned or joined into a ligature at this size: Qt may then place each glyph at the
    // advance of the one before without running the shaper, which is most of the cost of a
    // picture's texts. Scripts that need shaping are still shaped.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::PreferNoShaping));
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

}  // namespace braess
