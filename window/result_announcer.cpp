#include "window/result_announcer.h"

namespace braess {

ResultAnnouncer::ResultAnnouncer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("announcer"));
    setAccessibleName(QStringLiteral("Neues Ergebnis"));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // No pixels of its own: it exists for screen readers only, and is hidden until its first news.
    setGeometry(0, 0, 0, 0);
    setVisible(false);
}

void ResultAnnouncer::ResultsShown(const QString& lines) {
    const bool announce = shown_.has_value() && *shown_ != lines && !lines.isEmpty();
    // Empty lines count as shown too: the same results after none are news again.
    shown_ = lines;
    if (!announce) {
        return;
    }
    setAccessibleDescription(lines);
    // Appearing is what is announced: hidden first if it still shows the last news.
    if (!isHidden()) {
        hide();
    }
    show();
}

}  // namespace braess
