// The size a label takes for its text: its widest line, the blanks that end a line included,
// and one line of 14 pixels per line in the window font.

#include "window/text_size.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <algorithm>

#include "window/classic_look.h"

namespace braess {
namespace {

TEST(TextSize, TakesTheWidestLineWithItsBlanksAndALineHeightPerLine) {
    for (const QFont& font : {WindowFont(), BoldWindowFont()}) {
        SCOPED_TRACE(font.bold() ? "bold" : "regular");
        // The advances of single characters; whole pixels, so a line's width is their sum.
        const QFontMetrics metrics(font);
        const int x = metrics.horizontalAdvance(QStringLiteral("x"));
        const int blank = metrics.horizontalAdvance(QStringLiteral(" "));
        ASSERT_GT(x, 0);
        ASSERT_GT(blank, 0);
        const struct {
            const char* name;
            QString text;
            QSize size;
        } cases[] = {
            {"one letter", QStringLiteral("x"), QSize(x, 14)},
            {"two blanks at the end count", QStringLiteral("x  "), QSize(x + 2 * blank, 14)},
            {"the widest line first", QStringLiteral("xxx\nx"), QSize(3 * x, 28)},
            {"the widest line last", QStringLiteral("x\nxxx"), QSize(3 * x, 28)},
            {"a line of blanks the widest", QStringLiteral("x\n    "),
             QSize(std::max(x, 4 * blank), 28)},
            {"a line break at the end starts an empty line", QStringLiteral("x\n"), QSize(x, 28)},
            {"no text is one empty line", QString(), QSize(0, 14)},
            {"three lines", QStringLiteral("x\nx\nx"), QSize(x, 42)},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(TextSize(font, c.text), c.size);
        }
    }
}

}  // namespace
}  // namespace braess
