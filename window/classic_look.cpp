#include "window/classic_look.h"

#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace braess {

QFont WindowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    // Whole-pixel advances: every label is as wide as the sum of its characters' widths, as the
    // classic desktop measures it, and the row texts line up with the edits over them.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont BoldWindowFont() {
    QFont font = WindowFont();
    font.setBold(true);
    return font;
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
