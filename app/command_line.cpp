#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/version.h"

namespace braess {

namespace {

// A refused command line ends with 2, as usage errors of command-line tools do.
constexpr int kRefusedExitCode = 2;

QCommandLineOption HelpOption() {
    return QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                              QStringLiteral("diese Hilfe zeigen und beenden"));
}

QCommandLineOption VersionOption() {
    return QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                              QStringLiteral("die Versionsnummer zeigen und beenden"));
}

// Qt's standard options: QGuiApplication's, those of its X11 platform and QApplication's.
// QApplication takes them out of the arguments itself; they are known here only so that they
// are not refused, and so that a value after one is not taken for an operand. Qt reads a value
// as the next argument; after "=" ("-style=Fusion") only for those of kQtValueAfterEquals, and it
// passes over any other option written that way as if it were not given.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"geometry", true},
    {"qwindowtitle", true},    {"title", true},
    {"qwindowicon", true},     {"icon", true},
    {"reverse", false},        {"session", true},
    {"display", true},         {"name", true},
    {"style", true},           {"stylesheet", true},
    {"widgetcount", false},    {"qmljsdebugger", true},
};
constexpr const char* kQtValueAfterEquals[] = {"style", "stylesheet", "qmljsdebugger"};

// Every option the program accepts: its own first, then Qt's, hidden from the help.
QList<QCommandLineOption> AcceptedOptions() {
    QList<QCommandLineOption> options = {HelpOption(), VersionOption()};
    for (const QtOption& qt : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.takesValue) {
            option.setValueName(QStringLiteral("wert"));
        }
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        options.append(option);
    }
    return options;
}

// "--help=ja" -> "help", "-platform" -> "platform"; an argument that is no option -> "".
QString OptionName(const QString& argument) {
    if (argument.size() < 2 || !argument.startsWith(u'-')) {
        return {};
    }
    const qsizetype dashes = argument.startsWith(QStringLiteral("--")) ? 2 : 1;
    return argument.mid(dashes).section(u'=', 0, 0);
}

// The options and operands after the program's name and before a "--".
QStringList OptionArguments(const QStringList& arguments) {
    QStringList options = arguments.mid(1);
    const qsizetype end = options.indexOf(QStringLiteral("--"));
    return end < 0 ? options : options.first(end);
}

// The accepted option of that name ("platform", "h"); nullptr for an unknown name.
const QCommandLineOption* Accepted(const QList<QCommandLineOption>& options, const QString& name) {
    const auto known = std::find_if(
        options.begin(), options.end(),
        [&](const QCommandLineOption& option) { return option.names().contains(name); });
    return known != options.end() ? &*known : nullptr;
}

// An option as the command line gives it: "-platform" "xcb" -> {"-platform", "platform", "xcb",
// false}; "--style=Fusion" -> {"--style", "style", "Fusion", true}.
struct GivenOption {
    QString written;  // up to any "="
    QString name;
    QString value;  // empty for a switch
    bool joined;    // the value came after "="
};

// The options of a command line the parser has accepted, in their order, each with its value;
// operands and values are passed over ("-qwindowtitle -platform=x" gives one option).
QList<GivenOption> GivenOptions(const QList<QCommandLineOption>& options,
                                const QStringList& arguments) {
    QList<GivenOption> given;
    const QStringList candidates = OptionArguments(arguments);
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const QString& argument = candidates[i];
        const QString name = OptionName(argument);
        if (name.isEmpty()) {
            continue;
        }
        const QCommandLineOption* known = Accepted(options, name);
        const bool takesValue = known != nullptr && !known->valueName().isEmpty();
        const qsizetype equals = argument.indexOf(u'=');
        GivenOption option{
            argument.left(equals < 0 ? argument.size() : equals), name, {}, equals >= 0};
        if (option.joined) {
            option.value = argument.mid(equals + 1);
        } else if (takesValue && i + 1 < candidates.size()) {
            option.value = candidates[++i];
        }
        given.append(option);
    }
    return given;
}

// Whether Qt takes this option's value after "=".
bool TakesValueAfterEquals(const QString& name) {
    return std::any_of(std::begin(kQtValueAfterEquals), std::end(kQtValueAfterEquals),
                       [&](const char* qt) { return name == QLatin1String(qt); });
}

// The value Qt takes for an option: the last one given; null when it is not given.
QString LastValue(const QList<GivenOption>& given, const QString& name) {
    QString value;
    for (const GivenOption& option : given) {
        if (option.name == name) {
            // An empty value is given too: Qt takes it all the same.
            value = option.value.isNull() ? QStringLiteral("") : option.value;
        }
    }
    return value;
}

// The answer to a command line, as yet without a display: {ShowHelp}, {Refuse, UnknownOption,
// "-x"}.
CommandLine Answer(CommandLineAction action, CommandLineFault fault = CommandLineFault::None,
                   const QString& culprit = {}) {
    CommandLine answer;
    answer.action = action;
    answer.fault = fault;
    answer.culprit = culprit;
    return answer;
}

// QCommandLineParser says what went wrong only in a sentence; the kind is found again here
// from the arguments, so that it can be said in the window's language.
CommandLine Refused(const QCommandLineParser& parser, const QList<QCommandLineOption>& options,
                    const QStringList& arguments) {
    CommandLine refused = Answer(CommandLineAction::Refuse, CommandLineFault::UnknownOption);
    const QStringList candidates = OptionArguments(arguments);
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString unknown = parser.unknownOptionNames().first();
        for (const QString& argument : candidates) {
            if (OptionName(argument) == unknown) {
                refused.culprit = argument;
                return refused;
            }
        }
        refused.culprit = unknown;
        return refused;
    }
    // Otherwise a value is wrong: given to a switch ("--help=ja"), or missing after the last
    // argument, an option that needs one ("-style").
    for (const QString& argument : candidates) {
        if (!argument.contains(u'=')) {
            continue;
        }
        const QCommandLineOption* known = Accepted(options, OptionName(argument));
        if (known != nullptr && known->valueName().isEmpty()) {
            refused.fault = CommandLineFault::ValueNotAllowed;
            refused.culprit = argument.section(u'=', 0, 0);
            return refused;
        }
    }
    refused.fault = CommandLineFault::ValueMissing;
    refused.culprit = candidates.isEmpty() ? QString() : candidates.last();
    return refused;
}

}  // namespace

CommandLine ReadCommandLine(const QStringList& arguments) {
    const QList<QCommandLineOption> options = AcceptedOptions();
    QCommandLineParser parser;
    // Qt's options are written with one dash and a whole word ("-platform xcb").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options);
    if (!parser.parse(arguments)) {
        return Refused(parser, options, arguments);
    }
    const QList<GivenOption> given = GivenOptions(options, arguments);
    // The parser has refused a value after "=" to a switch; one to an option that takes a value
    // stands, but Qt would pass over the option.
    for (const GivenOption& option : given) {
        if (option.joined && !TakesValueAfterEquals(option.name)) {
            return Answer(CommandLineAction::Refuse, CommandLineFault::ValueAfterEquals,
                          option.written);
        }
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Answer(CommandLineAction::Refuse, CommandLineFault::SurplusArgument,
                      parser.positionalArguments().first());
    }
    if (parser.isSet(QStringLiteral("help"))) {
        return Answer(CommandLineAction::ShowHelp);
    }
    if (parser.isSet(QStringLiteral("version"))) {
        return Answer(CommandLineAction::ShowVersion);
    }
    CommandLine start = Answer(CommandLineAction::StartWindow);
    start.platform = LastValue(given, QStringLiteral("platform"));
    start.display = LastValue(given, QStringLiteral("display"));
    return start;
}

CommandLine ReadCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return ReadCommandLine(arguments);
}

QString HelpText() {
    // The option column is as wide as the longest "-h, --help" and two spaces.
    QStringList names;
    QStringList descriptions;
    qsizetype width = 0;
    for (const QCommandLineOption& option : {HelpOption(), VersionOption()}) {
        QStringList written;
        for (const QString& name : option.names()) {
            written.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
        }
        names.append(written.join(QStringLiteral(", ")));
        descriptions.append(option.description());
        width = std::max(width, names.last().size());
    }
    QString text = QStringLiteral(
        "Aufruf: braess [OPTION]\n"
        "Zeigt das Braess-Paradoxon in einem Fenster: vier Orte A, B, C und D,\n"
        "verbunden durch zwei Landstraßen, zwei Autobahnen und die Straße BC, die\n"
        "offen oder gesperrt ist. Alle Fahrer fahren auf dem schnellsten Weg von\n"
        "A nach D. Das Programm berechnet, wie sie sich mit und ohne die Straße BC\n"
        "auf die Wege verteilen, zeichnet das Netz und nennt für jeden Weg die Zahl\n"
        "der Fahrer und die Fahrzeit.\n"
        "\n"
        "Optionen:\n");
    for (qsizetype i = 0; i < names.size(); ++i) {
        text += QStringLiteral("  ") + names[i].leftJustified(width + 2) + descriptions[i] + u'\n';
    }
    text += QStringLiteral(
        "\n"
        "Dazu nimmt das Programm die üblichen Optionen von Qt an, etwa -platform NAME,\n"
        "-display ANZEIGE, -qwindowgeometry GEOMETRIE und -style STIL.\n");
    return text;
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
