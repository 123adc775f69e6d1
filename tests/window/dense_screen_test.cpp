// The main window on a large screen of twice the usual pixel density (the offscreen platform
// configured with one 1600 x 1200 screen at ratio 2): the picture is drawn at that density, and
// a maximised window's picture area grows with the screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "configured_screen.h"
#include "window/main_window.h"
#include "window/picture_area.h"
#include "window/refresh.h"
#include "window_fixture.h"

namespace braess {
namespace {

// The shown window on the dense screen, with its picture area at hand.
class DenseScreen : public test::ShownWindow {
  protected:
    void SetUp() override {
        ShownWindow::SetUp();
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Refreshes() > 0; }));
        area_ = window_->findChild<PictureArea*>(QStringLiteral("PB4"));
        ASSERT_NE(area_, nullptr);
    }

    static QImage Expected(QSize size, bool usable = false) {
        PictureInputs inputs = DefaultPictureInputs();
        inputs.roadBcUsable = usable;
        return RefreshPicture(inputs, size, QStringLiteral(","), Rgb{0, 0, 0}, 2.0);
    }

    // The area painted anew, in the screen's pixels: a repaint, and so a refresh, of its own.
    // (The offscreen screen's grab gives the window in its units, not in its pixels.)
    QImage Repainted() const {
        return area_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    PictureArea* area_ = nullptr;
};

TEST_F(DenseScreen, TheScreenIsTheConfiguredOne) {
    EXPECT_EQ(window_->screen()->geometry(), QRect(0, 0, 1600, 1200));
    EXPECT_EQ(window_->devicePixelRatioF(), 2.0);
}

TEST_F(DenseScreen, ThePictureIsDrawnAtTheScreensPixelDensity) {
    EXPECT_EQ(window_->size(), QSize(913, 613)) << "the window is not rescaled";
    EXPECT_EQ(area_->size(), QSize(688, 613));
    const QImage picture = Repainted();
    EXPECT_EQ(picture.size(), QSize(1376, 1226));
    EXPECT_EQ(picture, Expected(QSize(688, 613)));

    // A click draws the new picture at that density too.
    window_->findChild<QPushButton*>(QStringLiteral("D5"))->click();
    EXPECT_EQ(Repainted(), Expected(QSize(688, 613)));
}

TEST_F(DenseScreen, AMaximisedWindowsPictureAreaGrowsAndEveryRefreshFollowsIt) {
    window_->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->width() > 913; }));
    EXPECT_GT(window_->height(), 613);
    QWidget* p7 = window_->findChild<QWidget*>(QStringLiteral("P7"));
    ASSERT_NE(p7, nullptr);
    EXPECT_EQ(p7->geometry(), QRect(0, 0, 225, window_->height()));
    const QSize grown(window_->width() - 225, window_->height());
    EXPECT_EQ(area_->size(), grown);
    EXPECT_EQ(area_->mapTo(window_.get(), QPoint(0, 0)), QPoint(225, 0));

    // Its next repaint and every click draw for the grown area.
    area_->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Repainted() == Expected(grown); }));
    const int before = static_cast<int>(refreshes_->count());
    window_->findChild<QPushButton*>(QStringLiteral("D5"))->click();
    EXPECT_EQ(refreshes_->count(), before + 1);
    EXPECT_EQ(Repainted().size(), grown * 2);
    EXPECT_EQ(Repainted(), Expected(grown));

    window_->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->size() == QSize(913, 613); }));
    EXPECT_EQ(window_->minimumSize(), QSize(913, 613));
    EXPECT_EQ(window_->maximumSize(), QSize(913, 613));
    EXPECT_EQ(area_->size(), QSize(688, 613));
    window_->findChild<QPushButton*>(QStringLiteral("D5"))->click();
    EXPECT_EQ(Repainted(), Expected(QSize(688, 613)));
}

}  // namespace
}  // namespace braess

int main(int argc, char** argv) {
    // One screen of 1600 x 1200 units at two pixels per unit, 96 dots per inch.
    return braess::test::RunOnScreen(argc, argv, QSize(1600, 1200), 2);
}
