#include "window/main_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "model/failure.h"
#include "window/picture_area.h"

namespace braess {

namespace {

constexpr int kClientWidth = 913;
constexpr int kClientHeight = 613;
constexpr int kInputPanelWidth = 225;

// A panel that fills its parent; children added to its layout fill it in turn.
QWidget* AddFillingPanel(QWidget* parent, const char* name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel);
    return panel;
}

QLabel* AddLabel(QWidget* panel, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, panel);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    label->adjustSize();
    return label;
}

// A function row's label: 16 blanks between "=" and "x", covered by the slope's edit.
QString FunctionRowText(const char* link) {
    return QStringLiteral("t(%1) =").arg(QString::fromLatin1(link)) + QString(16, u' ') +
           QStringLiteral("x +");
}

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

}  // namespace

QPoint CentredPosition(const QRect& screen, const QSize& window) {
    const int left = std::max(0, (screen.width() - window.width()) / 2);
    const int top = std::max(0, (screen.height() - window.height()) / 2);
    return screen.topLeft() + QPoint(left, top);
}

Tpformx11::Tpformx11(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pformx11"));
    setWindowTitle(QStringLiteral("Braess-Paradoxon"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    BuildControls();
    // The defaults are in place before any event is connected: setting them refreshes nothing.
    ConnectEvents();
}

void Tpformx11::BuildControls() {
    QWidget* p8 = AddFillingPanel(this, "P8");
    QWidget* p15 = AddFillingPanel(p8, "P15");
    QWidget* braessPanel = AddFillingPanel(p15, "braess");

    auto* columns = new QHBoxLayout(braessPanel);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    auto* p7 = new QWidget(braessPanel);
    p7->setObjectName(QStringLiteral("P7"));
    p7->setFixedWidth(kInputPanelWidth);
    auto* p9 = new QWidget(braessPanel);
    p9->setObjectName(QStringLiteral("P9"));
    columns->addWidget(p7);
    columns->addWidget(p9, 1);

    auto* pictureLayout = new QVBoxLayout(p9);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->setSpacing(0);
    pictureArea_ = new PictureArea(p9);
    pictureArea_->setObjectName(QStringLiteral("PB4"));
    pictureLayout->addWidget(pictureArea_);
    pictureArea_->SetRepaintHandler([this] { return PB4P(RefreshTrigger::Repaint); });

    AddLabel(p7, "L17", QStringLiteral("Straßennetz"), 16, 16);
    AddLabel(p7, "L25", kExplanation, 16, 40);

    roadUsable_ = new QRadioButton(QStringLiteral("Straße BC benutzbar"), p7);
    roadUsable_->setObjectName(QStringLiteral("R1"));
    roadUsable_->setGeometry(32, 264, 185, 17);
    roadClosed_ = new QRadioButton(QStringLiteral("Straße BC gesperrt "), p7);
    roadClosed_->setObjectName(QStringLiteral("R2"));
    roadClosed_->setGeometry(32, 284, 161, 17);
    roadClosed_->setChecked(true);

    AddLabel(p7, "L18", QStringLiteral("Zeitfunktionen in x Tausend"), 16, 320);

    struct Row {
        const char* label;
        const char* link;
        int labelTop;
        int editTop;
    };
    constexpr Row kRows[] = {
        {"L19", "AB", 352, 348}, {"L20", "AC", 376, 372}, {"L21", "BD", 400, 396},
        {"L22", "CD", 424, 420}, {"L23", "BC", 456, 452},
    };
    const PictureInputs defaults = DefaultPictureInputs();
    for (int row = 0; row < 5; ++row) {
        AddLabel(p7, kRows[row].label, FunctionRowText(kRows[row].link), 16, kRows[row].labelTop);
        for (int column = 0; column < 2; ++column) {
            const int index = 2 * row + column;
            auto* edit = new QLineEdit(defaults.coefficientTexts[index], p7);
            edit->setObjectName(QStringLiteral("ed%1").arg(index + 1));
            edit->setGeometry(column == 0 ? 68 : 152, kRows[row].editTop, 49, 22);
            coefficientEdits_[index] = edit;
        }
    }

    AddLabel(p7, "L24", QStringLiteral("Gesamtzahl der Autofahrer"), 16, 488);

    driverField_ = new QLineEdit(defaults.driverText, p7);
    driverField_->setObjectName(QStringLiteral("Rx5"));
    driverField_->setGeometry(64, 512, 73, 22);
    lastDriverText_ = DriverText();

    calculate_ = new QPushButton(QStringLiteral("Berechnung"), p7);
    calculate_->setObjectName(QStringLiteral("D5"));
    calculate_->setGeometry(24, 552, 169, 25);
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
}

QString Tpformx11::DriverText() const {
    return driverField_->text();
}

void Tpformx11::ConnectDriverChanges() {
    connect(driverField_, &QLineEdit::textChanged, this, [this] {
        const QString text = DriverText();
        if (text == lastDriverText_) {
            return;
        }
        lastDriverText_ = text;
        PB4P(RefreshTrigger::ClickOrChange);
    });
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
    QImage picture;
    QString failure;
    bool succeeded = false;
    try {
        picture = RefreshPicture(ReadInputs(), pictureArea_->size(), QLocale().decimalPoint());
        succeeded = true;
    } catch (const Failure& error) {
        failure = QString::fromUtf8(error.what());
    }

    if (succeeded) {
        failureReports_.RefreshSucceeded();
        if (trigger == RefreshTrigger::Repaint) {
            pictureArea_->KeepPicture(picture);  // the repaint under way shows it
        } else {
            pictureArea_->ShowPicture(picture);
        }
        emit refreshed();
        return true;
    }

    emit refreshed();
    if (trigger == RefreshTrigger::ClickOrChange) {
        // Outside any paint event: the box opens now. The shown picture stays.
        failureReports_.ClickOrChangeFailed(failure);
        ShowFailureBox(this, failure);
    } else if (failureReports_.RepaintFailed(failure)) {
        // Inside a paint event no box may open: it is shown once the paint is over.
        QTimer::singleShot(0, this, [this, failure] { ShowFailureBox(this, failure); });
    }
    return false;
}

void Tpformx11::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (centred_ || event->spontaneous()) {
        return;
    }
    centred_ = true;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return;
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(CentredPosition(screen->geometry(), frameGeometry().size()));
    }
}

}  // namespace braess
