#pragma once
// The main window pformx11: the input panel P7 on the left, the picture area PB4 on the right.
// Every event that matters runs the one handler PB4P, which refreshes the picture.

#include <QString>
#include <QWidget>
#include <array>
#include <vector>

#include "window/centring.h"  // FrameCentring, where the window stands
#include "window/failure_report.h"
#include "window/refresh.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace braess {

class PictureArea;
class ResultAnnouncer;
class SpinField;

class Tpformx11 : public QWidget {
    Q_OBJECT

  public:
    // What started a refresh: a click or change is reported in a box right away; a repaint the
    // window system asked for paints its result and reports afterwards (FailureReports).
    enum class RefreshTrigger { ClickOrChange, Repaint };

    explicit Tpformx11(QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The arrow keys on the radio buttons and the push button (WalkOf); Return and Enter on the
    // push button.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildPanels();
    void BuildControls(QWidget* inputPanel);
    void ConnectEvents();
    // The driver count's text and its changes: the only places that know Rx5's kind.
    QString DriverText() const;
    void ConnectDriverChanges();

    // The controls of the input panel in tab order: R1, R2, ed1 .. ed10, Rx5, D5.
    std::vector<QWidget*> InputControls() const;
    // The window was exposed, moved or focused (WindowWatcher), or is normal again after it
    // was maximised (SizeKeeper): centres it with its frame (KeepCentredWithFrame).
    void CentreWithItsFrame();

    // The inputs of a refresh, as the controls hold them now.
    PictureInputs ReadInputs() const;
    // The one handler of every event that refreshes the picture. Returns the refresh's success.
    bool PB4P(RefreshTrigger trigger);

    std::array<QLineEdit*, 10> coefficientEdits_{};  // ed1 .. ed10
    SpinField* driverField_ = nullptr;               // Rx5
    QRadioButton* roadUsable_ = nullptr;             // R1
    QRadioButton* roadClosed_ = nullptr;             // R2
    QPushButton* calculate_ = nullptr;               // D5
    PictureArea* pictureArea_ = nullptr;             // PB4
    ResultAnnouncer* announcer_ = nullptr;           // tells screen readers of new results
    FailureReports failureReports_;
    bool centred_ = false;
    FrameCentring centredWithFrame_;
};

}  // namespace braess
