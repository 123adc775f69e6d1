#pragma once
// The pixels that one aliased drawing in one solid colour inks, kept as runs along the pixel rows,
// so that the same shape or glyph can be written again, in any colour and shifted by whole
// pixels, without the painter laying it out and filling it again. Such a drawing either inks a
// pixel or leaves it alone, so writing the runs gives exactly the painter's pixels.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QImage;
class QPainter;

namespace braess {

struct InkRun {
    int x = 0;  // the first pixel
    int y = 0;
    int length = 0;

    bool operator==(const InkRun&) const = default;
};

using InkRuns = std::vector<InkRun>;

// Paints in black onto a white scratch image that covers area, and returns the runs of black
// pixels in area's coordinates (a pixel at area.topLeft() is at that point). area is where the
// drawing may ink; it may reach beyond it only at the edges that lie on the edge of bounds (the
// drawing is clipped there anyway). Empty (nullopt) when the drawing left any pixel neither white
// nor black, or inked an edge of area inside bounds: then it cannot be kept.
// RecordInk(QRect(0, 0, 3, 1), QRect(-10, -10, 20, 20), fill pixel 1) -> {{1, 0, 1}}.
std::optional<InkRuns> RecordInk(const QRect& area, const QRect& bounds,
                                 const std::function<void(QPainter&)>& paint);

// A drawing's pixels as far as they are kept: recorded the second time the drawing is made, so
// that a picture drawn only once (the first, at start-up) costs no more than the painter's own
// drawing, and every drawing made again is written from what was kept.
struct KeptInk {
    bool seen = false;
    bool recorded = false;
    std::optional<InkRuns> runs;  // once recorded; empty when the drawing could not be kept
};

// The kept runs, recording them with record when the drawing is seen for the second time; null
// the first time and whenever the drawing could not be kept: the painter then has to draw.
const InkRuns* InkOnSecondSight(KeptInk& kept,
                                const std::function<std::optional<InkRuns>()>& record);

// An image that ink can be written into directly, and where the painter's origin lies in it.
struct InkTarget {
    QImage* image;
    QPoint shift;  // the painter's translation, in whole pixels

    // The image's rectangle in the painter's coordinates.
    QRect Bounds() const;
};

// The painter's image where ink can be written into it directly: 32 bits a pixel, drawn on
// without scaling, clipping or transparency, in an opaque colour. Empty where not: the painter
// then has to draw.
std::optional<InkTarget> InkTargetOf(const QPainter& painter, const QColor& colour);

// Writes colour over the runs, shifted by offset (in the painter's coordinates), leaving out what
// falls outside the image.
void WriteInk(const InkTarget& target, const InkRuns& runs, QPoint offset, const QColor& colour);

// The same for several drawings at once, such as the glyphs of a text.
struct PlacedInk {
    const InkRuns* runs;
    QPoint offset;
};
void WriteInk(const InkTarget& target, std::span<const PlacedInk> placed, const QColor& colour);

}  // namespace braess
