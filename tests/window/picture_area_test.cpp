// Exposures of the window that holds the picture area. Where the window system loses a window's
// pixels (X), an exposure that reaches the area repaints the exposed part and so refreshes it;
// where the compositor keeps them (Wayland), an exposure shows the picture as it is, and only
// the paints Qt itself starts refresh.

#include "window/picture_area.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QExposeEvent>
#include <QImage>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QWindow>
#include <memory>

#include "tests/support/pending_events.h"

namespace braess {
namespace {

TEST(ExposuresOf, OnlyWaylandPlatformsKeepThePixels) {
    const struct {
        const char* platform;
        Exposures exposures;
    } cases[] = {
        {"wayland", Exposures::KeepPixels}, {"wayland-egl", Exposures::KeepPixels},
        {"xcb", Exposures::LosePixels},     {"offscreen", Exposures::LosePixels},
        {"minimal", Exposures::LosePixels}, {"", Exposures::LosePixels},
        {"waylan", Exposures::LosePixels},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        EXPECT_EQ(ExposuresOf(QString::fromLatin1(c.platform)), c.exposures);
    }
}

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// A window 300 x 200 with a picture area 200 x 200 at (100, 0). A refresh that succeeds hands
// over a red picture; one that fails hands over nothing.
struct Host {
    explicit Host(Exposures exposures)
        : window(std::make_unique<QWidget>()), area(new PictureArea(window.get(), exposures)) {
        window->setFixedSize(300, 200);
        area->setGeometry(100, 0, 200, 200);
        area->SetRepaintHandler([this] {
            ++refreshes;
            if (!succeeds) {
                return false;
            }
            QImage red(200, 200, QImage::Format_RGB32);
            red.fill(kRed);
            area->HandOverPicture(RefreshedPicture{red, {}});
            return true;
        });
    }

    // The colour the screen shows in the middle of the area.
    QRgb Shown() const {
        const QImage whole = window->screen()->grabWindow(window->winId()).toImage();
        const QRgb pixel = whole.pixel(200, 100);
        return qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
    }

    void Expose(const QRect& part) const {
        QExposeEvent exposure{QRegion(part)};
        QCoreApplication::sendEvent(window->windowHandle(), &exposure);
        EXPECT_TRUE(test::DeliverPendingEvents());
    }

    std::unique_ptr<QWidget> window;
    PictureArea* area;
    int refreshes = 0;
    bool succeeds = true;
};

TEST(PictureAreaExposure, RefreshesWhereExposuresLosePixelsOnly) {
    const struct {
        const char* name;
        Exposures exposures;
        QRect exposed;  // in the window
        int refreshes;
        QRgb shown;  // after a failing refresh, if any
    } cases[] = {
        {"X: the whole window exposed", Exposures::LosePixels, QRect(0, 0, 300, 200), 1, kWhite},
        {"X: a part of the area exposed", Exposures::LosePixels, QRect(150, 50, 100, 100), 1,
         kWhite},
        {"X: beside the area only", Exposures::LosePixels, QRect(0, 0, 100, 200), 0, kRed},
        {"Wayland: the whole window exposed", Exposures::KeepPixels, QRect(0, 0, 300, 200), 0,
         kRed},
        {"Wayland: a part of the area exposed", Exposures::KeepPixels, QRect(150, 50, 100, 100), 0,
         kRed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Host host(c.exposures);
        host.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.window.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.refreshes > 0; }));
        ASSERT_TRUE(test::DeliverPendingEvents());
        ASSERT_EQ(host.Shown(), kRed) << "the first showing refreshes";

        // The inputs turn unreadable: a refresh now fails and whitens what it was to repaint.
        host.succeeds = false;
        const int before = host.refreshes;
        host.Expose(c.exposed);
        EXPECT_EQ(host.refreshes - before, c.refreshes);
        EXPECT_EQ(host.Shown(), c.shown);
    }
}

// What Qt asks to be painted (a new size, a new scale factor; here an update of the area)
// refreshes on Wayland too, as every repaint does.
TEST(PictureAreaExposure, QtsOwnPaintsRefreshWhereExposuresKeepPixels) {
    Host host(Exposures::KeepPixels);
    host.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.window.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.refreshes > 0; }));
    ASSERT_TRUE(test::DeliverPendingEvents());
    host.succeeds = false;
    const int before = host.refreshes;
    host.area->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.refreshes > before; }));
    ASSERT_TRUE(test::DeliverPendingEvents());
    EXPECT_EQ(host.refreshes, before + 1);
    EXPECT_EQ(host.Shown(), kWhite) << "a failing repaint leaves the area white";
}

// The area lets a picture go once it has painted it: the window system holds what is shown, and
// the next refresh makes its picture while no earlier one is held, so that no two pictures are
// ever in memory at once. A copy kept here shares the picture's pixels exactly as long as the
// area holds it too.
TEST(PictureAreaMemory, APictureIsLetGoOnceItIsPainted) {
    Host host(Exposures::LosePixels);
    QImage handed;  // the last picture handed over, shared with the area while it holds it
    bool earlierStillHeld = false;
    host.area->SetRepaintHandler([&] {
        ++host.refreshes;
        earlierStillHeld = earlierStillHeld || (!handed.isNull() && !handed.isDetached());
        handed = QImage(200, 200, QImage::Format_RGB32);
        handed.fill(kRed);
        host.area->HandOverPicture(RefreshedPicture{handed, {}});
        return true;
    });
    host.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.window.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.refreshes > 0; }));
    ASSERT_TRUE(test::DeliverPendingEvents());
    EXPECT_EQ(host.Shown(), kRed);
    EXPECT_TRUE(handed.isDetached()) << "the area still holds the picture of a repaint";

    const int before = host.refreshes;
    host.Expose(QRect(0, 0, 300, 200));
    ASSERT_EQ(host.refreshes, before + 1);
    EXPECT_FALSE(earlierStillHeld) << "a refresh ran while the area held the earlier picture";
    EXPECT_TRUE(handed.isDetached());
    EXPECT_EQ(host.Shown(), kRed) << "the exposure shows the new picture";

    // A picture the window refreshed itself is painted at once and let go as well.
    QImage blue(200, 200, QImage::Format_RGB32);
    blue.fill(qRgb(0, 0, 255));
    host.area->ShowPicture(RefreshedPicture{blue, {}});
    EXPECT_TRUE(blue.isDetached()) << "the area still holds a shown picture";
    EXPECT_EQ(host.Shown(), qRgb(0, 0, 255));
    EXPECT_EQ(host.refreshes, before + 1) << "showing a fresh picture runs no refresh";
}

}  // namespace
}  // namespace braess
