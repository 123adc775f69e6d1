#include "window/picture_area.h"

#include <QPaintEvent>
#include <QPainter>
#include <utility>

#include "window/refresh.h"

namespace braess {

PictureArea::PictureArea(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted by paintEvent, in one copy.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Straßennetz mit Ergebnis"));
}

void PictureArea::SetRepaintHandler(RepaintHandler handler) {
    repaintHandler_ = std::move(handler);
}

void PictureArea::KeepPicture(const QImage& picture) {
    picture_ = picture;
    Describe();
}

void PictureArea::ShowPicture(const QImage& picture) {
    picture_ = picture;
    Describe();
    // repaint() paints now, so the flag covers exactly this paint. When the window is not on
    // screen nothing is painted here, and its later exposure refreshes as any repaint does.
    showingFreshPicture_ = true;
    repaint();
    showingFreshPicture_ = false;
}

void PictureArea::Describe() {
    // Told to a screen reader only when it changes: a repaint of the same picture says nothing.
    const QString description = PictureDescription(picture_);
    if (description != accessibleDescription()) {
        setAccessibleDescription(description);
    }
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
    } else {
        // A failed repaint leaves the part to be repainted in the white of the panel behind.
        painter.fillRect(event->rect(), Qt::white);
    }
}

}  // namespace braess
