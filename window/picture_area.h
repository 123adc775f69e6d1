#pragma once
// The picture area PB4: shows the image of the last successful refresh. Every repaint the
// window system asks for runs a refresh first (through the handler given to it); a picture
// just refreshed by the window is shown at once, without another refresh. For screen readers
// the area is an image named "Straßennetz mit Ergebnis", described by the shown picture's
// description (its result lines).

#include <QImage>
#include <QWidget>
#include <functional>

namespace braess {

class PictureArea : public QWidget {
    Q_OBJECT

  public:
    // Runs a refresh for a repaint. Returns the new picture's success: on success the handler
    // has already handed the picture over with KeepPicture.
    using RepaintHandler = std::function<bool()>;

    explicit PictureArea(QWidget* parent = nullptr);

    void SetRepaintHandler(RepaintHandler handler);

    // Both make the picture's description (PictureDescription) the area's accessible one.
    // Stores the picture of a refresh run during a repaint; that repaint shows it. A picture
    // carries its device pixel ratio and covers the area when its size in the area's units is
    // the area's size.
    void KeepPicture(const QImage& picture);

    // Replaces the shown picture by a freshly refreshed one, painted in one copy right away
    // (or at the next exposure if the window is not on screen).
    void ShowPicture(const QImage& picture);

    const QImage& Picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The area's accessible description follows the picture it shows.
    void Describe();

    RepaintHandler repaintHandler_;
    QImage picture_;
    // True only while ShowPicture paints its picture: that paint needs no refresh of its own.
    bool showingFreshPicture_ = false;
};

}  // namespace braess
