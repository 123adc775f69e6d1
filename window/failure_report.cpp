#include "window/failure_report.h"

#include <QApplication>
#include <QMessageBox>

namespace braess {

QString FailureBoxText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') {
        return message + u'.';
    }
    return message;
}

void ShowFailureBox(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), FailureBoxText(message),
                    QMessageBox::Ok, parent);
    // The message quotes what the user typed: shown as typed, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool FailureReports::RepaintFailed(const QString& message) {
    if (lastReported_ == message) {
        return false;
    }
    lastReported_ = message;
    return true;
}

}  // namespace braess
