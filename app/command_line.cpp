#include "app/command_line.h"

#include <QMap>
#include <cstdio>
#include <cstdlib>

#include "app/version.h"

namespace braess {

namespace {

// A refused command line ends with 2, as usage errors of command-line tools do.
constexpr int kRefusedExitCode = 2;

// Qt's standard options (QGuiApplication's, its X11 platform's and QApplication's), which
// QApplication takes out of the arguments itself. Qt names them nowhere before the application
// exists, and that needs the display; they are known here so that they are not refused and a
// value after one is not taken for an operand. Qt reads a value as the next argument, after "="
// only for those of kQtValueAfterEquals, and passes over any other option written that way.
const QStringList kQtOptionsWithValue =
    QStringLiteral(
        "platform platformpluginpath platformtheme plugin qwindowgeometry geometry "
        "qwindowtitle title qwindowicon icon session display name style stylesheet "
        "qmljsdebugger")
        .split(u' ');
const QStringList kQtValueAfterEquals =
    QStringLiteral("style stylesheet qmljsdebugger").split(u' ');
// Qt's two switches.
const QStringList kQtSwitches = QStringLiteral("reverse widgetcount").split(u' ');
const QStringList kHelpNames = {QStringLiteral("h"), QStringLiteral("help")};
const QStringList kVersionNames = {QStringLiteral("v"), QStringLiteral("version")};

}  // namespace

CommandLine ReadCommandLine(const QStringList& arguments) {
    QString platform;  // null while not given
    QString display;
    bool help = false;
    bool version = false;
    // The first culprit of each fault; of several faults the one listed first in
    // CommandLineFault is named.
    QMap<CommandLineFault, QString> faults;
    const auto fault = [&](CommandLineFault kind, const QString& culprit) {
        if (!faults.contains(kind)) {
            faults.insert(kind, culprit);
        }
    };
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--")) {  // the end of the options: operands follow
            if (i + 1 < arguments.size()) {
                fault(CommandLineFault::SurplusArgument, arguments[i + 1]);
            }
            break;
        }
        if (argument.size() < 2 || !argument.startsWith(u'-')) {
            fault(CommandLineFault::SurplusArgument, argument);
            continue;
        }
        // Qt's options are written with one dash and a whole word ("-platform xcb"), or two.
        // "--display=:1" -> written "--display", name "display", value ":1" after "=".
        const QString written = argument.section(u'=', 0, 0);
        const QString name = written.mid(written.startsWith(QLatin1String("--")) ? 2 : 1);
        const bool joined = written.size() < argument.size();
        if (kHelpNames.contains(name) || kVersionNames.contains(name) ||
            kQtSwitches.contains(name)) {
            if (joined) {
                fault(CommandLineFault::ValueNotAllowed, written);
            }
            help = help || kHelpNames.contains(name);
            version = version || kVersionNames.contains(name);
        } else if (!kQtOptionsWithValue.contains(name)) {
            fault(CommandLineFault::UnknownOption, argument);
        } else if (joined && !kQtValueAfterEquals.contains(name)) {
            fault(CommandLineFault::ValueAfterEquals, written);
        } else if (!joined && i + 1 == arguments.size()) {
            fault(CommandLineFault::ValueMissing, written);
        } else {
            // Qt takes the last value given, whatever it looks like, an empty one too.
            const QString value = joined ? argument.mid(written.size() + 1) : arguments[++i];
            QString* kept = name == QLatin1String("platform")  ? &platform
                            : name == QLatin1String("display") ? &display
                                                               : nullptr;
            if (kept != nullptr) {
                *kept = value.isNull() ? QStringLiteral("") : value;
            }
        }
    }
    CommandLine read;
    if (!faults.isEmpty()) {
        read.action = CommandLineAction::Refuse;
        read.fault = faults.firstKey();
        read.culprit = faults.first();
    } else if (help || version) {
        read.action = help ? CommandLineAction::ShowHelp : CommandLineAction::ShowVersion;
    } else {
        read.platform = platform;
        read.display = display;
    }
    return read;
}

CommandLine ReadCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return ReadCommandLine(arguments);
}

QString HelpText() {
    return QStringLiteral(
        "Aufruf: braess [OPTION]\n"
        "Zeigt das Braess-Paradoxon in einem Fenster: vier Orte A, B, C und D,\n"
        "verbunden durch zwei Landstraßen, zwei Autobahnen und die Straße BC, die\n"
        "offen oder gesperrt ist. Alle Fahrer fahren auf dem schnellsten Weg von\n"
        "A nach D. Das Programm berechnet, wie sie sich mit und ohne die Straße BC\n"
        "auf die Wege verteilen, zeichnet das Netz und nennt für jeden Weg die Zahl\n"
        "der Fahrer und die Fahrzeit.\n"
        "\n"
        "Optionen:\n"
        "  -h, --help     diese Hilfe zeigen und beenden\n"
        "  -v, --version  die Versionsnummer zeigen und beenden\n"
        "\n"
        "Dazu nimmt das Programm die üblichen Optionen von Qt an, etwa -platform NAME,\n"
        "-display ANZEIGE, -qwindowgeometry GEOMETRIE und -style STIL.\n");
}

QString VersionText() {
    return QStringLiteral("braess %1\n").arg(QString::fromLatin1(kProgramVersion));
}

QString RefusalText(const CommandLine& commandLine) {
    QString problem;
    switch (commandLine.fault) {
        case CommandLineFault::UnknownOption:
            problem = QStringLiteral("unbekannte Option „%1“");
            break;
        case CommandLineFault::ValueNotAllowed:
            problem = QStringLiteral("die Option „%1“ nimmt keinen Wert");
            break;
        case CommandLineFault::ValueMissing:
            problem = QStringLiteral("der Option „%1“ fehlt ihr Wert");
            break;
        case CommandLineFault::ValueAfterEquals:
            problem = QStringLiteral(
                "die Option „%1“ nimmt ihren Wert nach einem Leerzeichen, nicht nach „=“");
            break;
        case CommandLineFault::SurplusArgument:
            problem = QStringLiteral("überzähliges Argument „%1“");
            break;
        case CommandLineFault::None:
            return {};
    }
    return QStringLiteral("braess: ") + problem.arg(commandLine.culprit) +
           QStringLiteral("\n„braess --help“ liefert weitere Informationen.\n");
}

int AnswerCommandLine(const CommandLine& commandLine) {
    const bool refused = commandLine.action == CommandLineAction::Refuse;
    const QString text = commandLine.action == CommandLineAction::ShowHelp ? HelpText()
                         : commandLine.action == CommandLineAction::ShowVersion
                             ? VersionText()
                             : RefusalText(commandLine);
    std::FILE* stream = refused ? stderr : stdout;
    std::fputs(text.toUtf8().constData(), stream);
    // A help that could not be written (a full disk, a closed pipe) is no success.
    if (std::fflush(stream) != 0 || std::ferror(stream) != 0) {
        return EXIT_FAILURE;
    }
    return refused ? kRefusedExitCode : EXIT_SUCCESS;
}

}  // namespace braess
