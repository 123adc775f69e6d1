#include "picture/network_figure.h"

#include <string>
#include <vector>

#include "model/loads.h"
#include "picture/format_count.h"
#include "picture/round_half_even.h"

namespace braess {

namespace {

const QColor kRed(255, 0, 0);
const QColor kLime(0, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);
const QColor kBlack(0, 0, 0);

// The vertical half-height of both arcs: the column, unless the lower arc would then come within
// 30 pixels of the first result line at 2·row.
int ArcRise(const FigureLayout& layout) {
    const int c = layout.column;
    const int r = layout.row;
    return c + r > 2 * r - 30 ? r - 40 : c;
}

struct LinkLabel {
    const char* link;     // "AB" .. "BC"
    Extended load;        // thousand cars
    long double centreX;  // exact: may be a half, as 1.5·column
    int top;
};

// The text is measured first and centred on its own: two labels showing the same number are
// still measured and placed one by one.
// Returns the label as written.
PlacedText DrawLabel(GdiCanvas& canvas, const LinkLabel& label, const std::string& separator) {
    // 1000 × load in extended precision, not first rounded to double: 0.0045 gives "4".
    const QString count =
        QString::fromStdString(FormatCount(Extended{1000} * label.load, separator));
    const GdiText text = GdiLayOutText(canvas, count);
    const long double width = text.width;
    const int left = ClampToInt(RoundHalfEven(label.centreX - width / 2.0L));
    return WriteText(canvas, left, label.top, count, text, TextRole::LinkCount,
                     QString::fromLatin1(label.link));
}

// The towns' discs are drawn over the ends of the links. A disc 19 pixels across covers the
// round end of a pen up to this wide drawn to its centre, as it covers a flat end: the pixels are
// the same either way, and flat ends cost less to stroke.
constexpr int kWidestPenEndingUnderATown = 14;

// The pen of a link carrying load thousand cars (see PenWidthFor), ending flat where the towns
// cover its ends.
void SetLinkPen(GdiCanvas& canvas, Extended load) {
    SetPenWidth(canvas, PenWidthFor(load));
    SetPenEnds(canvas,
               canvas.penWidth <= kWidestPenEndingUnderATown ? PenEnds::Flat : PenEnds::Round);
}

}  // namespace

int PenWidthFor(Extended load) {
    // Rounded in Extended itself: a load a hair beside a half keeps all its bits.
    return ClampToInt(RoundHalfEven(load) + Extended{1});
}

void DrawSegment(GdiCanvas& canvas, int x1, int y1, int x2, int y2) {
    GdiMoveTo(canvas, x1, y1);
    GdiLineTo(canvas, x2, y2);
}

PlacedText DrawNode(GdiCanvas& canvas, int x, int y, QChar letter) {
    SetBrushColor(canvas, kYellow);
    SetPenColor(canvas, kBlack);
    GdiEllipse(canvas, x - 9, y - 9, x + 10, y + 10);
    SetBrushClear(canvas);
    const bool below = letter == QLatin1Char('A') || letter == QLatin1Char('C');
    const QString text(letter);
    return WriteText(canvas, x - 7, below ? y + 11 : y - 27, text, GdiLayOutText(canvas, text),
                     TextRole::TownLetter);
}

std::vector<PlacedText> DrawNetworkFigure(GdiCanvas& canvas, const FigureLayout& layout,
                                          const EquilibriumResult& result, bool roadBcUsable,
                                          const QString& decimalSeparator, Rgb letterColour) {
    const NetworkLoads loads = LoadsFor(result, roadBcUsable);
    const int c = layout.column;
    const int r = layout.row;

    // The roads AB and CD, then BC while it is usable.
    SetPenColor(canvas, kRed);
    SetLinkPen(canvas, loads.ab);
    DrawSegment(canvas, c, r, 2 * c, r);
    SetLinkPen(canvas, loads.cd);
    DrawSegment(canvas, 3 * c, r, 4 * c, r);
    SetPenWidth(canvas, 1);
    if (roadBcUsable) {
        SetPenColor(canvas, kLime);
        SetLinkPen(canvas, loads.bc);
        DrawSegment(canvas, 2 * c, r, 3 * c, r);
    }

    // The motorways: AC the upper half of the ellipse centred on B, from C over B to A; BD the
    // lower half of the one centred on C, from B under C to D.
    const int j = ArcRise(layout);
    SetPenColor(canvas, kBlue);
    SetLinkPen(canvas, loads.ac);
    GdiArc(canvas, c, r - j, 3 * c + 1, r + j + 1, 3 * c, r, c, r);
    SetLinkPen(canvas, loads.bd);
    GdiArc(canvas, 2 * c, r - j, 4 * c + 1, r + j + 1, 2 * c, r, 4 * c, r);
    SetPenWidth(canvas, 1);
    SetPenEnds(canvas, PenEnds::Round);

    // The towns over the ends of the links, their letters in the letters' colour.
    SetFontColor(canvas, QColor(letterColour.red, letterColour.green, letterColour.blue));
    std::vector<PlacedText> written;
    written.reserve(9);
    written.push_back(DrawNode(canvas, c, r, QLatin1Char('A')));
    written.push_back(DrawNode(canvas, 2 * c, r, QLatin1Char('B')));
    written.push_back(DrawNode(canvas, 3 * c, r, QLatin1Char('C')));
    written.push_back(DrawNode(canvas, 4 * c, r, QLatin1Char('D')));
    SetFontColor(canvas, kBlack);

    const std::string separator = decimalSeparator.toStdString();
    const long double cx = c;
    const std::vector<LinkLabel> labels =
        roadBcUsable ? std::vector<LinkLabel>{{"AB", loads.ab, 1.5L * cx, r - 24},
                                              {"AC", loads.ac, 2.0L * cx, r - j - 24},
                                              {"BD", loads.bd, 3.0L * cx, r + j - 24},
                                              {"BC", loads.bc, 2.5L * cx, r - 24},
                                              {"CD", loads.cd, 3.5L * cx, r - 24}}
                     : std::vector<LinkLabel>{{"AB", loads.ab, 1.5L * cx, r - 24},
                                              {"BD", loads.bd, 3.0L * cx, r + j - 24},
                                              {"CD", loads.cd, 3.5L * cx, r - 24},
                                              {"AC", loads.ac, 2.0L * cx, r - j - 24}};
    for (const LinkLabel& label : labels) {
        written.push_back(DrawLabel(canvas, label, separator));
    }
    return written;
}

}  // namespace braess
