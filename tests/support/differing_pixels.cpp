/*
 * The sizes are checked first and settle the count alone when they differ; otherwise both images
 * are brought to one format and compared row by row.
 */
#include "tests/support/differing_pixels.h"

#include <algorithm>

namespace braess::test {

long long DifferingPixels(const QImage& a, const QImage& b, const QRect& region) {
    if (a.size() != b.size()) {
        const QRect larger(0, 0, std::max(a.width(), b.width()), std::max(a.height(), b.height()));
        const QRect counted = region.isNull() ? larger : region;
        return static_cast<long long>(counted.width()) * counted.height();
    }
    // In this format a pixel is one 32-bit QRgb, which the row casts below rely on.
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    // Clipping keeps the indices inside the rows; two null images leave nothing to visit and give
    // 0.
    const QRect compared = region.isNull() ? first.rect() : region & first.rect();
    long long differing = 0;
    for (int y = compared.top(); y <= compared.bottom(); ++y) {
        const auto* row1 = reinterpret_cast<const QRgb*>(first.constScanLine(y));
        const auto* row2 = reinterpret_cast<const QRgb*>(second.constScanLine(y));
        for (int x = compared.left(); x <= compared.right(); ++x) {
            differing += (row1[x] & 0xFFFFFFu) != (row2[x] & 0xFFFFFFu) ? 1 : 0;
        }
    }
    return differing;
}

}  // namespace braess::test
