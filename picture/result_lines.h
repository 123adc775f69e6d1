#pragma once
// The result lines below the network figure: a blue caption per group and, for every route,
// its cars and minutes. The group with the road BC is written only while BC is usable.

#include <QPainter>
#include <QString>
#include <vector>

#include "model/equilibrium.h"
#include "picture/figure_layout.h"
#include "picture/gdi_canvas.h"
#include "picture/placed_text.h"

namespace braess {

// One route line, numbers written with FormatCount; the minutes are computed before the text is
// formatted and may throw braess::Failure("Gleitkommaüberlauf").
//   defaults, Route::ClosedAbd -> "auf ABD = 2750 (86 min)"
QString RouteLineText(const NetworkParameters& parameters, const EquilibriumResult& result,
                      Route route, const QString& decimalSeparator);

// Writes the captions and the route lines, each text's top edge at the y of its row:
//   caption "Autos ohne Benutzung BC" ending 40 pixels left of halfWidth, top textTop;
//   ABD at textTop, ACD at textTop + 25 (BC closed), both left-aligned at halfWidth;
//   while usable also "Autos mit Benutzung BC" and ABD, ACD, ABCD at textTop + 50, 75, 100.
// Sets the font colour it writes in; the texts are written without background. The decimal
// separator is the one numbers in exponent form are written with (the locale's). Returns the
// texts written, each where it stands, in reading order: each group's caption followed by its
// route lines.
//   defaults, BC closed -> "Autos ohne Benutzung BC" with its top at 408, ending at x = 304,
//                          "auf ABD = 2750 (86 min)" at (344, 408),
//                          "auf ACD = 3250 (86 min)" at (344, 433)
std::vector<PlacedText> DrawResultLines(GdiCanvas& canvas, const FigureLayout& layout,
                                        const NetworkParameters& parameters,
                                        const EquilibriumResult& result, bool roadBcUsable,
                                        const QString& decimalSeparator);

}  // namespace braess
