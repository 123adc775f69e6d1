#pragma once
// One complete refresh of the picture: read the inputs, solve the network, draw the figure and
// the result lines on a fresh off-screen image. Nothing survives from one refresh to the next.

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <array>
#include <vector>

#include "model/equilibrium.h"
#include "picture/picture_font.h"
#include "picture/placed_text.h"
#include "picture/readable_colour.h"

namespace braess {

// What a refresh reads from the window, as the controls hold it.
struct PictureInputs {
    std::array<QString, 10> coefficientTexts;  // ed1 .. ed10: slope, constant of AB, AC, BD, CD, BC
    QString driverText;                        // Rx5
    bool roadBcUsable = false;                 // R1 checked
};

// The window's defaults: 12, 0, 1, 50, 1, 50, 10, 0, 1, 0; "6000" drivers; BC closed.
PictureInputs DefaultPictureInputs();

// The network the inputs describe: the driver count first, then the five slopes (ed1, ed3, ...),
// then the five constants; the first text that fails throws braess::Failure. decimalSeparator
// is the locale's (",", ".").
NetworkParameters ReadNetworkParameters(const PictureInputs& inputs,
                                        const QString& decimalSeparator);

// What one refresh made, as plain values.
struct RefreshedPicture {
    QImage image;
    // Every text written on it where it stands, in the picture area's units (whatever the
    // image's pixels per unit): the towns' letters and the link counts, then the result lines,
    // each group's caption first.
    std::vector<PlacedText> texts;
};

// Reads the inputs (drivers first, then the five slopes, then the five constants: the first
// text that fails wins), solves, and draws on a white image of the given size laid out for
// 96 dots per inch. Returns the finished picture; throws braess::Failure when reading, solving
// or drawing fails, and then no image exists. decimalSeparator is the locale's (",", ".");
// letterColour the towns' letters' colour, readable on white (PictureLetterColour: black in the
// default palette and under a dark desktop theme).
// On a screen of a higher pixel density the image has size × devicePixelRatio pixels and
// carries that ratio, with the same picture drawn in the given size's coordinates:
//   688 x 613 at ratio 2 -> a 1376 x 1226 image whose links are twice as wide in pixels; its
//   texts stand where they stand at ratio 1.
// At ratio 1 the image is the plain one, pixel for pixel.
RefreshedPicture RefreshPicture(const PictureInputs& inputs, QSize size,
                                const QString& decimalSeparator, Rgb letterColour,
                                qreal devicePixelRatio = 1.0);

// What the picture shows, in words for those who cannot see it: its result lines as written on
// it, one per line, each group's caption first, as a screen reader announces new results.
//   defaults -> "Autos ohne Benutzung BC\nauf ABD = 2750 (86 min)\nauf ACD = 3250 (86 min)"
QString ResultLinesText(const RefreshedPicture& picture);

// The result lines, then the link counts the figure shows, each named by its link (the figure
// shows that only by where a count stands), in the order AB, AC, BD, CD, BC:
//   defaults -> "Autos ohne Benutzung BC\nauf ABD = 2750 (86 min)\nauf ACD = 3250 (86 min)\n"
//               "Autos je Straße\nauf AB = 2750\nauf AC = 3250\nauf BD = 2750\nauf CD = 3250"
QString PictureDescription(const RefreshedPicture& picture);

}  // namespace braess
