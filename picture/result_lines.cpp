#include "picture/result_lines.h"

#include <QColor>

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

// A caption ends 40 pixels left of the column of the route lines.
void WriteCaption(GdiCanvas& canvas, int halfWidth, int top, const QString& caption) {
    const GdiText text = GdiLayOutText(canvas, caption);
    GdiTextOut(canvas, halfWidth - 40 - text.width, top, text);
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

QStringList DrawResultLines(GdiCanvas& canvas, const FigureLayout& layout,
                            const NetworkParameters& parameters, const EquilibriumResult& result,
                            bool roadBcUsable, const QString& decimalSeparator) {
    const int top = layout.textTop;
    const int left = layout.halfWidth;
    // The captions are written before the lines, but each is read out before its own lines.
    QStringList closedGroup = {QStringLiteral("Autos ohne Benutzung BC")};
    QStringList usableGroup = {QStringLiteral("Autos mit Benutzung BC")};

    SetFontColor(canvas, QColor(0, 0, 255));
    WriteCaption(canvas, left, top, closedGroup.front());
    if (roadBcUsable) {
        WriteCaption(canvas, left, top + 50, usableGroup.front());
    }

    SetFontColor(canvas, QColor(0, 0, 0));
    for (const RouteLine& line : kClosedLines) {
        closedGroup.append(RouteLineText(parameters, result, line.route, decimalSeparator));
        GdiTextOut(canvas, left, top + line.offsetBelowTextTop, closedGroup.back());
    }
    if (!roadBcUsable) {
        return closedGroup;
    }
    for (const RouteLine& line : kUsableLines) {
        usableGroup.append(RouteLineText(parameters, result, line.route, decimalSeparator));
        GdiTextOut(canvas, left, top + line.offsetBelowTextTop, usableGroup.back());
    }
    return closedGroup + usableGroup;
}

}  // namespace braess
