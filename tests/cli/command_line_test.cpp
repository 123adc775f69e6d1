// Reading the command line: the program's options, Qt's standard options with and without their
// values, and each kind of refusal with the argument it blames.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <ostream>
#include <string>

#include "app/command_line.h"

namespace {

using braess::CommandLineAction;
using braess::CommandLineFault;

// Runs ReadCommandLine over a table of argument lists and compares the action, the fault, the
// blamed argument and whether a display was named. Rows are plain data: the suite at the end turns
// each into its own test, and the single test body does the reading and comparing. Where the
// window is not going to start, a row expects an empty display flag, that is false, whatever
// options came before.
struct CommandLineCase {
    // Used as the suffix of the test's name, so it has to be unique and free of blanks and
    // punctuation.
    std::string name;
    QStringList arguments;  // after the program's name
    // Refusal comes before help, and help before version, regardless of their order: {"-v", "-h"}
    // expects ShowHelp, and {"--help", "--farbe"} expects Refuse.
    CommandLineAction action;
    CommandLineFault fault;
    // With several faults the first one is blamed: "--a" and "--b" together give "--a". An option
    // given a value it does not take is named without that value, so "--help=ja" gives "--help".
    QString culprit;
    // True in the rows that start the window with -platform or -display and a value. It is false
    // for {"-platform", "xcb", "--help"}, where help is shown instead, and for a -platform that
    // lacks its value.
    bool namesDisplay;
};

// Lets GoogleTest show the row's name in place of the struct's bytes; the lookup works through the
// parameter's type, so both must share a namespace.
void PrintTo(const CommandLineCase& c, std::ostream* out) {
    *out << c.name;
}

// An empty fixture is enough, as the reading depends on nothing but the row's arguments.
class ReadingCommandLine : public testing::TestWithParam<CommandLineCase> {};

// The checks do not stop at the first mismatch, which lets a wrong action be seen together with
// the fault and culprit that go with it.
TEST_P(ReadingCommandLine, GivesTheActionAndWhatIsWrong) {
    const CommandLineCase& c = GetParam();
    // The program's name goes in front because the reader expects a full argument list. The row
    // "Nothing" thus passes {"braess"} and not an empty list, and must still start the window.
    const braess::CommandLine read =
        braess::ReadCommandLine(QStringList{QStringLiteral("braess")} + c.arguments);
    EXPECT_EQ(read.action, c.action);
    EXPECT_EQ(read.fault, c.fault);
    // Converted so that a failure shows the two texts legibly. For rows without a fault this also
    // checks that no argument is blamed.
    EXPECT_EQ(read.culprit.toStdString(), c.culprit.toStdString());
    EXPECT_EQ(read.namesDisplay, c.namesDisplay);
}

// Short names for the values used in many rows; the individual faults are written out in the rows,
// where they are what the row is about.
constexpr auto kStart = CommandLineAction::StartWindow;
constexpr auto kHelp = CommandLineAction::ShowHelp;
constexpr auto kVersion = CommandLineAction::ShowVersion;
constexpr auto kRefuse = CommandLineAction::Refuse;
constexpr auto kNone = CommandLineFault::None;

// The option before an argument decides how it is read. In "ValueLooksLikeHelp" the text "--help"
// follows -qwindowtitle, is consumed as the title and the window starts; after "--" the same text
// is a surplus argument. "SeveralQtOptions" expects false for the display although it has
// -platformtheme and -platformpluginpath, so matching the beginning of a name would fail there.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, ReadingCommandLine,
    testing::Values(
        CommandLineCase{"Nothing", {}, kStart, kNone, "", false},
        CommandLineCase{"LongHelp", {"--help"}, kHelp, kNone, "", false},
        CommandLineCase{"ShortHelp", {"-h"}, kHelp, kNone, "", false},
        CommandLineCase{"LongVersion", {"--version"}, kVersion, kNone, "", false},
        CommandLineCase{"ShortVersion", {"-v"}, kVersion, kNone, "", false},
        CommandLineCase{"HelpWinsOverVersion", {"-v", "-h"}, kHelp, kNone, "", false},
        CommandLineCase{
            "HelpAfterQtOptions", {"-platform", "xcb", "--help"}, kHelp, kNone, "", false},
        // Qt's options pass with their values, written apart or after "=", with one dash or two.
        CommandLineCase{"Platform", {"-platform", "offscreen"}, kStart, kNone, "", true},
        CommandLineCase{"PlatformTwoDashes", {"--platform", "xcb"}, kStart, kNone, "", true},
        CommandLineCase{"Display", {"-display", ":1"}, kStart, kNone, "", true},
        CommandLineCase{"StyleWithEquals", {"-style=Fusion"}, kStart, kNone, "", false},
        CommandLineCase{"SeveralQtOptions",
                        {"-reverse",
                         "-qwindowgeometry",
                         "300x200+0+0",
                         "-qwindowtitle",
                         "Titel",
                         "-stylesheet",
                         "a.qss",
                         "-widgetcount",
                         "-platformtheme",
                         "gtk3",
                         "-session",
                         "s1",
                         "-name",
                         "braess",
                         "-geometry",
                         "300x200",
                         "-title",
                         "T",
                         "-icon",
                         "i.png",
                         "-qwindowicon",
                         "i.png",
                         "-plugin",
                         "evdevmouse",
                         "-platformpluginpath",
                         "/tmp",
                         "-qmljsdebugger",
                         "port:1"},
                        kStart,
                        kNone,
                        "",
                        false},
        // A value is taken whatever it looks like, even like one of the program's options.
        CommandLineCase{
            "ValueLooksLikeHelp", {"-qwindowtitle", "--help"}, kStart, kNone, "", false},
        CommandLineCase{
            "UnknownLong", {"--farbe"}, kRefuse, CommandLineFault::UnknownOption, "--farbe", false},
        CommandLineCase{
            "UnknownShort", {"-x"}, kRefuse, CommandLineFault::UnknownOption, "-x", false},
        // One dash and several letters is one word, as Qt's options are written.
        CommandLineCase{
            "LettersTogether", {"-hv"}, kRefuse, CommandLineFault::UnknownOption, "-hv", false},
        CommandLineCase{"UnknownWithValue",
                        {"--farbe=rot"},
                        kRefuse,
                        CommandLineFault::UnknownOption,
                        "--farbe=rot",
                        false},
        CommandLineCase{"UnknownBesideHelp",
                        {"--help", "--farbe"},
                        kRefuse,
                        CommandLineFault::UnknownOption,
                        "--farbe",
                        false},
        CommandLineCase{"FirstOfTwoUnknown",
                        {"-platform", "xcb", "--a", "--b"},
                        kRefuse,
                        CommandLineFault::UnknownOption,
                        "--a",
                        false},
        CommandLineCase{"ValueToHelp",
                        {"--help=ja"},
                        kRefuse,
                        CommandLineFault::ValueNotAllowed,
                        "--help",
                        false},
        CommandLineCase{"ValueToQtSwitch",
                        {"-reverse=1"},
                        kRefuse,
                        CommandLineFault::ValueNotAllowed,
                        "-reverse",
                        false},
        CommandLineCase{"StyleWithoutValue",
                        {"-style"},
                        kRefuse,
                        CommandLineFault::ValueMissing,
                        "-style",
                        false},
        CommandLineCase{"PlatformWithoutValue",
                        {"-reverse", "-platform"},
                        kRefuse,
                        CommandLineFault::ValueMissing,
                        "-platform",
                        false},
        CommandLineCase{
            "Operand", {"karte"}, kRefuse, CommandLineFault::SurplusArgument, "karte", false},
        CommandLineCase{"OperandAfterQtOption",
                        {"-style", "Fusion", "karte"},
                        kRefuse,
                        CommandLineFault::SurplusArgument,
                        "karte",
                        false},
        CommandLineCase{"OptionAfterEndOfOptions",
                        {"--", "--help"},
                        kRefuse,
                        CommandLineFault::SurplusArgument,
                        "--help",
                        false}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

}  // namespace
