#include "window/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <algorithm>

#include "window/main_window.h"
#include "window/picture_area.h"
#include "window/spin_field.h"

namespace braess {

namespace {

// The driver count as a screen reader should meet it: one spin button with its value, its text
// and its steps. That is the edit inside the field: it holds the keyboard focus as the field's
// focus proxy, so it is the control a screen reader is told has the focus. Text gets into it
// only by the keyboard and by pasting, where the field checks it, or by setting its value here.
class SpinFieldAccessible final : public QAccessibleWidget,
                                  public QAccessibleValueInterface,
                                  public QAccessibleTextInterface {
  public:
    SpinFieldAccessible(QLineEdit* edit, SpinField* field)
        : QAccessibleWidget(edit, QAccessible::SpinBox), field_(field) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
            case QAccessible::ValueInterface:
                return static_cast<QAccessibleValueInterface*>(this);
            case QAccessible::TextInterface:
                return static_cast<QAccessibleTextInterface*>(this);
            default:
                return QAccessibleWidget::interface_cast(type);
        }
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? Edit()->text() : QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        return state;
    }

    // Up and down as the button and the arrow keys step, not by Qt's default step of 1.
    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }
    void doAction(const QString& action) override {
        if (!field_->isEnabled()) {
            return;
        }
        if (action == increaseAction() || action == decreaseAction()) {
            field_->stepBy(action == increaseAction() ? 1 : -1);
        } else {
            QAccessibleWidget::doAction(action);
        }
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == increaseAction()) {
            return {QStringLiteral("Up")};
        }
        if (action == decreaseAction()) {
            return {QStringLiteral("Down")};
        }
        return QAccessibleWidget::keyBindingsForAction(action);
    }

    // The value a refresh reads; setting one writes it brought into the range, as leaving the
    // field does.
    QVariant currentValue() const override { return field_->value(); }
    void setCurrentValue(const QVariant& value) override {
        field_->setText(
            QString::number(std::clamp(value.toInt(), field_->minimum(), field_->maximum())));
    }
    QVariant maximumValue() const override { return field_->maximum(); }
    QVariant minimumValue() const override { return field_->minimum(); }
    QVariant minimumStepSize() const override { return field_->singleStep(); }

    // The text as the edit shows it, with its cursor and its selection.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && Edit()->hasSelectedText()) {
            *start = Edit()->selectionStart();
            *end = *start + Edit()->selectionLength();
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { Edit()->deselect(); }
    void setSelection(int, int start, int end) override {
        Edit()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        return Edit()->text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
    // Measured from the cursor, which the edit places where it draws it (scrolled or not): its
    // rectangle stands centred on the cursor's position.
    QRect characterRect(int offset) const override {
        const QString text = Edit()->text();
        if (offset < 0 || offset >= text.size()) {
            return QRect();
        }
        const QFontMetrics metrics(Edit()->font());
        const QRect cursor = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int cursorX = cursor.left() + cursor.width() / 2;
        const int cursorAt = Edit()->cursorPosition();
        const int left =
            offset >= cursorAt
                ? cursorX + metrics.horizontalAdvance(text.mid(cursorAt, offset - cursorAt))
                : cursorX - metrics.horizontalAdvance(text.mid(offset, cursorAt - offset));
        return QRect(Edit()->mapToGlobal(QPoint(left, cursor.top())),
                     QSize(metrics.horizontalAdvance(text.at(offset)), cursor.height()));
    }
    int offsetAtPoint(const QPoint& point) const override {
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point)) {
                return offset;
            }
        }
        return -1;
    }
    // The edit scrolls to where its cursor goes.
    void scrollToSubstring(int start, int) override { Edit()->setCursorPosition(start); }
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return QString();
    }

  private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }

    SpinField* field_;
};

QAccessibleInterface* WindowInterfaces(const QString& className, QObject* object) {
    const auto is = [&](const QMetaObject& meta) {
        return className == QLatin1String(meta.className());
    };
    if (is(Tpformx11::staticMetaObject)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    // Asked before Qt's own interfaces: the field's edit is a QLineEdit by its class.
    if (auto* field = qobject_cast<SpinField*>(object->parent());
        field != nullptr && object == field->lineEdit()) {
        return new SpinFieldAccessible(field->lineEdit(), field);
    }
    if (is(PictureArea::staticMetaObject)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(WindowInterfaces);
        return true;
    }();
    (void)installed;
}

}  // namespace braess
