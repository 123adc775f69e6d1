// Reading the command line: the program's options, Qt's standard options with and without their
// values (those of -platform and -display kept for the window), and each kind of refusal with
// the argument it blames.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <ostream>
#include <string>

#include "app/command_line.h"

namespace {

using braess::CommandLineAction;
using braess::CommandLineFault;

// Checks ReadCommandLine against a table in which each row holds the arguments after the program's
// name and the result expected from them. The table at the end feeds the rows to the one
// parameterised test, which adds the program's name, reads the list and compares every field, so a
// new situation needs a new row and no new test code. Rows that end in help, version or a refusal
// expect no platform and no display, even where the arguments gave one. No state is shared between
// rows.
struct CommandLineCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold letters
    // and digits without blanks or dashes; GoogleTest rejects other names when it registers the
    // tests.
    std::string name;
    QStringList arguments;  // after the program's name
    // A fault anywhere outweighs a request for help: {"--help", "--farbe"} expects Refuse. Among
    // valid options help outweighs version, even when -v stands first.
    CommandLineAction action;
    // None unless the action is Refuse. ValueNotAllowed is for options that take no value at all
    // ("-reverse=1"), ValueAfterEquals for those that take one but written apart
    // ("-platform=offscreen").
    CommandLineFault fault;
    // The blamed argument with its dashes as typed, and empty when nothing is refused. For a known
    // option the text ends before the first "=", so "-qwindowgeometry=a=b" gives
    // "-qwindowgeometry"; an unknown one is blamed whole, as in "--farbe=rot".
    QString culprit;
    // A pointer, so that a value that was not given (nullptr) stays distinct from an empty one
    // (""). "Not given" is also expected when the window will not start: {"-platform", "xcb",
    // "--help"} has nullptr here.
    const char* platform;  // the value Qt takes for -platform; nullptr: not given
    const char* display;   // the same for -display
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommandLineCase. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const CommandLineCase& c, std::ostream* out) {
    *out << c.name;
}

// Needs no members of its own: the base class supplies GetParam, and each row runs as a separate
// test with a fresh fixture.
class ReadingCommandLine : public testing::TestWithParam<CommandLineCase> {};

// Uses EXPECT throughout, so that one wrong field does not hide the others: a row that fails shows
// the action, fault, culprit and values together.
TEST_P(ReadingCommandLine, GivesTheActionAndWhatIsWrong) {
    const CommandLineCase& c = GetParam();
    // The list has the shape of argv, with the program's name first. For the row "UnknownShort" it
    // is {"braess", "-x"}, and the expected culprit is "-x", so the first entry must not be read
    // as an operand.
    const braess::CommandLine read =
        braess::ReadCommandLine(QStringList{QStringLiteral("braess")} + c.arguments);
    EXPECT_EQ(read.action, c.action);
    EXPECT_EQ(read.fault, c.fault);
    // Compared as std::string because GoogleTest prints that as readable text when the comparison
    // fails.
    EXPECT_EQ(read.culprit.toStdString(), c.culprit.toStdString());
    // Null and empty are checked apart from the text, since toStdString gives "" for both. The row
    // "EmptyPlatformIsGiven" depends on this: {"-platform", ""} must give a text that is empty but
    // not null.
    EXPECT_EQ(read.platform.isNull(), c.platform == nullptr);
    // The nullptr case is replaced by "" because comparing a std::string with a null const char*
    // is undefined behaviour.
    EXPECT_EQ(read.platform.toStdString(), c.platform == nullptr ? "" : c.platform);
    EXPECT_EQ(read.display.isNull(), c.display == nullptr);
    EXPECT_EQ(read.display.toStdString(), c.display == nullptr ? "" : c.display);
    // Derived from the two columns instead of having its own. An empty value still counts as
    // given, so "EmptyPlatformIsGiven" expects true, while "HelpAfterQtOptions" expects false
    // because its platform column is nullptr.
    EXPECT_EQ(read.NamesDisplay(), c.platform != nullptr || c.display != nullptr);
}

constexpr auto kStart = CommandLineAction::StartWindow;
constexpr auto kHelp = CommandLineAction::ShowHelp;
constexpr auto kVersion = CommandLineAction::ShowVersion;
constexpr auto kRefuse = CommandLineAction::Refuse;
constexpr auto kNone = CommandLineFault::None;
// Stands in the last two columns, platform first and then display. The compiler cannot notice the
// two being swapped, as both are const char*.
constexpr const char* kNotGiven = nullptr;

// Each row becomes a test such as
// CommandLine/ReadingCommandLine.GivesTheActionAndWhatIsWrong/Platform; the lambda at the end
// supplies the last part. Several rows guard against shortcuts in the reading. In "EqualsInAValue"
// the text "-platform=x" is the title's value, so it is neither refused nor taken as a platform,
// and the -display after it still counts. In "SeveralQtOptions" -platformtheme and
// -platformpluginpath must not pass for -platform, so names have to match whole. After "--" even
// "--help" is a surplus argument.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, ReadingCommandLine,
    testing::Values(
        CommandLineCase{"Nothing", {}, kStart, kNone, "", kNotGiven, kNotGiven},
        CommandLineCase{"LongHelp", {"--help"}, kHelp, kNone, "", kNotGiven, kNotGiven},
        CommandLineCase{"ShortHelp", {"-h"}, kHelp, kNone, "", kNotGiven, kNotGiven},
        CommandLineCase{"LongVersion", {"--version"}, kVersion, kNone, "", kNotGiven, kNotGiven},
        CommandLineCase{"ShortVersion", {"-v"}, kVersion, kNone, "", kNotGiven, kNotGiven},
        CommandLineCase{
            "HelpWinsOverVersion", {"-v", "-h"}, kHelp, kNone, "", kNotGiven, kNotGiven},
        CommandLineCase{"HelpAfterQtOptions",
                        {"-platform", "xcb", "--help"},
                        kHelp,
                        kNone,
                        "",
                        kNotGiven,
                        kNotGiven},
        // Qt's options pass with their values written apart, with one dash or two.
        CommandLineCase{
            "Platform", {"-platform", "offscreen"}, kStart, kNone, "", "offscreen", kNotGiven},
        CommandLineCase{
            "PlatformTwoDashes", {"--platform", "xcb"}, kStart, kNone, "", "xcb", kNotGiven},
        CommandLineCase{"Display", {"-display", ":1"}, kStart, kNone, "", kNotGiven, ":1"},
        CommandLineCase{
            "DisplayTwoDashes", {"--display", ":1"}, kStart, kNone, "", kNotGiven, ":1"},
        CommandLineCase{"PlatformAndDisplay",
                        {"-display", "127.0.0.1:4711", "-platform", "xcb"},
                        kStart,
                        kNone,
                        "",
                        "xcb",
                        "127.0.0.1:4711"},
        // Qt takes the last value given.
        CommandLineCase{"LastPlatformCounts",
                        {"-platform", "wayland", "--platform", "nosuch"},
                        kStart,
                        kNone,
                        "",
                        "nosuch",
                        kNotGiven},
        CommandLineCase{
            "EmptyPlatformIsGiven", {"-platform", ""}, kStart, kNone, "", "", kNotGiven},
        // After "=" Qt takes the value of -style, -stylesheet and -qmljsdebugger only.
        CommandLineCase{
            "StylesheetWithEquals", {"-stylesheet=a.qss"}, kStart, kNone, "", kNotGiven, kNotGiven},
        CommandLineCase{"StyleWithEqualsTwoDashes",
                        {"--style=Fusion"},
                        kStart,
                        kNone,
                        "",
                        kNotGiven,
                        kNotGiven},
        CommandLineCase{"QmlDebuggerWithEquals",
                        {"-qmljsdebugger=port:1"},
                        kStart,
                        kNone,
                        "",
                        kNotGiven,
                        kNotGiven},
        CommandLineCase{"EqualsInAValue",
                        {"-qwindowtitle", "-platform=x", "-display", ":1"},
                        kStart,
                        kNone,
                        "",
                        kNotGiven,
                        ":1"},
        CommandLineCase{
            "StyleWithEquals", {"-style=Fusion"}, kStart, kNone, "", kNotGiven, kNotGiven},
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
                        kNotGiven,
                        kNotGiven},
        // A value is taken whatever it looks like, even like one of the program's options.
        CommandLineCase{"ValueLooksLikeHelp",
                        {"-qwindowtitle", "--help"},
                        kStart,
                        kNone,
                        "",
                        kNotGiven,
                        kNotGiven},
        CommandLineCase{"UnknownLong",
                        {"--farbe"},
                        kRefuse,
                        CommandLineFault::UnknownOption,
                        "--farbe",
                        kNotGiven,
                        kNotGiven},
        CommandLineCase{"UnknownShort",
                        {"-x"},
                        kRefuse,
                        CommandLineFault::UnknownOption,
                        "-x",
                        kNotGiven,
                        kNotGiven},
        // One dash and several letters is one word, as Qt's options are written.
        CommandLineCase{"LettersTogether",
                        {"-hv"},
                        kRefuse,
                        CommandLineFault::UnknownOption,
                        "-hv",
                        kNotGiven,
                        kNotGiven},
        CommandLineCase{"UnknownWithValue",
                        {"--farbe=rot"},
                        kRefuse,
                        CommandLineFault::UnknownOption,
                        "--farbe=rot",
                        kNotGiven,
                        kNotGiven},
        CommandLineCase{"UnknownBesideHelp",
                        {"--help", "--farbe"},
                        kRefuse,
                        CommandLineFault::UnknownOption,
                        "--farbe",
                        kNotGiven,
                        kNotGiven},
        CommandLineCase{"FirstOfTwoUnknown",
                        {"-platform", "xcb", "--a", "--b"},
                        kRefuse,
                        CommandLineFault::UnknownOption,
                        "--a",
                        kNotGiven,
                        kNotGiven},
        CommandLineCase{"ValueToHelp",
                        {"--help=ja"},
                        kRefuse,
                        CommandLineFault::ValueNotAllowed,
                        "--help",
                        kNotGiven,
                        kNotGiven},
        CommandLineCase{"ValueToQtSwitch",
                        {"-reverse=1"},
                        kRefuse,
                        CommandLineFault::ValueNotAllowed,
                        "-reverse",
                        kNotGiven,
                        kNotGiven},
        CommandLineCase{"PlatformWithEquals",
                        {"-platform=offscreen"},
                        kRefuse,
                        CommandLineFault::ValueAfterEquals,
                        "-platform",
                        kNotGiven,
                        kNotGiven},
        CommandLineCase{"DisplayTwoDashesWithEquals",
                        {"--display=:1"},
                        kRefuse,
                        CommandLineFault::ValueAfterEquals,
                        "--display",
                        kNotGiven,
                        kNotGiven},
        CommandLineCase{"TitleWithEquals",
                        {"-qwindowtitle=X"},
                        kRefuse,
                        CommandLineFault::ValueAfterEquals,
                        "-qwindowtitle",
                        kNotGiven,
                        kNotGiven},
        CommandLineCase{"EqualsTwiceWithEquals",
                        {"-qwindowgeometry=a=b"},
                        kRefuse,
                        CommandLineFault::ValueAfterEquals,
                        "-qwindowgeometry",
                        kNotGiven,
                        kNotGiven},
        CommandLineCase{"EqualsAfterGoodOptions",
                        {"-style=Fusion", "-platform", "xcb", "-display=:1"},
                        kRefuse,
                        CommandLineFault::ValueAfterEquals,
                        "-display",
                        kNotGiven,
                        kNotGiven},
        CommandLineCase{"EqualsRefusedBesideHelp",
                        {"--help", "-platform=offscreen"},
                        kRefuse,
                        CommandLineFault::ValueAfterEquals,
                        "-platform",
                        kNotGiven,
                        kNotGiven},
        CommandLineCase{"StyleWithoutValue",
                        {"-style"},
                        kRefuse,
                        CommandLineFault::ValueMissing,
                        "-style",
                        kNotGiven,
                        kNotGiven},
        CommandLineCase{"PlatformWithoutValue",
                        {"-reverse", "-platform"},
                        kRefuse,
                        CommandLineFault::ValueMissing,
                        "-platform",
                        kNotGiven,
                        kNotGiven},
        CommandLineCase{"Operand",
                        {"karte"},
                        kRefuse,
                        CommandLineFault::SurplusArgument,
                        "karte",
                        kNotGiven,
                        kNotGiven},
        CommandLineCase{"OperandAfterQtOption",
                        {"-style", "Fusion", "karte"},
                        kRefuse,
                        CommandLineFault::SurplusArgument,
                        "karte",
                        kNotGiven,
                        kNotGiven},
        CommandLineCase{"OptionAfterEndOfOptions",
                        {"--", "--help"},
                        kRefuse,
                        CommandLineFault::SurplusArgument,
                        "--help",
                        kNotGiven,
                        kNotGiven}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

}  // namespace
