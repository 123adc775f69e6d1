#pragma once
// The classic desktop look of the main window: its font and the flat "Windows" style, applied
// to the window's own widgets so that the rest of the application keeps its style.

#include <QColor>
#include <QFont>
#include <QStringList>

#include "picture/readable_colour.h"

class QWidget;

namespace braess {

// The window font: "Verdana" (or "DejaVu Sans" where it is missing), regular, 12 pixels of
// character height, whole-pixel advances and no kerning, as the classic desktop measures text.
// A line of it is 14 pixels high.
QFont WindowFont();

// The window font in bold, for the panel's headings.
QFont BoldWindowFont();

// The colour of a text the window writes straight on a surface whose colour it fixes (the input
// panel's grey, the picture's white): the application's window-text colour where it is
// readable there (ReadableTextColour), black where it is not.
//   window text black -> black; white (a dark desktop theme) on (240, 240, 240) -> black;
//   dark blue (0, 0, 139) on (240, 240, 240) -> dark blue
QColor TextColourOn(const QColor& surface);

// TextColourOn the picture's white, as the plain value the picture takes.
Rgb PictureLetterColour();

// Gives the widget and every widget below it the toolkit's classic "Windows" style, made for
// that widget and deleted with it; their palettes stay the system's.
void ApplyClassicStyle(QWidget* root);

}  // namespace braess
