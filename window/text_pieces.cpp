#include "window/text_pieces.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

namespace braess {

namespace {

// Where the pieces of the kind start, in rising order: 0 first, then every later start below
// the length. A line break at the very end starts an empty last line at the length.
std::vector<int> PieceStarts(const QString& text, QAccessible::TextBoundaryType kind) {
    const int length = static_cast<int>(text.size());
    std::vector<int> starts{0};
    if (kind == QAccessible::LineBoundary || kind == QAccessible::ParagraphBoundary) {
        for (int at = 0; at < length; ++at) {
            if (text.at(at) == u'\n') {
                starts.push_back(at + 1);
            }
        }
        return starts;
    }
    if (kind == QAccessible::NoBoundary) {
        return starts;
    }
    const QTextBoundaryFinder::BoundaryType type =
        kind == QAccessible::WordBoundary       ? QTextBoundaryFinder::Word
        : kind == QAccessible::SentenceBoundary ? QTextBoundaryFinder::Sentence
                                                : QTextBoundaryFinder::Grapheme;
    QTextBoundaryFinder finder(type, text);
    // Each step moves forward; past the last boundary the finder answers -1, which ends the walk.
    for (int at = static_cast<int>(finder.toNextBoundary()); at > 0 && at < length;
         at = static_cast<int>(finder.toNextBoundary())) {
        if (type == QTextBoundaryFinder::Grapheme ||
            (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)) {
            starts.push_back(at);
        }
    }
    return starts;
}

// The piece that holds `offset` (0 .. length).
TextPiece PieceAt(const std::vector<int>& starts, int length, int offset, bool characters) {
    if (characters && offset == length) {
        return {length, length};
    }
    const auto next = std::upper_bound(starts.begin(), starts.end(), offset);
    const int start = *(next - 1);  // starts[0] == 0 <= offset
    return {start, next == starts.end() ? length : *next};
}

}  // namespace

TextPiece PieceOfText(const QString& text, int offset, QAccessible::TextBoundaryType kind,
                      PieceOf which) {
    const int length = static_cast<int>(text.size());
    if (offset == -1) {
        offset = length;
    }
    if (offset < 0 || offset > length) {
        return {};
    }
    const std::vector<int> starts = PieceStarts(text, kind);
    const bool characters = kind == QAccessible::CharBoundary;
    const TextPiece at = PieceAt(starts, length, offset, characters);
    switch (which) {
        case PieceOf::At:
            return at;
        case PieceOf::Before:
            return at.start == 0 ? TextPiece{0, 0}
                                 : PieceAt(starts, length, at.start - 1, characters);
        case PieceOf::After:
            return at.end >= length ? TextPiece{length, length}
                                    : PieceAt(starts, length, at.end, characters);
    }
    return at;
}

}  // namespace braess
