#pragma once
// The driver-count field: a one-line numeric edit with a spin button at its right end.

#include <QLineEdit>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "window/input_reading.h"

namespace braess {

class SpinLineEdit;

// A whole-number field in the classic look. Its text is what the user typed; the rules below
// keep it close to a number in [min, max] without ever refusing to show what was typed:
// - typing lets only the digits, '+' and '-' in (any other printable key beeps); Enter does
//   nothing and goes to no default button;
// - the button and the Up/Down keys add or subtract the step to the value the text reads as
//   and write the result brought into range ("7" Up -> "57", "" Up -> "100");
// - a held button steps at the press, again 400 ms later and then every 100 ms until it is
//   released, the focus leaves the field or the field is hidden;
// - leaving the field rewrites its text as its value brought into range ("+7000" -> "7000",
//   "7" -> "50", "" -> "50");
// - a paste that leaves no number in the locale notation writes back the value from before it;
// - entering by the keyboard or through the button selects the whole text.
// changed() follows every change of the text exactly once and never a non-change.
class SpinField : public QWidget {
    Q_OBJECT

  public:
    explicit SpinField(QWidget* parent = nullptr);
    ~SpinField() override;

    // Exactly what the field shows.
    QString text() const;
    // Writes the text as given; emits changed() only if it differs.
    void setText(const QString& text);
    // The value a refresh reads: the whole number in the text, unreadable as 50, not brought
    // into range. "7" -> 7, "abc" -> 50.
    int value() const;

    void setRange(int min, int max);  // 50..20000 unless set
    void setSingleStep(int step);     // 50 unless set
    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int singleStep() const { return step_; }

    // The spin button: square, as high as the field less 3 pixels, at the right end inside the
    // frame. 73 x 22 -> (52, 2) 19 x 19.
    QRect buttonRect() const;

    // The edit in which the text is shown and typed.
    QLineEdit* lineEdit() const;

    // Steps as the button and the Up and Down keys do, and selects the whole text:
    //   "7", 1 step up -> "57"
    void stepBy(int steps);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void changed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    friend class SpinLineEdit;
    enum class Held { None, Up, Down };

    void settle();
    void pasteChecked(const std::function<void()>& paste);
    void stopRepeating();
    void repeat();
    void layoutEdit();

    SpinLineEdit* edit_;
    QTimer* repeatTimer_;  // runs only while the button is held
    int minimum_ = kFewestDrivers;
    int maximum_ = kMostDrivers;
    int step_ = kDriverStep;
    Held held_ = Held::None;
    bool stepping_ = false;
    bool pasting_ = false;
};

}  // namespace braess
