#include "window/failure_report.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTextLayout>
#include <QTextOption>
#include <QWidget>
#include <algorithm>
#include <cmath>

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

// The lines of the text laid out at the given width in the given way of wrapping.
template <typename EachLine>
void LayOut(const QString& text, const QFont& font, int width, QTextOption::WrapMode wrap,
            EachLine eachLine) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(wrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        eachLine(line);
    }
    layout.endLayout();
}

// Whether the box shows the whole text within the screen: no word of it is wider than the box's
// text can become, so none is cut at its edge, and wrapped at the narrowest width, at blanks
// where it can and anywhere where it must, it is no higher than the most a text may take.
bool FitsTheScreen(const QString& text, const QFont& font, QSize available) {
    const int widest = WidestTextWidth(available);
    bool wordsFit = true;
    LayOut(text, font, widest, QTextOption::WordWrap, [&](const QTextLine& line) {
        wordsFit = wordsFit && line.naturalTextWidth() <= widest;
    });
    if (!wordsFit) {
        return false;
    }
    qreal height = 0;
    LayOut(text, font, NarrowestTextWidth(available), QTextOption::WrapAtWordBoundaryOrAnywhere,
           [&](const QTextLine& line) { height += line.height(); });
    return height <= TallestText(available);
}

// The text with only `kept` of its characters, half from its start and half from its end, and
// "…" between them; a surrogate pair is never split.
QString ShortenedInTheMiddle(const QString& text, qsizetype kept) {
    qsizetype head = (kept + 1) / 2;
    qsizetype tail = kept - head;
    if (head > 0 && head < text.size() && text[head - 1].isHighSurrogate()) {
        --head;
    }
    if (tail > 0 && tail < text.size() && text[text.size() - tail].isLowSurrogate()) {
        --tail;
    }
    return text.left(head) + u'…' + text.right(tail);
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
    const auto fits = [&](const QString& text) { return FitsTheScreen(text, font, available); };
    if (fits(whole)) {
        return whole;
    }
    // The most characters of the quoted text that still fit, found by halving: the text grows
    // with every character kept.
    const QString quoted = QString::fromStdString(failure.text());
    qsizetype fitting = 0;
    qsizetype tooMany = quoted.size();
    while (tooMany - fitting > 1) {
        const qsizetype middle = fitting + (tooMany - fitting) / 2;
        if (fits(BoxTextQuoting(failure, ShortenedInTheMiddle(quoted, middle)))) {
            fitting = middle;
        } else {
            tooMany = middle;
        }
    }
    return BoxTextQuoting(failure, ShortenedInTheMiddle(quoted, fitting));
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
