#pragma once
// A shown main window for the layout, keyboard and driver-count tests: its controls by name,
// the refreshes its picture area shows counted, what that area shows read back from the screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QScreen>
#include <QTest>
#include <memory>

#include "tests/support/paint_counter.h"
#include "window/main_window.h"

namespace braess::test {

class ShownWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        NewWindow();
    }
    void TearDown() override {
        paints_.reset();
        window_.reset();
        QLocale::setDefault(QLocale::c());
    }

    // A new window with its defaults in place of the one before.
    void NewWindow() {
        paints_.reset();
        window_.reset();
        window_ = std::make_unique<Tpformx11>();
        QWidget* area = Control(QStringLiteral("PB4"));
        ASSERT_NE(area, nullptr);
        paints_ = std::make_unique<PaintCounter>(area);
    }

    // Shows the window, makes it the active one and waits for its first picture.
    void ShowActive() {
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Refreshes() > 0; }));
    }

    template <typename T = QWidget>
    T* Control(const QString& name) {
        T* control = window_->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }

    // What the picture area shows on the screen now, read back without painting anything.
    QImage Shown() {
        QWidget* area = Control(QStringLiteral("PB4"));
        const QPoint origin = area->mapTo(window_.get(), QPoint(0, 0));
        const QImage whole = window_->screen()->grabWindow(window_->winId()).toImage();
        return whole.copy(QRect(origin, area->size())).convertToFormat(QImage::Format_RGB32);
    }

    // The refreshes the picture area has shown since the window was made: its paints. A click or
    // change that succeeds paints its picture once, a repaint refreshes as it paints; a failed
    // click or change paints nothing, and its box shows it instead.
    int Refreshes() const { return paints_->Count(); }

    std::unique_ptr<Tpformx11> window_;
    std::unique_ptr<PaintCounter> paints_;
};

}  // namespace braess::test
