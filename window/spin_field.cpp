#include "window/spin_field.h"

#include <qdrawutil.h>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <algorithm>
#include <limits>
#include <string>

#include "window/input_reading.h"
#include "window/key_kinds.h"
#include "window/spin_value.h"

namespace braess {

namespace {

constexpr int kFrame = 2;  // the classic sunken frame: two lines on every side

// A held button's second step comes this long after the press, and every further one this
// long after the one before.
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 100;

std::string Utf8(const QString& text) {
    return text.toStdString();
}

bool IsControlCharacter(QChar c) {
    return c.category() == QChar::Other_Control;
}

// A key whose text would be typed into the field but is not a digit, '+' or '-'. Keys with
// control characters (Backspace, Tab, Ctrl+letter) and command chords (Ctrl+V) are the edit's
// own business; Ctrl+Alt counts as AltGr, which types.
bool TypesRefusedText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty() || std::any_of(text.begin(), text.end(), IsControlCharacter)) {
        return false;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if ((modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && !(modifiers & Qt::AltModifier)) {
        return false;
    }
    const QList<uint> codePoints = text.toUcs4();
    return !std::all_of(codePoints.begin(), codePoints.end(),
                        [](uint c) { return IsCountCharacter(static_cast<char32_t>(c)); });
}

}  // namespace

// The edit inside the field. It hands the keys, pastes and focus changes that the field rules
// to the field and leaves everything else to QLineEdit.
class SpinLineEdit final : public QLineEdit {
  public:
    explicit SpinLineEdit(SpinField* field) : QLineEdit(field), field_(field) {
        setFrame(false);
        // Text gets in only by typing or pasting, where the field checks it.
        setAcceptDrops(false);
        setAttribute(Qt::WA_InputMethodEnabled, false);
    }

  protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            // Enter and the arrows belong to the field, even if the window has shortcuts on them.
            auto* key = static_cast<QKeyEvent*>(event);
            if (IsPlainKey(*key) &&
                (IsEnterKey(*key) || key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
                event->accept();
                return true;
            }
        }
        return QLineEdit::event(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Paste)) {
            field_->pasteChecked([&] { QLineEdit::keyPressEvent(event); });
            return;
        }
        if (IsEnterKey(*event)) {
            event->accept();  // nothing happens, and no default button hears of it
            return;
        }
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
            field_->stepBy(event->key() == Qt::Key_Up ? 1 : -1);
            event->accept();
            return;
        }
        if (TypesRefusedText(*event)) {
            QApplication::beep();
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        field_->stopRepeating();
        // A context menu or another window taking the focus for a while is no leaving: the focus
        // comes back here afterwards. Rewriting then could also set off a refresh whose error box
        // takes the focus again.
        if (event->reason() != Qt::PopupFocusReason &&
            event->reason() != Qt::ActiveWindowFocusReason) {
            field_->settle();
        }
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu* menu = createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The paste entry is the one whose triggered() calls paste(); it pastes through the field
        // instead. The menu may have made that connection by name or by member pointer.
        const QMetaMethod triggered = QMetaMethod::fromSignal(&QAction::triggered);
        const QMetaMethod pasteSlot =
            QLineEdit::staticMetaObject.method(QLineEdit::staticMetaObject.indexOfSlot("paste()"));
        for (QAction* action : menu->actions()) {
            if (disconnect(action, triggered, this, pasteSlot) ||
                disconnect(action, &QAction::triggered, this, &QLineEdit::paste)) {
                connect(action, &QAction::triggered, this,
                        [this] { field_->pasteChecked([this] { paste(); }); });
            }
        }
        menu->popup(event->globalPos());
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::MiddleButton) {  // pastes the selection where there is one
            field_->pasteChecked([&] { QLineEdit::mouseReleaseEvent(event); });
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }

  private:
    SpinField* field_;
};

SpinField::SpinField(QWidget* parent)
    : QWidget(parent), edit_(new SpinLineEdit(this)), repeatTimer_(new QTimer(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(edit_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // As long as what is typed or pasted: Qt's usual cap of 32767 characters would cut a longer
    // count's text and read another count.
    edit_->setMaxLength(std::numeric_limits<int>::max());
    edit_->setText(QString::number(kDefaultDriverCount));
    repeatTimer_->setTimerType(Qt::PreciseTimer);
    connect(edit_, &QLineEdit::textChanged, this, [this] {
        if (!pasting_) {
            emit changed();
        }
    });
    // A screen reader on the spin button reads its new value out.
    connect(this, &SpinField::changed, this, [this] {
        QAccessibleValueChangeEvent event(edit_, value());
        QAccessible::updateAccessibility(&event);
    });
    connect(repeatTimer_, &QTimer::timeout, this, &SpinField::repeat);
    layoutEdit();
}

SpinField::~SpinField() {
    // The edit goes first: still focused when QWidget's destructor clears the focus, it would
    // settle the text of a field that is half gone.
    delete edit_;
}

QString SpinField::text() const {
    return edit_->text();
}

void SpinField::setText(const QString& text) {
    if (text != edit_->text()) {
        edit_->setText(text);
    }
}

int SpinField::value() const {
    return ReadDriverCount(Utf8(text()));
}

void SpinField::setRange(int min, int max) {
    minimum_ = min;
    maximum_ = std::max(min, max);
}

void SpinField::setSingleStep(int step) {
    step_ = step;
}

QRect SpinField::buttonRect() const {
    const int side = std::max(0, height() - 3);
    return QRect(width() - kFrame - side, kFrame, side, side);
}

QLineEdit* SpinField::lineEdit() const {
    return edit_;
}

QSize SpinField::sizeHint() const {
    return QSize(73, 22);
}

QSize SpinField::minimumSizeHint() const {
    return QSize(2 * kFrame + 19 + 8, 22);  // the frame, the button and a digit
}

void SpinField::stepBy(int steps) {
    {
        // A held button must not step again from inside this step's change (an error box
        // opened by it runs the event loop, and with it the repeat timer).
        QScopedValueRollback<bool> busy(stepping_, true);
        setText(QString::fromStdString(
            SteppedCountText(Utf8(text()), steps * step_, minimum_, maximum_)));
    }
    edit_->selectAll();
}

void SpinField::settle() {
    setText(QString::fromStdString(SettledCountText(Utf8(text()), minimum_, maximum_)));
}

void SpinField::pasteChecked(const std::function<void()>& paste) {
    const QString before = text();
    {
        // The pasted text may be withdrawn at once; only the text that stays counts as a change.
        QScopedValueRollback<bool> quiet(pasting_, true);
        paste();
        const QString after = text();
        if (after != before && !IsLocaleNumber(Utf8(after), Utf8(QLocale().decimalPoint()))) {
            edit_->setText(QString::fromStdString(WrittenCountText(Utf8(before))));
        }
    }
    if (text() != before) {
        emit changed();
    }
}

void SpinField::stopRepeating() {
    repeatTimer_->stop();
    if (held_ != Held::None) {
        held_ = Held::None;
        update();
    }
}

void SpinField::repeat() {
    // The release can be lost to a window that took the mouse meanwhile: stop when the button
    // is no longer down.
    if (held_ == Held::None || stepping_ || !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        stopRepeating();
        return;
    }
    if (repeatTimer_->interval() != kRepeatMs) {
        repeatTimer_->start(kRepeatMs);
    }
    stepBy(held_ == Held::Up ? 1 : -1);
}

void SpinField::layoutEdit() {
    edit_->setGeometry(kFrame, kFrame, std::max(0, width() - 2 * kFrame - buttonRect().width()),
                       std::max(0, height() - 2 * kFrame));
}

void SpinField::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutEdit();
}

void SpinField::mousePressEvent(QMouseEvent* event) {
    const QRect button = buttonRect();
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !button.contains(at)) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The diagonal runs from the bottom-left to the top-right corner; a pixel whose centre lies
    // above it steps up, one on it or below it steps down.
    const QPoint inButton = at - button.topLeft();
    held_ = inButton.x() + inButton.y() + 1 < button.width() ? Held::Up : Held::Down;
    update();
    if (!edit_->hasFocus()) {
        edit_->setFocus(Qt::OtherFocusReason);
    }
    stepBy(held_ == Held::Up ? 1 : -1);
    if (held_ != Held::None) {  // still held: the step's change may have taken the focus away
        repeatTimer_->start(kFirstRepeatMs);
    }
}

void SpinField::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        stopRepeating();
    }
    QWidget::mouseReleaseEvent(event);
}

void SpinField::hideEvent(QHideEvent* event) {
    stopRepeating();
    QWidget::hideEvent(event);
}

namespace {

// A solid arrow of rows 1, 3, 5 ... pixels wide with its tip at (tipX, tipY), pointing up or
// down.
void DrawArrow(QPainter& painter, int tipX, int tipY, int rows, bool up) {
    for (int row = 0; row < rows; ++row) {
        const int y = up ? tipY + row : tipY - row;
        painter.drawLine(tipX - row, y, tipX + row, y);
    }
}

}  // namespace

void SpinField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colours = palette();
    const QBrush base = colours.brush(QPalette::Base);
    qDrawWinPanel(&painter, rect(), colours, true, &base);

    const QRect button = buttonRect();
    if (button.width() < 4) {
        return;
    }
    const QBrush face = colours.brush(QPalette::Button);
    qDrawWinButton(&painter, button, colours, false, &face);

    // The diagonal from the bottom-left to the top-right corner parts the two halves.
    const int side = button.width();
    painter.setPen(colours.color(QPalette::Dark));
    painter.drawLine(button.left(), button.bottom(), button.right(), button.top());

    // Each arrow sits round the centroid of its half; the pressed one moves a pixel down-right.
    painter.setPen(colours.color(QPalette::ButtonText));
    const int rows = std::max(2, side / 6);
    const int third = side / 3;
    const int upShift = held_ == Held::Up ? 1 : 0;
    const int downShift = held_ == Held::Down ? 1 : 0;
    DrawArrow(painter, button.left() + third + upShift, button.top() + third - rows / 2 + upShift,
              rows, true);
    DrawArrow(painter, button.right() - third + downShift,
              button.bottom() - third + rows / 2 + downShift, rows, false);
}

}  // namespace braess
