#include "window/classic_look.h"

#include <QGuiApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include "picture/picture_font.h"

namespace braess {

QFont WindowFont() {
    QFont font;
    font.setFamilies(VerdanaFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    // Whole-pixel advances, and no kerning: every label is as wide as the sum of its
    // characters' widths, as the classic desktop measures it, and the row texts line up with
    // the edits over them. The shaper would pull "Fa", "Vo" and "Ta" a pixel closer; without
    // it Qt sets Latin text glyph by glyph (and still shapes the scripts that need it), which
    // also spares it the shaper's tables and work while the window is built.
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QFont BoldWindowFont() {
    QFont font = WindowFont();
    font.setBold(true);
    return font;
}

namespace {

Rgb RgbOf(const QColor& colour) {
    return Rgb{colour.red(), colour.green(), colour.blue()};
}

QColor WindowText() {
    return QGuiApplication::palette().color(QPalette::WindowText);
}

}  // namespace

QColor TextColourOn(const QColor& surface) {
    const QColor text = WindowText();
    const Rgb chosen = ReadableTextColour(RgbOf(text), RgbOf(surface));
    // A colour that is kept stays the palette's own, as the panels' children inherit it.
    return chosen == RgbOf(text) ? text : QColor(chosen.red, chosen.green, chosen.blue);
}

Rgb PictureLetterColour() {
    return ReadableTextColour(RgbOf(WindowText()), RgbOf(QColor(255, 255, 255)));
}

void ApplyClassicStyle(QWidget* root) {
    QStyle* style = QStyleFactory::create(QStringLiteral("Windows"));
    if (style == nullptr) {
        return;  // a toolkit built without it: the application's style stays
    }
    // A widget's style must outlive it. Made after the widgets below the root, the style is
    // deleted after them when the root goes.
    style->setParent(root);
    // A widget's style is not passed on to its children: each one is given it.
    root->setStyle(style);
    for (QWidget* child : root->findChildren<QWidget*>()) {
        child->setStyle(style);
    }
}

}  // namespace braess
