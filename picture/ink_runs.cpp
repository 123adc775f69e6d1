/*
 * Replays an aliased one-colour drawing by filling pixels instead of painting it again. A drawing
 * is first painted on a scratch image and scanned into runs, with the outcome remembered in the
 * caller's KeptInk. The runs can be written once a painter's image has been found able to take raw
 * pixels. They stay in painter coordinates throughout; WriteInk adds the caller's offset and the
 * target's shift.
 */
#include "picture/ink_runs.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace braess {

namespace {

// The scan compares whole 32-bit pixels, so both values carry the ff alpha byte that RGB32 stores.
constexpr QRgb kPaper = 0xffffffff;
constexpr QRgb kInk = 0xff000000;

// A translation the image's pixels can follow: whole pixels, and small enough that the image's
// rectangle in the painter's coordinates still fits an int.
bool IsWholePixelShift(qreal value) {
    return std::floor(value) == value && std::abs(value) <= (1 << 30);
}

}  // namespace

std::optional<InkRuns> RecordInk(const QRect& area, const QRect& bounds,
                                 const std::function<void(QPainter&)>& paint) {
    InkRuns runs;
    if (area.isEmpty()) {
        // No area means a successful recording without runs, unlike nullopt, which sends the
        // caller back to the painter.
        return runs;
    }
    QImage scratch(area.size(), QImage::Format_RGB32);
    // A new QImage has undefined contents, so the paper must be laid before painting.
    scratch.fill(kPaper);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&scratch);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QColor(kInk));
        painter.setBrush(Qt::NoBrush);
        // A shift by whole pixels moves every pixel of an aliased drawing alike.
        painter.translate(-area.left(), -area.top());
        paint(painter);
    }

    // Ink on an edge of the area that is not an edge of the bounds may go on beyond the area.
    const bool openLeft = area.left() > bounds.left();
    const bool openRight = area.right() < bounds.right();
    const bool openTop = area.top() > bounds.top();
    const bool openBottom = area.bottom() < bounds.bottom();
    const int last = scratch.width() - 1;
    for (int y = 0; y < scratch.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        const bool edgeRow = (y == 0 && openTop) || (y == scratch.height() - 1 && openBottom);
        for (int x = 0; x <= last;) {
            if (row[x] == kPaper) {
                ++x;
                continue;
            }
            const int first = x;
            // Stops at paper or at a blended pixel. For ink, ink, grey the run of two is kept
            // first; the next pass starts on the grey, does not advance and gives up.
            while (x <= last && row[x] == kInk) {
                ++x;
            }
            if (x == first) {
                return std::nullopt;  // neither paper nor ink: blended, cannot be kept
            }
            // Here x is one past the run, so x - 1 is its last pixel.
            if (edgeRow || (first == 0 && openLeft) || (x - 1 == last && openRight)) {
                return std::nullopt;
            }
            runs.push_back({area.left() + first, area.top() + y, x - first});
        }
    }
    return runs;
}

const InkRuns* InkOnSecondSight(KeptInk& kept,
                                const std::function<std::optional<InkRuns>()>& record) {
    if (!kept.seen) {
        kept.seen = true;
        return nullptr;
    }
    if (!kept.recorded) {
        // A failed recording also counts as recorded, so it is not tried again on later drawings.
        kept.runs = record();
        kept.recorded = true;
    }
    // The pointer leads into kept and is valid only while kept lives and its runs are unchanged.
    return kept.runs ? &*kept.runs : nullptr;
}

QRect InkTarget::Bounds() const {
    // Image pixel = painter point + shift, so shift (10, 5) on a 100 x 50 image gives x from -10
    // and y from -5.
    return QRect(-shift, image->size());
}

std::optional<InkTarget> InkTargetOf(const QPainter& painter, const QColor& colour) {
    QPaintDevice* device = painter.device();
    // The device type must be known before the cast below to QImage.
    if (device == nullptr || device->devType() != QInternal::Image || colour.alpha() != 255) {
        return std::nullopt;
    }
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    // An opaque colour has the same 32-bit value in these three formats, so WriteInk can fill with
    // one value.
    const bool rgb32 = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                       format == QImage::Format_ARGB32_Premultiplied;
    const QTransform transform = painter.combinedTransform();
    // The image is not shared while it is painted on: a copy taken then is a copy of the pixels.
    if (!rgb32 || image->devicePixelRatio() != 1.0 || transform.type() > QTransform::TxTranslate ||
        !IsWholePixelShift(transform.dx()) || !IsWholePixelShift(transform.dy()) ||
        painter.hasClipping() || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        return std::nullopt;
    }
    return InkTarget{image,
                     QPoint(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()))};
}

void WriteInk(const InkTarget& target, const InkRuns& runs, QPoint offset, const QColor& colour) {
    const PlacedInk placed{&runs, offset};
    WriteInk(target, std::span<const PlacedInk>(&placed, 1), colour);
}

void WriteInk(const InkTarget& target, std::span<const PlacedInk> placed, const QColor& colour) {
    QImage& image = *target.image;
    const QRgb pixel = colour.rgba();
    const qint64 width = image.width();
    const qint64 height = image.height();
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const PlacedInk& ink : placed) {
        // Summed in 64 bits, as offset, shift and run position together could overflow an int.
        const qint64 dx = qint64(ink.offset.x()) + target.shift.x();
        const qint64 dy = qint64(ink.offset.y()) + target.shift.y();
        for (const InkRun& run : *ink.runs) {
            const qint64 y = run.y + dy;
            if (y < 0 || y >= height) {
                continue;
            }
            // Clips to the row: a run from -2 of length 5 becomes pixels 0 to 2.
            const qint64 from = std::max<qint64>(run.x + dx, 0);
            const qint64 to = std::min<qint64>(run.x + dx + run.length, width);
            // A run wholly beside the image gives a reversed or empty range, which std::fill must
            // not get.
            if (from >= to) {
                continue;
            }
            QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
            std::fill(row + from, row + to, pixel);
        }
    }
}

}  // namespace braess
