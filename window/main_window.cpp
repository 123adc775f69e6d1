#include "window/main_window.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>
#include <optional>

#include "model/failure.h"
#include "window/accessibility.h"
#include "window/classic_look.h"
#include "window/focus_walk.h"
#include "window/input_reading.h"
#include "window/key_kinds.h"
#include "window/picture_area.h"
#include "window/radio_click_area.h"
#include "window/result_announcer.h"
#include "window/size_keeper.h"
#include "window/spin_field.h"
#include "window/text_size.h"
#include "window/window_watcher.h"

namespace braess {

namespace {

constexpr int kClientWidth = 913;
constexpr int kClientHeight = 613;
constexpr int kInputPanelWidth = 225;

const QColor kWhite(255, 255, 255);
const QColor kInputPanelColour(240, 240, 240);
const QColor kNavy(0, 0, 128);

// Gives the widget its own colour for the role; its children inherit it.
void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette;
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// A panel paints its whole area in its own colour before its children paint on it.
QWidget* NewPanel(QWidget* parent, const char* name, const QColor& colour) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    SetColour(panel, QPalette::Window, colour);
    panel->setAutoFillBackground(true);
    return panel;
}

QBoxLayout* WithoutMargins(QBoxLayout* layout) {
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// A panel that fills its parent.
QWidget* AddFillingPanel(QWidget* parent, const char* name, const QColor& colour) {
    QWidget* panel = NewPanel(parent, name, colour);
    WithoutMargins(new QVBoxLayout(parent))->addWidget(panel);
    return panel;
}

// A label painted on the panel, as large as its text in its font (TextSize).
QLabel* AddLabel(QWidget* panel, const char* name, const QString& text, int left, int top,
                 const QFont& font) {
    auto* label = new QLabel(panel);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    label->setGeometry(QRect(QPoint(left, top), TextSize(font, text)));
    return label;
}

// A function row's label: 16 blanks between "=" and "x", covered by the slope's edit.
//   "AB" -> "t(AB) =                x +"
QString FunctionRowText(const QString& link) {
    return QStringLiteral("t(%1) =").arg(link) + QString(16, u' ') + QStringLiteral("x +");
}

// The explanation, line by line with the blanks that end its lines.
const QString kExplanation = QStringLiteral(
    "Vier Städte A, B, C und D sind \n"
    "miteinander verbunden.\n"
    "Von A nach C und von B nach D \n"
    "verläuft eine Autobahn.\n"
    "Die Städte A und B sowie C \n"
    "und D verbindet eine \n"
    "Landstraße.\n"
    "Die Autos fahren von A nach D, \n"
    "wobei jeder Fahrer die \n"
    "kürzeste Fahrtzeit wählt.\n"
    " \n"
    "Wird zusätzlich eine Straße \n"
    "zwischen B und C gebaut, \n"
    "kann sich die Fahrzeit für alle \n"
    "erhöhen.");

// The five function rows: the BC row stands 8 pixels below the even 24-pixel spacing.
struct FunctionRow {
    const char* label;
    const char* link;
    int labelTop;  // the edits stand 4 pixels higher, so the text sits in their middle
};
constexpr FunctionRow kFunctionRows[] = {
    {"L19", "AB", 352}, {"L20", "AC", 376}, {"L21", "BD", 400},
    {"L22", "CD", 424}, {"L23", "BC", 456},
};
constexpr int kSlopeLeft = 68;
constexpr int kConstantLeft = 152;

}  // namespace

Tpformx11::Tpformx11(QWidget* parent) : QWidget(parent) {
    InstallAccessibleInterfaces(staticMetaObject);
    setObjectName(QStringLiteral("pformx11"));
    setWindowTitle(QStringLiteral("Braess-Paradoxon"));
    // The task bar names the program by the application title ("braess"), not by the caption.
    setWindowIconText(QCoreApplication::applicationName());
    // A single border with the system menu, minimise and close: no sizing, no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Fixed while normal; opened maximised, the window fills the screen and only P9 grows.
    connect(new SizeKeeper(this, QSize(kClientWidth, kClientHeight), kInputPanelWidth),
            &SizeKeeper::normalAgain, this, &Tpformx11::CentreWithItsFrame);
    // The window's own colour, the system's button face, is hidden behind its panels.
    SetColour(this, QPalette::Window, QApplication::palette().color(QPalette::Button));
    setFont(WindowFont());
    // Each edit lays out its text in the application's font while it is made, before it takes
    // the window's; with the window's font standing in for those moments, Qt need not find and
    // load the desktop's font before anything is shown in it. Qt's own boxes and menus are in
    // the desktop's font again as soon as the window is built.
    const QFont desktopFont = QGuiApplication::font();
    QGuiApplication::setFont(WindowFont());
    BuildPanels();
    QGuiApplication::setFont(desktopFont);
    ApplyClassicStyle(this);
    // A click anywhere in a radio button's rectangle checks it.
    ClickableAllOver(roadUsable_);
    ClickableAllOver(roadClosed_);
    // The defaults are in place before any event is connected: setting them refreshes nothing.
    ConnectEvents();
    // F1 does nothing: the window names a help context but no help file goes with it.
}

void Tpformx11::BuildPanels() {
    QWidget* p8 = AddFillingPanel(this, "P8", kWhite);
    QWidget* p15 = AddFillingPanel(p8, "P15", kWhite);
    QWidget* braessPanel = AddFillingPanel(p15, "braess", kWhite);

    // P7 docked left at its width, P9 filling the rest; in a maximised window only P9 grows.
    QWidget* p7 = NewPanel(braessPanel, "P7", kInputPanelColour);
    p7->setFixedWidth(kInputPanelWidth);
    // The labels and the radio buttons' texts stand on the panel's fixed grey: they take the
    // desktop's window-text colour only where it can be read there. The edits, the spin field
    // and the button paint their own faces and texts in the desktop's colours.
    QPalette inputColours = p7->palette();
    inputColours.setColor(QPalette::WindowText, TextColourOn(kInputPanelColour));
    p7->setPalette(inputColours);
    QWidget* p9 = NewPanel(braessPanel, "P9", kWhite);
    auto* columns = WithoutMargins(new QHBoxLayout(braessPanel));
    columns->addWidget(p7);
    columns->addWidget(p9, 1);

    pictureArea_ = new PictureArea(p9);
    pictureArea_->setObjectName(QStringLiteral("PB4"));
    WithoutMargins(new QVBoxLayout(p9))->addWidget(pictureArea_);
    pictureArea_->SetRepaintHandler([this] { return PB4P(RefreshTrigger::Repaint); });
    // Beside the picture, after it in reading order; it has no pixels.
    announcer_ = new ResultAnnouncer(p9);

    BuildControls(p7);
}

void Tpformx11::BuildControls(QWidget* p7) {
    // In reading order, so that each edit stands on top of the label of its row.
    QLabel* heading = AddLabel(p7, "L17", QStringLiteral("Straßennetz"), 16, 16, BoldWindowFont());
    SetColour(heading, QPalette::WindowText, kNavy);
    AddLabel(p7, "L25", kExplanation, 16, 40, WindowFont());

    // One parent and auto-exclusive: checking one unchecks the other.
    roadUsable_ = new QRadioButton(QStringLiteral("Straße BC benutzbar"), p7);
    roadUsable_->setObjectName(QStringLiteral("R1"));
    roadUsable_->setGeometry(32, 264, 185, 17);
    roadUsable_->setAccessibleName(QStringLiteral("Straße BC benutzbar"));
    roadClosed_ = new QRadioButton(QStringLiteral("Straße BC gesperrt "), p7);
    roadClosed_->setObjectName(QStringLiteral("R2"));
    roadClosed_->setGeometry(32, 284, 161, 17);
    roadClosed_->setAccessibleName(QStringLiteral("Straße BC gesperrt"));
    roadClosed_->setChecked(true);

    AddLabel(p7, "L18", QStringLiteral("Zeitfunktionen in x Tausend"), 16, 320, BoldWindowFont());

    const PictureInputs defaults = DefaultPictureInputs();
    for (int row = 0; row < 5; ++row) {
        const FunctionRow& function = kFunctionRows[row];
        const QString link = QString::fromLatin1(function.link);
        AddLabel(p7, function.label, FunctionRowText(link), 16, function.labelTop, WindowFont());
        for (int column = 0; column < 2; ++column) {
            const int index = 2 * row + column;
            auto* edit = new QLineEdit(defaults.coefficientTexts[index], p7);
            edit->setObjectName(QStringLiteral("ed%1").arg(index + 1));
            edit->setGeometry(column == 0 ? kSlopeLeft : kConstantLeft, function.labelTop - 4, 49,
                              22);
            // A free text field, as long as what is typed or pasted: Qt's usual cap of 32767
            // characters would cut a longer number's text and read another number.
            edit->setMaxLength(std::numeric_limits<int>::max());
            // Read out as the row and the part of the function it holds: "t(AB): Steigung".
            edit->setAccessibleName(QStringLiteral("t(%1): %2")
                                        .arg(link, column == 0 ? QStringLiteral("Steigung")
                                                               : QStringLiteral("Konstante")));
            coefficientEdits_[index] = edit;
        }
    }

    AddLabel(p7, "L24", QStringLiteral("Gesamtzahl der Autofahrer"), 16, 488, BoldWindowFont());

    driverField_ = new SpinField(p7);
    driverField_->setObjectName(QStringLiteral("Rx5"));
    driverField_->setRange(kFewestDrivers, kMostDrivers);
    driverField_->setSingleStep(kDriverStep);
    driverField_->setText(defaults.driverText);
    driverField_->setGeometry(64, 512, 73, 22);
    driverField_->setAccessibleName(QStringLiteral("Gesamtzahl der Autofahrer"));
    driverField_->lineEdit()->setAccessibleName(QStringLiteral("Gesamtzahl der Autofahrer"));

    calculate_ = new QPushButton(QStringLiteral("Berechnung"), p7);
    calculate_->setObjectName(QStringLiteral("D5"));
    calculate_->setGeometry(24, 552, 169, 25);

    // Tab and Shift+Tab follow this chain. The toolkit keeps only the checked one of two
    // auto-exclusive radio buttons a tab stop, and moves that with the check.
    const std::vector<QWidget*> controls = InputControls();
    for (size_t i = 1; i < controls.size(); ++i) {
        QWidget::setTabOrder(controls[i - 1], controls[i]);
    }
    // The checked radio button is where the focus is when the window first becomes active.
    roadClosed_->setFocus(Qt::OtherFocusReason);
}

std::vector<QWidget*> Tpformx11::InputControls() const {
    std::vector<QWidget*> controls = {roadUsable_, roadClosed_};
    controls.insert(controls.end(), coefficientEdits_.begin(), coefficientEdits_.end());
    controls.push_back(driverField_);
    controls.push_back(calculate_);
    return controls;
}

void Tpformx11::ConnectEvents() {
    connect(calculate_, &QPushButton::clicked, this,
            [this] { PB4P(RefreshTrigger::ClickOrChange); });
    // Only the button that becomes checked refreshes; clicking the checked one changes nothing.
    for (QRadioButton* button : {roadUsable_, roadClosed_}) {
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked) {
                PB4P(RefreshTrigger::ClickOrChange);
            }
        });
    }
    ConnectDriverChanges();
    // Typing in ed1 .. ed10 runs nothing: their texts are read by the next refresh.

    // The arrow keys on the radio buttons and the push button move the focus (eventFilter).
    for (QWidget* button : std::initializer_list<QWidget*>{roadUsable_, roadClosed_, calculate_}) {
        button->installEventFilter(this);
    }
}

QString Tpformx11::DriverText() const {
    return driverField_->text();
}

void Tpformx11::ConnectDriverChanges() {
    // The field's changed(), not its edit's textChanged(): a paste it refuses changes the edit's
    // text for a moment, and that is no change of the field.
    connect(driverField_, &SpinField::changed, this,
            [this] { PB4P(RefreshTrigger::ClickOrChange); });
}

bool Tpformx11::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Walk walk = WalkOf(*key);
        if (walk != Walk::None && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->hasFocus()) {
            QWidget* reached = WalkFocus(InputControls(), this, walk == Walk::Forward);
            // Reaching the unchecked radio button checks it, which refreshes.
            if (auto* radio = qobject_cast<QRadioButton*>(reached); radio && !radio->isChecked()) {
                radio->setChecked(true);
            }
            return true;
        }
        // Return and Enter click the focused push button, as Space does; a held key clicks once.
        // (QPushButton's autoDefault would click on Ctrl+Return and on each repeat of a held
        // key too, and draw the button with a default frame.)
        if (IsPlainKey(*key) && IsEnterKey(*key) && watched == calculate_ &&
            calculate_->hasFocus()) {
            if (!key->isAutoRepeat()) {
                calculate_->click();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

PictureInputs Tpformx11::ReadInputs() const {
    PictureInputs inputs;
    for (int index = 0; index < 10; ++index) {
        inputs.coefficientTexts[index] = coefficientEdits_[index]->text();
    }
    inputs.driverText = DriverText();
    inputs.roadBcUsable = roadUsable_->isChecked();
    return inputs;
}

bool Tpformx11::PB4P(RefreshTrigger trigger) {
    RefreshedPicture picture;
    std::optional<Failure> failure;
    try {
        // Drawn at the screen's pixel density, laid out in the area's own pixels.
        picture = RefreshPicture(ReadInputs(), pictureArea_->size(), QLocale().decimalPoint(),
                                 PictureLetterColour(), pictureArea_->devicePixelRatioF());
    } catch (const Failure& error) {
        failure = error;
    }

    if (!failure) {
        failureReports_.RefreshSucceeded();
        if (trigger == RefreshTrigger::Repaint) {
            pictureArea_->HandOverPicture(picture);  // the repaint under way shows it
        } else {
            pictureArea_->ShowPicture(picture);
        }
        announcer_->ResultsShown(ResultLinesText(picture));
        return true;
    }

    if (trigger == RefreshTrigger::Repaint) {
        announcer_->ResultsShown(QString());  // the repaint under way shows no result
    }
    if (trigger == RefreshTrigger::ClickOrChange) {
        // Outside any paint event: the box opens now. The shown picture stays.
        failureReports_.ClickOrChangeFailed(FailureText(*failure));
        ShowFailureBox(this, *failure);
    } else if (failureReports_.RepaintFailed(FailureText(*failure))) {
        // Inside a paint event no box may open: it is shown once the paint is over.
        QTimer::singleShot(0, this, [this, failed = *failure] { ShowFailureBox(this, failed); });
    }
    return false;
}

void Tpformx11::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ThemeChange) {
        // Qt reads the desktop's font again on a theme change only for an application whose
        // font was never set, and the window set it while it was built: the boxes follow the
        // desktop's font here.
        QGuiApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    }
}

void Tpformx11::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (centred_ || event->spontaneous()) {
        return;
    }
    centred_ = true;
    // The frame's size is known only once the window manager has framed the window: at an
    // exposure, a move or the focus.
    connect(WindowWatcher::Of(this), &WindowWatcher::framingEvent, this,
            &Tpformx11::CentreWithItsFrame);
    CentreOnScreen(this);
}

void Tpformx11::CentreWithItsFrame() {
    KeepCentredWithFrame(this, centredWithFrame_);
}

}  // namespace braess
