#pragma once
// The classic desktop look of the main window: its font and the flat "Windows" style, applied
// to the window's own widgets so that the rest of the application keeps its style.

#include <QFont>

class QWidget;

namespace braess {

// The window font: "Verdana" (or "DejaVu Sans" where it is missing), regular, 12 pixels of
// character height, whole-pixel advances as the classic desktop measures text. A line of it is
// 14 pixels high.
QFont WindowFont();

// The window font in bold, for the panel's headings.
QFont BoldWindowFont();

// Gives the widget and every widget below it the toolkit's classic "Windows" style, made for
// that widget and deleted with it; their palettes stay the system's.
void ApplyClassicStyle(QWidget* root);

}  // namespace braess
