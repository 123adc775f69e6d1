// Being written: draws nothing yet.
#include "picture/network_figure.h"

namespace braess {

void DrawNetworkFigure(QPainter&, const FigureLayout&, const EquilibriumResult&, bool) {}

}  // namespace braess
