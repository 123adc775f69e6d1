#pragma once
// Tells a screen reader of new results without taking the focus from the control the user is
// on: an invisible notification ("Neues Ergebnis") whose description is the result lines, which
// appears anew each time they change. A screen reader (Orca) reads a notification out when it
// appears, after what it is saying, and leaves the focus where it is.

#include <QString>
#include <QWidget>
#include <optional>

namespace braess {

class ResultAnnouncer : public QWidget {
    Q_OBJECT

  public:
    explicit ResultAnnouncer(QWidget* parent = nullptr);

    // The result lines of a picture now shown (ResultLinesText), or "" when the area shows
    // none. They are announced when they differ from those shown before and are not empty; the
    // first ones, shown with the window, are not.
    //   "a" (first) -> nothing; "a" -> nothing; "b" -> "b"; "" -> nothing; "b" -> "b"
    void ResultsShown(const QString& lines);

  private:
    std::optional<QString> shown_;
};

}  // namespace braess
