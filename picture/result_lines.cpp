#include "picture/result_lines.h"

#include <QColor>
#include <iterator>

#include "model/loads.h"
#include "picture/format_count.h"
#include "picture/gdi_canvas.h"

namespace braess {

namespace {

// Where a route line's text starts and which load of which situation it reports.
struct RouteLine {
    Route route;
    const char* prefix;
    int offsetBelowTextTop;
};

constexpr RouteLine kClosedLines[] = {
    {Route::ClosedAbd, "auf ABD = ", 0},
    {Route::ClosedAcd, "auf ACD = ", 25},
};

constexpr RouteLine kUsableLines[] = {
    {Route::OpenAbd, "auf ABD = ", 50},
    {Route::OpenAcd, "auf ACD = ", 75},
    {Route::OpenAbcd, "auf ABCD = ", 100},
};

const char* PrefixOf(Route route) {
    for (const RouteLine& line : kClosedLines) {
        if (line.route == route) {
            return line.prefix;
        }
    }
    for (const RouteLine& line : kUsableLines) {
        if (line.route == route) {
            return line.prefix;
        }
    }
    return "";
}

// Thousands of cars on the route, in extended precision as the loads are computed.
Extended RouteLoad(const EquilibriumResult& result, Route route) {
    switch (route) {
        case Route::ClosedAbd:
            return LoadsFor(result, false).abd;
        case Route::ClosedAcd:
            return LoadsFor(result, false).acd;
        case Route::OpenAbd:
            return LoadsFor(result, true).abd;
        case Route::OpenAcd:
            return LoadsFor(result, true).acd;
        case Route::OpenAbcd:
            return LoadsFor(result, true).abcd;
    }
    return Extended{0};
}

// A caption ends 40 pixels left of the column of the route lines. Returns it as written.
PlacedText WriteCaption(GdiCanvas& canvas, int halfWidth, int top, const QString& caption) {
    const GdiText text = GdiLayOutText(canvas, caption);
    return WriteText(canvas, halfWidth - 40 - text.width, top, caption, text, TextRole::Caption);
}

// Writes a route line with its left edge at x. Returns it as written.
PlacedText WriteRouteLine(GdiCanvas& canvas, int x, int top, const QString& line) {
    return WriteText(canvas, x, top, line, GdiLayOutText(canvas, line), TextRole::RouteLine);
}

}  // namespace

QString RouteLineText(const NetworkParameters& parameters, const EquilibriumResult& result,
                      Route route, const QString& decimalSeparator) {
    // The minutes first: an overflow there fails the line before anything of it is written.
    const double minutes = RouteMinutes(parameters, result, route);
    const std::string separator = decimalSeparator.toStdString();
    // The cars stay in extended precision: 1000 × load is not rounded to double before it is
    // formatted (a load of 0.0045 thousand is 4 cars, not 5).
    const Extended cars = Extended{1000} * RouteLoad(result, route);
    return QString::fromUtf8(PrefixOf(route)) +
           QString::fromStdString(FormatCount(cars, separator)) + QStringLiteral(" (") +
           QString::fromStdString(FormatCount(minutes, separator)) + QStringLiteral(" min)");
}

std::vector<PlacedText> DrawResultLines(GdiCanvas& canvas, const FigureLayout& layout,
                                        const NetworkParameters& parameters,
                                        const EquilibriumResult& result, bool roadBcUsable,
                                        const QString& decimalSeparator) {
    const int top = layout.textTop;
    const int left = layout.halfWidth;
    // The captions are written before the lines, but each is read out before its own lines.
    std::vector<PlacedText> closedGroup;
    std::vector<PlacedText> usableGroup;
    closedGroup.reserve(3 + 4);
    usableGroup.reserve(4);

    SetFontColor(canvas, QColor(0, 0, 255));
    closedGroup.push_back(
        WriteCaption(canvas, left, top, QStringLiteral("Autos ohne Benutzung BC")));
    if (roadBcUsable) {
        usableGroup.push_back(
            WriteCaption(canvas, left, top + 50, QStringLiteral("Autos mit Benutzung BC")));
    }

    SetFontColor(canvas, QColor(0, 0, 0));
    for (const RouteLine& line : kClosedLines) {
        closedGroup.push_back(
            WriteRouteLine(canvas, left, top + line.offsetBelowTextTop,
                           RouteLineText(parameters, result, line.route, decimalSeparator)));
    }
    if (roadBcUsable) {
        for (const RouteLine& line : kUsableLines) {
            usableGroup.push_back(
                WriteRouteLine(canvas, left, top + line.offsetBelowTextTop,
                               RouteLineText(parameters, result, line.route, decimalSeparator)));
        }
    }
    closedGroup.insert(closedGroup.end(), std::make_move_iterator(usableGroup.begin()),
                       std::make_move_iterator(usableGroup.end()));
    return closedGroup;
}

}  // namespace braess
