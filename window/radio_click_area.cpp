#include "window/radio_click_area.h"

#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleFactory>
#include <QStyleOption>

namespace braess {

namespace {

// The style of the button's kind, in which a radio button's click rectangle is its whole
// rectangle (the option's, which is the widget's).
class AllOverStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        if (element == SE_RadioButtonClickRect && option != nullptr) {
            return option->rect;
        }
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

}  // namespace

void ClickableAllOver(QRadioButton* button) {
    // A style of the same kind as the button's own; where that kind cannot be made by name, the
    // application's style stands behind the new one.
    auto* style = new AllOverStyle(QStyleFactory::create(button->style()->name()));
    // A widget's style must outlive it: the window deletes its children before the styles it
    // holds, which are made after them.
    style->setParent(button->window());
    button->setStyle(style);
}

}  // namespace braess
