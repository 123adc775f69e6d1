// Pixels kept as runs: what is recorded from a drawing, when it is refused, when ink may be written
// straight into an image, and where the written runs land.

#include <gtest/gtest.h>

#include <QPainter>
#include <QPixmap>
#include <functional>
#include <string>
#include <vector>

#include "figure_images.h"
#include "picture/ink_runs.h"

namespace braess {

// Drawings are reduced to black horizontal runs, and those runs are then put into images; both
// halves are checked here against small tables worked out by hand. A painted callback yields
// either its runs or a refusal, and a cache in front of that step decides when the callback is run
// at all. Writing has two stages: a painter is first examined for a target, and only with that
// target are runs written, shifted and cut to the image. The printer for runs stands outside the
// unnamed namespace because argument-dependent lookup would not find it there for a type declared
// outside.
void PrintTo(const InkRun& run, std::ostream* os) {
    *os << "{x " << run.x << ", y " << run.y << ", length " << run.length << "}";
}

namespace {

using test::WhiteImage;

// Covers -1000 to 1999 both ways, so no edge of an area in the table coincides with an edge of
// these bounds. With it, ink touching the border of an area counts as possibly cut off.
const QRect kWide(-1000, -1000, 3000, 3000);  // bounds far beyond every area below

// A refusal and an empty drawing are different results: the first is no value at all, the second a
// value without runs. In refused cases the expected runs stay empty and are not compared.
struct RecordCase {
    std::string name;
    QRect area;
    QRect bounds;
    std::function<void(QPainter&)> paint;
    bool kept;
    InkRuns expected;  // when kept
};

// Without a printer googletest would show a parameter of this type as raw bytes in its failure
// messages.
void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordInkTest : public testing::TestWithParam<RecordCase> {};

TEST_P(RecordInkTest, KeepsTheBlackRunsOrRefuses) {
    const RecordCase& c = GetParam();
    const std::optional<InkRuns> runs = RecordInk(c.area, c.bounds, c.paint);
    // Has to be an assertion that ends the test: when a kept case comes back without a value, the
    // dereference below must not be reached.
    ASSERT_EQ(runs.has_value(), c.kept);
    if (c.kept) {
        EXPECT_EQ(*runs, c.expected);
    }
}

// Runs are listed from the top row down and from left to right, one per row and stretch. In the
// last case the rectangle starts at column -5, is 30 wide and begins in row 4; the 10 x 5 area
// leaves columns 0 to 9 of row 4, hence {0, 4, 10}. It touches three edges of the area, which is
// accepted only because the bounds are the same rectangle.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordInkTest,
    testing::Values(
        RecordCase{"Rectangle",
                   QRect(0, 0, 10, 5),
                   kWide,
                   [](QPainter& p) { p.fillRect(2, 1, 3, 2, Qt::black); },
                   true,
                   {{2, 1, 3}, {2, 2, 3}}},
        // The area's own coordinates are the drawing's: nothing is shifted to the origin.
        RecordCase{"AreaAwayFromTheOrigin",
                   QRect(100, 50, 10, 5),
                   kWide,
                   [](QPainter& p) { p.fillRect(102, 51, 3, 1, Qt::black); },
                   true,
                   {{102, 51, 3}}},
        RecordCase{"TwoRunsInOneRow",
                   QRect(0, 0, 10, 3),
                   kWide,
                   [](QPainter& p) {
                       // Fills columns 1 and 2, and the next call columns 5 to 8. The untouched
                       // columns 3 and 4 must split the row into two runs.
                       p.fillRect(1, 1, 2, 1, Qt::black);
                       p.fillRect(5, 1, 4, 1, Qt::black);
                   },
                   true,
                   {{1, 1, 2}, {5, 1, 4}}},
        RecordCase{"NothingDrawn", QRect(0, 0, 10, 5), kWide, [](QPainter&) {}, true, {}},
        RecordCase{"EmptyArea",
                   QRect(0, 0, 0, 5),
                   kWide,
                   [](QPainter& p) { p.fillRect(0, 0, 9, 9, Qt::black); },
                   true,
                   {}},
        RecordCase{"GreyIsRefused",
                   QRect(0, 0, 10, 5),
                   kWide,
                   [](QPainter& p) { p.fillRect(2, 1, 3, 2, Qt::gray); },
                   false,
                   {}},
        RecordCase{"SmoothedLineIsRefused",
                   QRect(0, 0, 20, 20),
                   kWide,
                   [](QPainter& p) {
                       // Smoothing gives partly covered pixels shades between black and the
                       // background, and a run has no place for a shade, only for position and
                       // length.
                       p.setRenderHint(QPainter::Antialiasing, true);
                       p.drawLine(QPointF(2.3, 3.1), QPointF(17.6, 11.2));
                   },
                   false,
                   {}},
        // Ink on an edge of the area may go on beyond it, unless the bounds end there too.
        RecordCase{"InkOnAnOpenLeftEdgeIsRefused",
                   QRect(0, 0, 10, 5),
                   kWide,
                   [](QPainter& p) { p.fillRect(0, 2, 3, 1, Qt::black); },
                   false,
                   {}},
        RecordCase{"InkOnAnOpenBottomEdgeIsRefused",
                   QRect(0, 0, 10, 5),
                   kWide,
                   [](QPainter& p) { p.fillRect(4, 4, 1, 1, Qt::black); },
                   false,
                   {}},
        RecordCase{"InkOnTheEdgeOfTheBoundsIsKept",
                   QRect(0, 0, 10, 5),
                   QRect(0, 0, 10, 5),
                   [](QPainter& p) { p.fillRect(-5, 4, 30, 9, Qt::black); },
                   true,
                   {{0, 4, 10}}}),
    [](const testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

// A drawing is recorded the second time it is made, once, and what was recorded is kept, also
// when it could not be recorded.
TEST(InkOnSecondSightTest, RecordsOnceOnTheSecondSight) {
    // A failed recording has to be remembered like a successful one; otherwise a drawing that
    // cannot be recorded would be tried again at every later sight.
    for (const bool recordable : {true, false}) {
        SCOPED_TRACE(recordable ? "recordable" : "not recordable");
        // The returned pointer is null both on the first sight and after a failed recording, so
        // only this counter tells whether the callback ran.
        int recordings = 0;
        const auto record = [&]() -> std::optional<InkRuns> {
            ++recordings;
            return recordable ? std::optional<InkRuns>(InkRuns{{1, 2, 3}}) : std::nullopt;
        };
        KeptInk kept;
        EXPECT_EQ(InkOnSecondSight(kept, record), nullptr);
        EXPECT_EQ(recordings, 0);
        // The second sight makes the recording and the third must reuse it, so the count is 1 both
        // times.
        for (const char* sight : {"second", "third"}) {
            SCOPED_TRACE(sight);
            const InkRuns* runs = InkOnSecondSight(kept, record);
            EXPECT_EQ(recordings, 1);
            if (recordable) {
                ASSERT_NE(runs, nullptr);
                EXPECT_EQ(*runs, (InkRuns{{1, 2, 3}}));
            } else {
                EXPECT_EQ(runs, nullptr);
            }
        }
    }
}

// The check is a function rather than plain data because the cases differ in the paint device
// itself, not just in the painter's settings.
struct WritableCase {
    std::string name;
    // Paints the check on a painter set up as the case says; returns whether InkTargetOf finds a
    // target.
    std::function<bool()> check;
    bool expected;
};

void PrintTo(const WritableCase& c, std::ostream* os) {
    *os << c.name;
}

// Whether InkTargetOf finds a target for a painter on a fresh image of that format, set up by
// prepare.
bool WritableOn(QImage::Format format, const std::function<void(QPainter&)>& prepare,
                QColor colour = Qt::red) {
    QImage image(20, 20, format);
    // A new QImage has uninitialised pixels.
    image.fill(Qt::white);
    // Declared after the image so that it is destroyed first; a QPainter must not outlive the
    // device it paints on.
    QPainter painter(&image);
    prepare(painter);
    // Only the yes or no leaves this function, since the image ends with it.
    return InkTargetOf(painter, colour).has_value();
}

class InkTargetOfTest : public testing::TestWithParam<WritableCase> {};

TEST_P(InkTargetOfTest, AllowsOnlyPlainOpaqueWritesIntoAnImage) {
    EXPECT_EQ(GetParam().check(), GetParam().expected);
}

// Leaves the painter at Qt's defaults: no transformation, no clip, full opacity and source-over
// composition.
const auto kAsIs = [](QPainter&) {};

// The refused cases each depart from the accepted 32-bit set-up in one respect, so a failing name
// points at the condition concerned.
INSTANTIATE_TEST_SUITE_P(
    Table, InkTargetOfTest,
    testing::Values(
        WritableCase{"Rgb32", [] { return WritableOn(QImage::Format_RGB32, kAsIs); }, true},
        WritableCase{"Argb32Premultiplied",
                     [] { return WritableOn(QImage::Format_ARGB32_Premultiplied, kAsIs); }, true},
        WritableCase{"SixteenBits", [] { return WritableOn(QImage::Format_RGB16, kAsIs); }, false},
        WritableCase{"ShiftedByWholePixels",
                     [] {
                         // A shift by whole pixels still maps each pixel onto exactly one other,
                         // so runs keep their lengths and only their positions change.
                         return WritableOn(QImage::Format_RGB32,
                                           [](QPainter& p) { p.translate(3, -4); });
                     },
                     true},
        WritableCase{"ShiftedByHalfAPixel",
                     [] {
                         return WritableOn(QImage::Format_RGB32,
                                           [](QPainter& p) { p.translate(0.5, 0); });
                     },
                     false},
        // Its rectangle in the painter's coordinates would not fit an int.
        WritableCase{"ShiftedFarBeyondTheImage",
                     [] {
                         // In the painter's coordinates the image would begin at column
                         // -3000000000, below the smallest 32-bit int, -2147483648.
                         return WritableOn(QImage::Format_RGB32,
                                           [](QPainter& p) { p.translate(3e9, 0); });
                     },
                     false},
        WritableCase{
            "Scaled",
            [] { return WritableOn(QImage::Format_RGB32, [](QPainter& p) { p.scale(2, 2); }); },
            false},
        WritableCase{"Clipped",
                     [] {
                         // This clip equals the whole 20 x 20 image and would cut nothing away,
                         // yet it is refused: having a clip is enough.
                         return WritableOn(QImage::Format_RGB32,
                                           [](QPainter& p) { p.setClipRect(0, 0, 20, 20); });
                     },
                     false},
        WritableCase{
            "HalfOpaquePainter",
            [] { return WritableOn(QImage::Format_RGB32, [](QPainter& p) { p.setOpacity(0.5); }); },
            false},
        WritableCase{"OtherComposition",
                     [] {
                         return WritableOn(QImage::Format_RGB32, [](QPainter& p) {
                             // The result of this mode depends on the pixels already there, so
                             // simply storing the colour would give a different picture.
                             p.setCompositionMode(QPainter::CompositionMode_Xor);
                         });
                     },
                     false},
        WritableCase{"TranslucentColour",
                     [] { return WritableOn(QImage::Format_RGB32, kAsIs, QColor(255, 0, 0, 128)); },
                     false},
        WritableCase{"HighDensityImage",
                     [] {
                         QImage image = WhiteImage(40, 40);
                         // One unit of the painter now spans two pixels each way, so a run of
                         // length 3 would have to cover 6 pixels in two rows.
                         image.setDevicePixelRatio(2);
                         QPainter painter(&image);
                         return InkTargetOf(painter, Qt::red).has_value();
                     },
                     false},
        WritableCase{"Pixmap",
                     [] {
                         // QPixmap needs a running QGuiApplication, which the test program must
                         // have created before this case.
                         QPixmap pixmap(20, 20);
                         QPainter painter(&pixmap);
                         return InkTargetOf(painter, Qt::red).has_value();
                     },
                     false}),
    [](const testing::TestParamInfo<WritableCase>& info) { return info.param.name; });

// The image as rows of '#' (the colour) and '.' (anything else).
std::vector<std::string> Rows(const QImage& image, QColor colour) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            row += image.pixelColor(x, y).rgb() == colour.rgb() ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// Both displacements add up: a run at (x, y) lands at (x, y) + shift + offset. The cases "Offset"
// and "PainterShifted" therefore expect the same picture.
struct WriteCase {
    std::string name;
    QPoint shift;  // of the painter
    QPoint offset;
    std::vector<std::string> expected;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteInkTest : public testing::TestWithParam<WriteCase> {};

// A 2-pixel run at (1, 0), a 3-pixel run at (0, 1) and a lone pixel at (4, 2), written onto a
// 6 x 4 image.
TEST_P(WriteInkTest, WritesTheShiftedRunsInsideTheImage) {
    const WriteCase& c = GetParam();
    const InkRuns runs = {{1, 0, 2}, {0, 1, 3}, {4, 2, 1}};
    QImage image = WhiteImage(6, 4);
    {
        QPainter painter(&image);
        // Must come before the target is taken: WriteInk is not given the painter, so the shift
        // can reach it only through the target.
        painter.translate(c.shift);
        const std::optional<InkTarget> target = InkTargetOf(painter, Qt::blue);
        ASSERT_TRUE(target.has_value());
        WriteInk(*target, runs, c.offset, Qt::blue);
    }
    // Read after the block above has ended the painter.
    EXPECT_EQ(Rows(image, Qt::blue), c.expected);
}

// With offset (-2, -1) the run at (1, 0) falls into row -1 and vanishes, the one at (0, 1) would
// cover columns -2 to 0 of row 0 and keeps only column 0, and the lone pixel moves to (2, 1). With
// (4, 2) the first run keeps column 5 of row 2, the second columns 4 and 5 of row 3, and the pixel
// at (8, 4) is outside.
INSTANTIATE_TEST_SUITE_P(
    Table, WriteInkTest,
    testing::Values(
        WriteCase{"InPlace", {0, 0}, {0, 0}, {".##...", "###...", "....#.", "......"}},
        WriteCase{"Offset", {0, 0}, {1, 1}, {"......", "..##..", ".###..", ".....#"}},
        WriteCase{"PainterShifted", {1, 1}, {0, 0}, {"......", "..##..", ".###..", ".....#"}},
        WriteCase{"CutAtTheLeftAndTop", {0, 0}, {-2, -1}, {"#.....", "..#...", "......", "......"}},
        WriteCase{
            "CutAtTheRightAndBottom", {0, 0}, {4, 2}, {"......", "......", ".....#", "....##"}},
        WriteCase{"AllOutside", {0, 0}, {-100, 50}, {"......", "......", "......", "......"}}),
    [](const testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

}  // namespace
}  // namespace braess
