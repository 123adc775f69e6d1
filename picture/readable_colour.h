#pragma once
// Text that can be read on the surface it stands on: the desktop's text colour where it stands
// out enough from the surface, black where it does not. Standard library only.

namespace braess {

// A colour as red, green and blue, each 0 to 255.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The least contrast ratio at which a text of normal size is readable on its surface: 4.5 : 1.
inline constexpr double kReadableContrast = 4.5;

// The colour's relative luminance, 0 for black to 1 for white: each channel linearised from
// sRGB, then 0.2126 R + 0.7152 G + 0.0722 B.
//   (255, 255, 255) -> 1; (0, 0, 0) -> 0; (255, 0, 0) -> 0.2126
double RelativeLuminance(Rgb colour);

// The contrast ratio of two colours, (L1 + 0.05) / (L2 + 0.05) with L1 the lighter one's
// luminance: from 1 (the same colour) to 21 (black and white), whichever comes first.
//   black on white -> 21; white on (240, 240, 240) -> about 1.14
double ContrastRatio(Rgb first, Rgb second);

// The colour in which a text wanted in `text` is written on `surface`: `text` where its
// contrast ratio with the surface is at least kReadableContrast, black where it is not.
// Black is readable on every surface this program fixes (light ones).
//   white on (240, 240, 240) -> black; navy (0, 0, 128) on white -> navy
Rgb ReadableTextColour(Rgb text, Rgb surface);

}  // namespace braess
