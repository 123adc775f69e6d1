#include "window/picture_area.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QShowEvent>
#include <utility>

#include "picture/placed_text.h"
#include "window/refresh.h"
#include "window/window_watcher.h"

namespace braess {

namespace {

// The area's description while a failed repaint leaves it white.
const QString kNoResult =
    QStringLiteral("Kein Ergebnis: die Eingaben ließen sich nicht berechnen.");

}  // namespace

PictureArea::PictureArea(QWidget* parent)
    : PictureArea(parent, ExposuresOf(QGuiApplication::platformName())) {}

PictureArea::PictureArea(QWidget* parent, Exposures exposures)
    : QWidget(parent), exposures_(exposures) {
    // Every pixel is painted by paintEvent, in one copy.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Straßennetz mit Ergebnis"));
}

QRegion ExposedPart(const QRegion& windowRegion, const QPoint& origin, const QSize& size) {
    return windowRegion.translated(-origin) & QRect(QPoint(0, 0), size);
}

Exposures ExposuresOf(const QString& platformName) {
    return platformName.startsWith(QLatin1String("wayland")) ? Exposures::KeepPixels
                                                             : Exposures::LosePixels;
}

void PictureArea::SetRepaintHandler(RepaintHandler handler) {
    repaintHandler_ = std::move(handler);
}

void PictureArea::HandOverPicture(const RefreshedPicture& picture) {
    picture_ = picture.image;
    Describe(picture);
}

void PictureArea::ShowPicture(const RefreshedPicture& picture) {
    picture_ = picture.image;
    Describe(picture);
    // repaint() paints now, so the flag covers exactly this paint. When the window is not on
    // screen nothing is painted here, and its later exposure refreshes as any repaint does.
    showingFreshPicture_ = true;
    repaint();
    showingFreshPicture_ = false;
    picture_ = QImage();
}

void PictureArea::Describe(const RefreshedPicture& picture) {
    // Told to a screen reader only when it changes: a repaint of the same picture says nothing.
    const QString description = PictureDescription(picture);
    if (description != accessibleDescription()) {
        setAccessibleDescription(description);
    }
    shownTexts_ = picture.texts;
    shows_ = Shows::Picture;
    shownText_.reset();
}

const PictureText& PictureArea::ShownText() const {
    if (!shownText_) {
        switch (shows_) {
            case Shows::Nothing:
                shownText_ = UnplacedText(QString());
                break;
            case Shows::Picture:
                shownText_ = InReadingOrder(shownTexts_);
                break;
            case Shows::NoResult:
                shownText_ = UnplacedText(kNoResult);
                break;
        }
    }
    return *shownText_;
}

void PictureArea::paintEvent(QPaintEvent* event) {
    bool succeeded = true;
    if (!showingFreshPicture_ && repaintHandler_) {
        succeeded = repaintHandler_();
    }
    QPainter painter(this);
    if (succeeded) {
        // A picture drawn for a high-density screen is measured in the area's units.
        if (picture_.deviceIndependentSize() != QSizeF(size())) {
            painter.fillRect(event->rect(), Qt::white);
        }
        painter.drawImage(0, 0, picture_);
        picture_ = QImage();  // shown: the window system holds its pixels now
    } else {
        // A failed repaint leaves the part to be repainted in the white of the panel behind.
        painter.fillRect(event->rect(), Qt::white);
        // Until the next good picture a screen reader hears that none is shown.
        if (accessibleDescription() != kNoResult) {
            setAccessibleDescription(kNoResult);
        }
        // The texts the white now covers are gone from the screen, and so from the area's text;
        // the rest of the picture is still shown and still read. Once none is left, the text
        // says that no result is shown.
        const QRegion whitened = event->region();
        const auto erased = std::erase_if(shownTexts_, [&](const PlacedText& placed) {
            return whitened.intersects(TextCell(placed));
        });
        if (erased > 0) {
            shownText_.reset();
        }
        if (shows_ != Shows::NoResult && shownTexts_.empty()) {
            shows_ = Shows::NoResult;
            shownText_.reset();
        }
    }
}

void PictureArea::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The top-level window exists once the area is shown; connecting again changes nothing.
    if (WindowWatcher* watcher = WindowWatcher::Of(this)) {
        connect(watcher, &WindowWatcher::exposed, this, &PictureArea::WindowExposed,
                Qt::UniqueConnection);
    }
}

void PictureArea::WindowExposed(const QRegion& region) {
    // An exposure of a window that was painted before is answered from the toolkit's stored
    // copy, without any paint event. Marking the exposed part of the area dirty here, before
    // the window handles the exposure, makes it paint that part as any repaint: the refresh
    // runs, and the exposure shows its result at once. (Where the area is dirty anyway, as at
    // the first showing, this adds nothing: one paint, one refresh.) Where the window system
    // keeps the pixels, the stored copy is what the area showed, and showing it is right: a
    // failing refresh here would whiten a picture that nothing had asked to repaint.
    if (exposures_ != Exposures::LosePixels) {
        return;
    }
    const QRegion part = ExposedPart(region, mapTo(window(), QPoint(0, 0)), size());
    if (!part.isEmpty()) {
        update(part);
    }
}

}  // namespace braess
