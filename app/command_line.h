#pragma once
// The command line, read before the application exists: the program's own options -h/--help and
// -v/--version, which answer without a display, and Qt's standard options (-platform, -display,
// -style, ...), which are accepted here and left in place for QApplication to take. Qt takes an
// option's value as the next argument ("-platform xcb"); after "=" only for -style, -stylesheet
// and -qmljsdebugger, so any other option written with "=" is refused rather than lost.

#include <QString>
#include <QStringList>

namespace braess {

enum class CommandLineAction { StartWindow, ShowHelp, ShowVersion, Refuse };

// What is wrong with a refused command line; of several faults the first listed here is named.
enum class CommandLineFault {
    None,
    UnknownOption,
    ValueNotAllowed,
    ValueMissing,
    ValueAfterEquals,  // "-platform=xcb": Qt would ignore the option
    SurplusArgument
};

struct CommandLine {
    CommandLineAction action = CommandLineAction::StartWindow;
    CommandLineFault fault = CommandLineFault::None;
    QString culprit;  // the argument at fault as typed; a switch given a value: the switch
    // The values of -platform and -display for a window to start, the last one given as Qt takes
    // it; null when the option is not given.
    QString platform;
    QString display;

    // -platform or -display tells Qt where the window goes.
    bool NamesDisplay() const { return !platform.isNull() || !display.isNull(); }
};

// Reads the arguments, the program's name first. Help wins over version.
//   {"braess"} -> StartWindow;  {"braess", "--version"} -> ShowVersion
//   {"braess", "-platform", "offscreen"} -> StartWindow, NamesDisplay, platform "offscreen"
//   {"braess", "--display", ":1"} -> StartWindow, NamesDisplay, display ":1"
//   {"braess", "-style=Fusion"} -> StartWindow
//   {"braess", "--farbe"} -> Refuse, UnknownOption, culprit "--farbe"
//   {"braess", "--help=ja"} -> Refuse, ValueNotAllowed, culprit "--help"
//   {"braess", "-style"} -> Refuse, ValueMissing, culprit "-style"
//   {"braess", "-platform=offscreen"} -> Refuse, ValueAfterEquals, culprit "-platform"
//   {"braess", "karte"} -> Refuse, SurplusArgument, culprit "karte"
CommandLine ReadCommandLine(const QStringList& arguments);
// The same for main's arguments, before QApplication takes its own out of them.
CommandLine ReadCommandLine(int argc, char* argv[]);

// The help: usage line, what the program shows, its options, a word on Qt's options.
//   starts "Aufruf: braess [OPTION]\n"
QString HelpText();

// "braess 1.0.0\n": the version CMake's project() gives.
QString VersionText();

// Two lines for a refused command line: what is wrong, and where to find help.
//   UnknownOption "--farbe" ->
//   "braess: unbekannte Option „--farbe“\n„braess --help“ liefert weitere Informationen.\n"
//   ValueAfterEquals "-platform" -> "braess: die Option „-platform“ nimmt ihren Wert nach einem
//   Leerzeichen, nicht nach „=“\n„braess --help“ liefert weitere Informationen.\n"
QString RefusalText(const CommandLine& commandLine);

// Prints the answer to a command line that does not start the window and returns the exit code:
// help and version on standard output and 0, a refusal on standard error and 2.
int AnswerCommandLine(const CommandLine& commandLine);

}  // namespace braess
