#include "window/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <algorithm>

#include "picture/picture_text.h"
#include "window/picture_area.h"
#include "window/result_announcer.h"
#include "window/spin_field.h"
#include "window/text_pieces.h"

namespace braess {

namespace {

// The offset a screen reader means: -2 asks for the cursor's position.
int MeantOffset(int offset, int cursor) {
    return offset == -2 ? cursor : offset;
}

// A piece of a text as the text interface hands it out.
QString Piece(const QString& text, int offset, QAccessible::TextBoundaryType kind, PieceOf which,
              int* start, int* end) {
    const TextPiece piece = PieceOfText(text, offset, kind, which);
    *start = piece.start;
    *end = piece.end;
    return piece.start < 0 ? QString() : text.mid(piece.start, piece.end - piece.start);
}

// A one-line edit's text as a screen reader reads it: with its cursor and its selection, every
// character where the edit draws it, its words, lines and characters from PieceOfText (Qt's own
// answer to a word at the end of the text never comes), and its whole text one run of
// attributes (the edit has no formatting), so that the value is read whole.
class EditTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    EditTextAccessible(QLineEdit* edit, QAccessible::Role role) : QAccessibleWidget(edit, role) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? Edit()->text() : QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = Edit()->isReadOnly();
        state.editable = !Edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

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

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType kind, int* start,
                             int* end) const override {
        return Piece(Edit()->text(), MeantOffset(offset, cursorPosition()), kind, PieceOf::Before,
                     start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType kind, int* start,
                         int* end) const override {
        return Piece(Edit()->text(), MeantOffset(offset, cursorPosition()), kind, PieceOf::At,
                     start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType kind, int* start,
                            int* end) const override {
        return Piece(Edit()->text(), MeantOffset(offset, cursorPosition()), kind, PieceOf::After,
                     start, end);
    }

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
    // One run without attributes over the whole text, from any offset.
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return QString();
    }

  protected:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
};

// An edit of the window (ed1 .. ed10): its text can also be written through the interface.
class LineEditAccessible final : public EditTextAccessible,
                                 public QAccessibleEditableTextInterface {
  public:
    explicit LineEditAccessible(QLineEdit* edit)
        : EditTextAccessible(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::EditableTextInterface) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return EditTextAccessible::interface_cast(type);
    }

    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind == QAccessible::Value) {
            Edit()->setText(text);
        } else {
            EditTextAccessible::setText(kind, text);
        }
    }
    void deleteText(int start, int end) override {
        Edit()->setText(Edit()->text().remove(start, end - start));
    }
    void insertText(int offset, const QString& text) override {
        Edit()->setText(Edit()->text().insert(offset, text));
    }
    void replaceText(int start, int end, const QString& text) override {
        Edit()->setText(Edit()->text().replace(start, end - start, text));
    }
};

// The driver count as a screen reader should meet it: one spin button with its value, its text
// and its steps. That is the edit inside the field: it holds the keyboard focus as the field's
// focus proxy, so it is the control a screen reader is told has the focus. Text gets into it
// only by the keyboard and by pasting, where the field checks it, or by setting its value here.
class SpinFieldAccessible final : public EditTextAccessible, public QAccessibleValueInterface {
  public:
    SpinFieldAccessible(QLineEdit* edit, SpinField* field)
        : EditTextAccessible(edit, QAccessible::SpinBox), field_(field) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return EditTextAccessible::interface_cast(type);
    }

    // Up and down as the button and the arrow keys step, not by Qt's default step of 1.
    QStringList actionNames() const override {
        return EditTextAccessible::actionNames() << increaseAction() << decreaseAction();
    }
    void doAction(const QString& action) override {
        if (!field_->isEnabled()) {
            return;
        }
        if (action == increaseAction() || action == decreaseAction()) {
            field_->stepBy(action == increaseAction() ? 1 : -1);
        } else {
            EditTextAccessible::doAction(action);
        }
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == increaseAction()) {
            return {QStringLiteral("Up")};
        }
        if (action == decreaseAction()) {
            return {QStringLiteral("Down")};
        }
        return EditTextAccessible::keyBindingsForAction(action);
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

  private:
    SpinField* field_;
};

// The driver-count field around its edit: only a container. Its name and the focus belong to
// the spin button inside, so that a screen reader meets the name once.
class SpinFrameAccessible final : public QAccessibleWidget {
  public:
    explicit SpinFrameAccessible(SpinField* field)
        : QAccessibleWidget(field, QAccessible::Client) {}

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name || kind == QAccessible::Description
                   ? QString()
                   : QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = false;
        state.focused = false;
        return state;
    }
    QStringList actionNames() const override { return {}; }
    void doAction(const QString&) override {}
};

// The picture: an image whose description is its result lines, and whose text is every text it
// shows, in reading order, each character where the picture draws it, so that a screen
// reader's review of the screen and a magnifier find them. Each written text is one run of
// attributes, with its colour; a link count's run names the link it counts ("link:AB"), which
// the picture shows only by where the count stands.
class PictureAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit PictureAccessible(PictureArea* area) : QAccessibleWidget(area, QAccessible::Graphic) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override { return Text().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Text().size()); }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType kind, int* start,
                             int* end) const override {
        return Piece(Text(), MeantOffset(offset, 0), kind, PieceOf::Before, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType kind, int* start,
                         int* end) const override {
        return Piece(Text(), MeantOffset(offset, 0), kind, PieceOf::At, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType kind, int* start,
                            int* end) const override {
        return Piece(Text(), MeantOffset(offset, 0), kind, PieceOf::After, start, end);
    }
    // On the screen: the area's own coordinates mapped to the screen's.
    QRect characterRect(int offset) const override {
        const std::vector<QRect>& characters = Area()->ShownText().characters;
        if (offset < 0 || offset >= static_cast<int>(characters.size()) ||
            characters[offset].isNull()) {
            return QRect();
        }
        const QRect& cell = characters[offset];
        return QRect(Area()->mapToGlobal(cell.topLeft()), cell.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return OffsetAt(Area()->ShownText(), Area()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    // A written text is one run; a blank or line break between two texts another, without
    // attributes; a text the picture does not show one run without attributes.
    QString attributes(int offset, int* start, int* end) const override {
        const PictureText& read = Area()->ShownText();
        const TextRun run = RunAt(read, offset);
        *start = run.start;
        *end = run.end;
        if (run.index < 0) {
            return QString();
        }
        const PlacedText& placed = read.texts[static_cast<size_t>(run.index)];
        QString attributes = QStringLiteral("fg-color:%1,%2,%3;")
                                 .arg(placed.colour.red())
                                 .arg(placed.colour.green())
                                 .arg(placed.colour.blue());
        if (!placed.link.isEmpty()) {
            attributes += QStringLiteral("link:") + placed.link + u';';
        }
        return attributes;
    }

  private:
    PictureArea* Area() const { return static_cast<PictureArea*>(widget()); }
    const QString& Text() const { return Area()->ShownText().text; }
};

// The main window's class, named by the window when it installs the interfaces.
const QMetaObject* frameClass = nullptr;

QAccessibleInterface* WindowInterfaces(const QString& className, QObject* object) {
    const auto is = [&](const QMetaObject& meta) {
        return className == QLatin1String(meta.className());
    };
    if (frameClass != nullptr && is(*frameClass)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    // Asked before Qt's own interfaces: the field's edit is a QLineEdit by its class.
    if (auto* field = qobject_cast<SpinField*>(object->parent());
        field != nullptr && object == field->lineEdit()) {
        return new SpinFieldAccessible(field->lineEdit(), field);
    }
    if (is(SpinField::staticMetaObject)) {
        return new SpinFrameAccessible(static_cast<SpinField*>(object));
    }
    if (is(QLineEdit::staticMetaObject)) {
        // A password's characters are Qt's business: its interface hides them.
        auto* edit = static_cast<QLineEdit*>(object);
        return edit->echoMode() == QLineEdit::Normal ? new LineEditAccessible(edit) : nullptr;
    }
    if (is(PictureArea::staticMetaObject)) {
        return new PictureAccessible(static_cast<PictureArea*>(object));
    }
    if (is(ResultAnnouncer::staticMetaObject)) {
        // A notification: its description is the news it brings.
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces(const QMetaObject& frame) {
    static const bool installed = [&frame] {
        frameClass = &frame;
        QAccessible::installFactory(WindowInterfaces);
        return true;
    }();
    (void)installed;
}

}  // namespace braess
