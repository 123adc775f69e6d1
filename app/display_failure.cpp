#include "app/display_failure.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace braess {

namespace {

// A message as Qt gave it, with copies of its context's texts.
struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

// The state of the one DisplayFailure (a second thread may write messages meanwhile).
std::mutex heldMutex;
std::vector<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;
bool holding = false;
QString platformOption;  // as the command line gave them
QString displayOption;

const char* OrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

// Qt gives up on its platform with its one fatal message while the application starts; before
// it, in its plugin-loading category, Qt warns of a platform asked for that is not installed and
// only informs of one that is installed but found no display.
PlatformFailure FailureOf(const std::vector<HeldMessage>& messages) {
    for (const HeldMessage& message : messages) {
        if (message.type == QtWarningMsg && message.category == "qt.qpa.plugin") {
            return PlatformFailure::PluginMissing;
        }
    }
    return PlatformFailure::DisplayUnreachable;
}

// Writes a message through the handler that was in place before.
void PassOn(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
}

void PassOn(const HeldMessage& message) {
    const QMessageLogContext context(message.file.c_str(), message.line, message.function.c_str(),
                                     message.category.c_str());
    PassOn(message.type, context, message.text);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    std::unique_lock<std::mutex> lock(heldMutex);
    if (!holding) {  // a message from another thread just after the display answered
        lock.unlock();
        PassOn(type, context, message);
    } else if (type != QtFatalMsg) {
        held.push_back({type, OrEmpty(context.file), context.line, OrEmpty(context.function),
                        OrEmpty(context.category), message});
    } else {
        // Qt's one fatal message while the application starts: no platform could start. What
        // Qt wrote before about its display only repeats this line in its own words.
        const DisplayRequest request{
            platformOption, displayOption, qEnvironmentVariable("QT_QPA_PLATFORM"),
            qEnvironmentVariable("DISPLAY"), qEnvironmentVariable("WAYLAND_DISPLAY")};
        const QString line = UnreachableDisplayLine(request, FailureOf(held));
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        std::fflush(stderr);
        // Ends at once: Qt is half set up, and its abort would leave a core dump behind.
        std::_Exit(EXIT_FAILURE);
    }
}

}  // namespace

QString UnreachableDisplayLine(const DisplayRequest& request, PlatformFailure failure) {
    // -platform wins over QT_QPA_PLATFORM, and the line names the one that decided.
    const bool platformGiven = !request.platformOption.isNull();
    const QString platform = platformGiven ? request.platformOption : request.platformVariable;
    const QString platformNamed = platformGiven
                                      ? QStringLiteral("-platform %1").arg(platform)
                                      : QStringLiteral("QT_QPA_PLATFORM=%1").arg(platform);
    const QString& waylandDisplay = request.waylandDisplayVariable;
    QString reason;
    if (platform.startsWith(QLatin1String("wayland")) &&
        failure == PlatformFailure::DisplayUnreachable) {
        // Without WAYLAND_DISPLAY a Wayland client tries the compositor's usual socket.
        const QString tried =
            waylandDisplay.isEmpty() ? QStringLiteral("wayland-0") : waylandDisplay;
        reason = QStringLiteral("WAYLAND_DISPLAY=%1 antwortet nicht").arg(tried);
    } else if ((platformGiven || !platform.isEmpty()) &&
               !platform.startsWith(QLatin1String("xcb"))) {
        reason = QStringLiteral("%1 ließ sich nicht starten").arg(platformNamed);
    } else if (!request.displayOption.isNull()) {
        // Only X11's platform reads -display, in place of DISPLAY.
        reason = QStringLiteral("-display %1 antwortet nicht").arg(request.displayOption);
    } else if (!request.displayVariable.isEmpty()) {
        reason = QStringLiteral("DISPLAY=%1 antwortet nicht").arg(request.displayVariable);
    } else if (!waylandDisplay.isEmpty()) {
        reason = QStringLiteral("WAYLAND_DISPLAY=%1 antwortet nicht").arg(waylandDisplay);
    } else {
        reason = QStringLiteral("%1 ließ sich nicht starten").arg(platformNamed);
    }
    return QStringLiteral("braess: kein Bildschirm erreichbar (%1)").arg(reason);
}

DisplayFailure::DisplayFailure(const QString& platform, const QString& display) {
    const std::lock_guard<std::mutex> lock(heldMutex);
    platformOption = platform;
    displayOption = display;
    holding = true;
    previousHandler = qInstallMessageHandler(HoldMessage);
}

DisplayFailure::~DisplayFailure() {
    Reached();
}

void DisplayFailure::Reached() {
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard<std::mutex> lock(heldMutex);
        if (!holding) {
            return;
        }
        holding = false;
        qInstallMessageHandler(previousHandler);
        messages.swap(held);
    }
    for (const HeldMessage& message : messages) {
        PassOn(message);
    }
}

}  // namespace braess
