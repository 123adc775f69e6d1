#pragma once
// The picture area PB4: shows the image of a successful refresh. Every repaint the window
// system asks for runs a refresh first (through the handler given to it); a picture just
// refreshed by the window is shown at once, without another refresh. No picture is kept once
// it is painted: the window system holds what is shown, and the next repaint draws it afresh.
// Where the window system loses a window's pixels (X), every exposure of the area (uncovered,
// restored, mapped again) is such a repaint, also where the toolkit would only show its stored
// copy of the window again; where it keeps them (Wayland), an exposure shows the picture as it
// is. For screen readers the area is an image named "Straßennetz mit Ergebnis", described by
// the shown picture's description (its result lines) and read as the texts it shows where it
// shows them (PictureText). A failed repaint leaves the part it was to paint white: the texts
// there are no longer read, and the description is "Kein Ergebnis: die Eingaben ließen sich
// nicht berechnen."; once no text is left, so is the text.

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "picture/picture_text.h"
#include "window/refresh.h"

namespace braess {

// The part of an exposure of the window (in the window's coordinates) that falls on an area
// standing at `origin` in the window with the given size, in the area's own coordinates.
//   window region (200, 10, 100 x 50), area at (225, 0) sized 688 x 613 -> (0, 10, 75 x 50)
QRegion ExposedPart(const QRegion& windowRegion, const QPoint& origin, const QSize& size);

// What an exposure of the window means for the pixels it showed.
enum class Exposures {
    // An X server keeps nothing of a covered or minimised window: its exposure lost the pixels.
    LosePixels,
    // A Wayland compositor keeps every pixel a window showed; its toolkit exposes the window again
    // when its activation, decoration or configuration changes, and nothing was lost.
    KeepPixels,
};

// The exposures of the Qt platform of the given name: Wayland's (any "wayland" platform) keep
// the pixels, every other platform's lose them.
//   "wayland" -> KeepPixels, "wayland-egl" -> KeepPixels, "xcb" -> LosePixels
Exposures ExposuresOf(const QString& platformName);

class PictureArea : public QWidget {
    Q_OBJECT

  public:
    // Runs a refresh for a repaint. Returns the new picture's success: on success the handler
    // has already handed the picture over with HandOverPicture.
    using RepaintHandler = std::function<bool()>;

    // Exposures as the running platform's (ExposuresOf the application's platform name).
    explicit PictureArea(QWidget* parent = nullptr);
    PictureArea(QWidget* parent, Exposures exposures);

    void SetRepaintHandler(RepaintHandler handler);

    // Both make the picture's description (PictureDescription) the area's accessible one, and
    // its texts the area's text (ShownText).
    // Hands over the picture of a refresh run during a repaint; that repaint shows it. A picture
    // carries its device pixel ratio and covers the area when its size in the area's units is
    // the area's size.
    void HandOverPicture(const RefreshedPicture& picture);

    // Replaces the shown picture by a freshly refreshed one, painted in one copy right away
    // (or, if the window is not on screen, refreshed again at its next exposure).
    void ShowPicture(const RefreshedPicture& picture);

    // The texts the area shows, in reading order, each character where it is drawn in the
    // area's own coordinates: those of the shown picture that no failed repaint has whitened
    // since, or "Kein Ergebnis: ..." without places when none is left. Read out of the shown picture's placed texts when first asked for.
    const PictureText& ShownText() const;

    // An exposure of the top-level window, of the given region in the window's coordinates:
    // where exposures lose pixels, the part of it that falls on the area (ExposedPart) is
    // repainted. The area takes the exposures of its window (WindowWatcher) once shown.
    void WindowExposed(const QRegion& region);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // The area's accessible description and text follow the picture it shows.
    void Describe(const RefreshedPicture& picture);

    Exposures exposures_;
    RepaintHandler repaintHandler_;
    // The picture handed over for the paint under way; it goes when that paint is over, so that
    // the next refresh never has two pictures in memory at once.
    QImage picture_;
    // True only while ShowPicture paints its picture: that paint needs no refresh of its own.
    bool showingFreshPicture_ = false;
    // What the area shows: nothing yet, a picture, or no result after a failed repaint.
    enum class Shows { Nothing, Picture, NoResult };
    Shows shows_ = Shows::Nothing;
    // The texts of the picture shown, as the refresh placed them, less those a failed repaint
    // has whitened since; put in reading order when first asked for.
    std::vector<PlacedText> shownTexts_;
    mutable std::optional<PictureText> shownText_;
};

}  // namespace braess
