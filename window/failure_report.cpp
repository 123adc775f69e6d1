#include "window/failure_report.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace braess {

namespace {

// How wide a box's text is wrapped. A box is at least half the screen wide, up to 500 pixels,
// and grows for a word longer than that up to the screen less 480 pixels, up to 1000 (on a
// screen of at most 1024 pixels: the screen); its icon and margins take their share of that.
constexpr int kIconAndMargins = 100;

int NarrowestTextWidth(QSize available) {
    return std::max(std::min(available.width() / 2, 500) - kIconAndMargins, 100);
}

int WidestTextWidth(QSize available) {
    const int widest =
        available.width() <= 1024 ? available.width() : std::min(available.width() - 480, 1000);
    return std::max(widest - kIconAndMargins, NarrowestTextWidth(available));
}

// The most a box's text may take: half the screen's height, the rest left to the box's buttons,
// its margins, its detailed text and the window's frame.
int TallestText(QSize available) {
    return available.height() / 2;
}

// Whether the box shows the whole text within the screen: no word of it is wider than the box's
// text can become, so none is cut at its edge, and wrapped at the narrowest width it is no
// higher than the most a text may take.
bool FitsTheScreen(const QString& text, const QFontMetrics& metrics, QSize available) {
    const int widest = WidestTextWidth(available);
    const int narrowest = NarrowestTextWidth(available);
    return metrics.boundingRect(QRect(0, 0, widest, 0), Qt::TextWordWrap, text).width() <= widest &&
           metrics.boundingRect(QRect(0, 0, narrowest, 0), Qt::TextWordWrap, text).height() <=
               TallestText(available);
}

QString BoxTextQuoting(const Failure& failure, const QString& quoted) {
    return FailureBoxText(
        QString::fromStdString(FailureMessage(failure.kind(), quoted.toStdString())));
}

}  // namespace

QString FailureBoxText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') {
        return message + u'.';
    }
    return message;
}

QString FailureText(const Failure& failure) {
    return QString::fromStdString(failure.message());
}

QString FittedFailureBoxText(const Failure& failure, const QFont& font, QSize available) {
    const QString whole = FailureBoxText(FailureText(failure));
    const QFontMetrics metrics(font);
    if (FitsTheScreen(whole, metrics, available)) {
        return whole;
    }
    // The quoted text shortened in its middle to a quarter of the lines the box may show; where a
    // word of it is still too wide, or the words wrap into too many lines, to one line.
    const QString quoted = QString::fromStdString(failure.text());
    const int quotes = metrics.horizontalAdvance(QStringLiteral("''"));
    const int line = WidestTextWidth(available) - quotes;
    const int lines = TallestText(available) / metrics.lineSpacing() / 4;
    const QString shortened =
        BoxTextQuoting(failure, metrics.elidedText(quoted, Qt::ElideMiddle, lines * line));
    if (FitsTheScreen(shortened, metrics, available)) {
        return shortened;
    }
    return BoxTextQuoting(failure, metrics.elidedText(quoted, Qt::ElideMiddle, line));
}

void ShowFailureBox(QWidget* parent, const Failure& failure) {
    const QString whole = FailureBoxText(FailureText(failure));
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), whole, QMessageBox::Ok,
                    parent);
    // The message quotes what the user typed: shown as typed, never read as markup.
    box.setTextFormat(Qt::PlainText);
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        const QString fitted =
            FittedFailureBoxText(failure, box.font(), screen->availableGeometry().size());
        if (fitted != whole) {
            box.setText(fitted);
            box.setDetailedText(whole);
        }
    }
    box.exec();
}

bool FailureReports::RepaintFailed(const QString& message) {
    if (lastReported_ == message) {
        return false;
    }
    lastReported_ = message;
    return true;
}

}  // namespace braess
