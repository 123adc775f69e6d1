#include "picture/picture_text.h"

#include <algorithm>
#include <numeric>

namespace braess {

namespace {

// Twice the middle of a cell, to stay in whole numbers.
int DoubleMiddle(const PlacedText& placed) {
    return 2 * placed.topLeft.y() + placed.height;
}

// Whether y (doubled) lies within the cell's height.
bool WithinHeight(int doubleY, const PlacedText& placed) {
    return doubleY >= 2 * placed.topLeft.y() && doubleY < 2 * (placed.topLeft.y() + placed.height);
}

bool InOneRow(const PlacedText& a, const PlacedText& b) {
    return WithinHeight(DoubleMiddle(a), b) || WithinHeight(DoubleMiddle(b), a);
}

}  // namespace

PictureText InReadingOrder(std::vector<PlacedText> texts) {
    // Rows: from the topmost text down, each row opened by the highest text not yet placed,
    // and holding the texts that share its line.
    std::vector<size_t> order(texts.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return texts[a].topLeft.y() < texts[b].topLeft.y();
    });
    std::vector<std::vector<size_t>> rows;
    for (const size_t index : order) {
        if (rows.empty() || !InOneRow(texts[rows.back().front()], texts[index])) {
            rows.emplace_back();
        }
        rows.back().push_back(index);
    }

    PictureText read;
    read.texts.reserve(texts.size());
    read.starts.reserve(texts.size());
    for (size_t row = 0; row < rows.size(); ++row) {
        std::vector<size_t>& inRow = rows[row];
        std::stable_sort(inRow.begin(), inRow.end(), [&](size_t a, size_t b) {
            return TextCell(texts[a]).left() < TextCell(texts[b]).left();
        });
        int rowTop = texts[inRow.front()].topLeft.y();
        int rowBottom = rowTop;
        for (const size_t index : inRow) {
            rowTop = std::min(rowTop, texts[index].topLeft.y());
            rowBottom = std::max(rowBottom, texts[index].topLeft.y() + texts[index].height);
        }
        for (size_t i = 0; i < inRow.size(); ++i) {
            PlacedText& placed = texts[inRow[i]];
            read.starts.push_back(static_cast<int>(read.text.size()));
            read.text += placed.text;
            for (int offset = 0; offset < placed.text.size(); ++offset) {
                read.characters.push_back(CharacterCell(placed, offset));
            }
            const int end = TextCell(placed).right() + 1;
            if (i + 1 < inRow.size()) {
                // The blank between two texts spans the gap between them.
                const int nextLeft = TextCell(texts[inRow[i + 1]]).left();
                read.text += u' ';
                read.characters.emplace_back(end, rowTop, std::max(0, nextLeft - end),
                                             rowBottom - rowTop);
            } else if (row + 1 < rows.size()) {
                read.text += u'\n';
                read.characters.emplace_back(end, rowTop, 0, rowBottom - rowTop);
            }
            read.texts.push_back(std::move(placed));
        }
    }
    return read;
}

PictureText UnplacedText(const QString& text) {
    PictureText read;
    read.text = text;
    read.characters.assign(static_cast<size_t>(text.size()), QRect());
    return read;
}

int OffsetAt(const PictureText& read, QPoint point) {
    // A character's own cell before the blank of a gap: where texts meet, the text wins.
    int blank = -1;
    for (size_t offset = 0; offset < read.characters.size(); ++offset) {
        if (read.characters[offset].contains(point)) {
            if (TextAt(read, static_cast<int>(offset)) >= 0) {
                return static_cast<int>(offset);
            }
            if (blank < 0) {
                blank = static_cast<int>(offset);
            }
        }
    }
    return blank;
}

int TextAt(const PictureText& read, int offset) {
    return RunAt(read, offset).index;
}

TextRun RunAt(const PictureText& read, int offset) {
    const int length = static_cast<int>(read.text.size());
    if (offset < 0 || offset > length) {
        return {-1, -1, -1};
    }
    if (offset == length) {
        return {length, length, -1};
    }
    // The last text starting at or before the offset: the offset lies in it, or in the gap
    // between its end and the next text's start.
    const auto after = std::upper_bound(read.starts.begin(), read.starts.end(), offset);
    const auto next = static_cast<size_t>(after - read.starts.begin());
    int gapStart = 0;
    if (next > 0) {
        const int start = read.starts[next - 1];
        const int end = start + static_cast<int>(read.texts[next - 1].text.size());
        if (offset < end) {
            return {start, end, static_cast<int>(next - 1)};
        }
        gapStart = end;
    }
    return {gapStart, next < read.starts.size() ? read.starts[next] : length, -1};
}

}  // namespace braess
