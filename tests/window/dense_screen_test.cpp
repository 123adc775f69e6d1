// The main window on a large screen of twice the usual pixel density (the offscreen platform
// configured with one 1600 x 1200 screen at ratio 2): the picture is drawn at that density, and
// a maximised window's picture area grows with the screen.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>

#include "configured_screen.h"
#include "tests/support/differing_pixels.h"
#include "tests/support/expected_picture.h"
#include "tests/support/reference_pictures.h"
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

    void Click(const char* name) {
        window_->findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
    }

    // What a picture of that size at ratio 2 shows for the usable road, apart from its figure:
    // the kept picture's result lines moved to its own anchor; and the towns' discs at a fifth,
    // two, three and four fifths of its width on a third of its height, their centres yellow.
    static void ExpectUsableRoadDrawnFor(const QImage& picture, QSize size) {
        const QRect lines = test::ResultLinesRegion(size);
        EXPECT_EQ(test::DifferingPixels(picture, test::MovedResultLines(Kept(), size),
                                        QRect(lines.topLeft() * 2, lines.size() * 2)),
                  0);
        for (int town = 1; town <= 4; ++town) {
            SCOPED_TRACE(town);
            EXPECT_EQ(picture.pixelColor(2 * town * (size.width() / 5), 2 * (size.height() / 3)),
                      QColor(255, 255, 0));
        }
    }

    // The kept picture of the defaults with BC usable at ratio 2, 688 x 613.
    static QImage Kept() { return test::ReferenceImage(QStringLiteral("ratio_2_usable")); }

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
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);
    // With BC closed the first two result lines are the kept usable picture's, and nothing is
    // below them (rows 400 to 455 and 456 on, twice as many pixels).
    const QRect closedLines(0, 800, 1376, 112);
    const QRect below(0, 912, 1376, 1226 - 912);
    QImage white(1376, 1226, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_GT(test::DifferingPixels(Kept(), white, below), 0);
    EXPECT_EQ(test::DifferingPixels(picture, Kept(), closedLines), 0);
    EXPECT_EQ(test::DifferingPixels(picture, white, below), 0);

    // A click draws the new picture at that density too.
    Click("R1");
    EXPECT_EQ(Repainted().devicePixelRatio(), 2.0);
    EXPECT_EQ(test::DifferingPixels(Repainted(), Kept()), 0);
}

TEST_F(DenseScreen, AMaximisedWindowsPictureAreaGrowsAndEveryRefreshFollowsIt) {
    Click("R1");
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return Repainted().deviceIndependentSize() == grown; }));
    ExpectUsableRoadDrawnFor(Repainted(), grown);
    const int before = Refreshes();
    Click("D5");
    EXPECT_EQ(Refreshes(), before + 1);
    EXPECT_EQ(Repainted().size(), grown * 2);
    EXPECT_EQ(Repainted().devicePixelRatio(), 2.0);
    ExpectUsableRoadDrawnFor(Repainted(), grown);

    window_->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->size() == QSize(913, 613); }));
    EXPECT_EQ(window_->minimumSize(), QSize(913, 613));
    EXPECT_EQ(window_->maximumSize(), QSize(913, 613));
    EXPECT_EQ(area_->size(), QSize(688, 613));
    Click("D5");
    EXPECT_EQ(test::DifferingPixels(Repainted(), Kept()), 0);
}

// Every character of the result lines and of the link counts, as a screen reader reads it,
// stands where the dense picture draws it: its rectangle (in units) holds ink of the picture's
// pixels at twice the units, and its middle is that character again; in the normal window and
// maximised, where the layout follows the grown area.
TEST_F(DenseScreen, ThePicturesCharactersStandOnTheirPixels) {
    Click("R1");
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(area_)->textInterface();
    ASSERT_NE(text, nullptr);
    const auto expectOnTheirPixels = [&](const char* state) {
        SCOPED_TRACE(state);
        const QImage picture = Repainted();
        ASSERT_EQ(picture.devicePixelRatio(), 2.0);
        const QString read = text->text(0, text->characterCount());
        const QString lines[] = {QStringLiteral("auf ABD = 2750 (86 min)"),
                                 QStringLiteral("auf ABCD = 2910 (100 min)"),
                                 QStringLiteral("4084"),
                                 QStringLiteral("1916"),
                                 QStringLiteral("1174"),
                                 QStringLiteral("2910 4826")};
        for (const QString& line : lines) {
            SCOPED_TRACE(line.toStdString());
            const int start = static_cast<int>(read.indexOf(line));
            ASSERT_GE(start, 0) << read.toStdString();
            for (int offset = start; offset < start + line.size(); ++offset) {
                if (read.at(offset) == u' ') {
                    continue;
                }
                const QRect onScreen = text->characterRect(offset);
                ASSERT_FALSE(onScreen.isEmpty()) << offset;
                EXPECT_EQ(text->offsetAtPoint(onScreen.center()), offset);
                const QRect units(area_->mapFromGlobal(onScreen.topLeft()), onScreen.size());
                int ink = 0;
                for (int y = 2 * units.top(); y < 2 * (units.bottom() + 1); ++y) {
                    for (int x = 2 * units.left(); x < 2 * (units.right() + 1); ++x) {
                        ink += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
                    }
                }
                EXPECT_GT(ink, 0) << "no ink under " << read.at(offset).toLatin1() << " at "
                                  << offset;
            }
        }
    };
    expectOnTheirPixels("688 x 613");
    window_->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->width() > 913; }));
    Click("D5");
    ASSERT_GT(area_->width(), 688);
    expectOnTheirPixels("maximised");
    window_->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window_->size() == QSize(913, 613); }));
}

}  // namespace
}  // namespace braess

int main(int argc, char** argv) {
    // One screen of 1600 x 1200 units at two pixels per unit, 96 dots per inch.
    return braess::test::RunOnScreen(argc, argv, QSize(1600, 1200), 2);
}
