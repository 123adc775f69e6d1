/*
 * Draws the network figure into memory images and examines their pixels. Rendering and reference
 * text share one font setup, so text from both can be compared pixel for pixel. The inspection
 * functions only read a finished image and match colours exactly, which is why the font is set up
 * without antialiasing.
 */
#include "figure_images.h"

#include <QFontMetrics>
#include <QPainter>

#include "picture/figure_layout.h"
#include "picture/network_figure.h"

namespace braess::test {

QFont FigureFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    // A size in pixels does not depend on the image's resolution, as one in points would.
    font.setPixelSize(16);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QImage WhiteImage(int width, int height, QColor fill) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

QImage RenderFigure(int width, int height, const EquilibriumResult& result, bool roadBcUsable,
                    const QString& decimalSeparator) {
    QImage image = WhiteImage(width, height);
    QPainter painter(&image);
    painter.setFont(FigureFont());
    GdiCanvas canvas = CanvasOn(painter, Qt::black);
    DrawNetworkFigure(canvas, ComputeFigureLayout(width, height), result, roadBcUsable,
                      decimalSeparator, Rgb{0, 0, 0});
    // The painter refers to the image until it ends, so painting finishes before the image is
    // returned.
    painter.end();
    return image;
}

// Both ends of the range are included. Gaps do not end the run: matches at rows 3, 4 and 7 give
// first 3, last 7 and count 3, so the run is solid only if count equals last - first + 1.
ColourRun RunInColumn(const QImage& image, int x, int fromY, int toY, QColor colour) {
    ColourRun run;
    for (int y = fromY; y <= toY; ++y) {
        // rgb() leaves out alpha, so only red, green and blue decide.
        if (image.pixelColor(x, y).rgb() == colour.rgb()) {
            if (run.first < 0) {
                run.first = y;
            }
            run.last = y;
            ++run.count;
        }
    }
    return run;
}

bool HasColour(const QImage& image, QColor colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).rgb() == colour.rgb()) {
                return true;
            }
        }
    }
    return false;
}

// Returns an empty string for a disc that passes, otherwise the first deviation found, rows before
// columns. The image must extend radius + 1 pixels from the centre on every side.
std::string DiscFault(const QImage& image, int x, int y, int radius, QColor fill, QColor outline) {
    const auto ofDisc = [&](int px, int py) {
        const QRgb rgb = image.pixelColor(px, py).rgb();
        return rgb == fill.rgb() || rgb == outline.rgb();
    };
    // Reach of the disc from the centre along a row (horizontal) or a column, or -1 when the
    // line holds none of it; -2 when it reaches unequally far to the two sides.
    const auto reach = [&](int offset, bool horizontal) {
        int before = -1;
        int after = -1;
        // Looks one pixel past the radius so that an oversized disc shows: with radius 5, a match
        // at distance 6 gives reach 6. The farthest match counts, whatever lies between.
        for (int d = 0; d <= radius + 1; ++d) {
            if (horizontal ? ofDisc(x - d, y + offset) : ofDisc(x + offset, y - d)) {
                before = d;
            }
            if (horizontal ? ofDisc(x + d, y + offset) : ofDisc(x + offset, y + d)) {
                after = d;
            }
        }
        return before == after ? before : -2;
    };
    for (const bool horizontal : {true, false}) {
        const std::string line = horizontal ? "row " : "column ";
        // The two extra lines must be empty and the others occupied, making the disc exactly 2 *
        // radius + 1 pixels high and wide.
        for (int offset = -radius - 1; offset <= radius + 1; ++offset) {
            const int r = reach(offset, horizontal);
            const bool outside = offset < -radius || offset > radius;
            if (r == -2) {
                return line + std::to_string(offset) + " is not symmetric";
            }
            if (outside && r >= 0) {
                return line + std::to_string(offset) + " holds part of the disc";
            }
            if (!outside && (r < 0 || r > radius)) {
                return line + std::to_string(offset) + " reaches " + std::to_string(r);
            }
        }
    }
    return "";
}

void WriteReferenceText(QImage& image, int left, int top, const QString& text) {
    QPainter painter(&image);
    painter.setFont(FigureFont());
    painter.setPen(QColor(0, 0, 0));
    // Qt places text by its baseline, which lies the font's ascent below the cell's top.
    painter.drawText(QPoint(left, top + painter.fontMetrics().ascent()), text);
}

}  // namespace braess::test
