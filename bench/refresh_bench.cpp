// What one refresh of the 688 x 613 picture costs, next to the least any refresh must do: make a
// 32-bit image of that size, fill it white and copy it to the screen. Both are measured in the
// same run, and the ratios are printed at the end:
//   refresh_bench [--benchmark_repetitions=5 ...]
// or, to count the instructions of 100 refreshes of one kind under callgrind,
//   refresh_bench --count_instructions=floor|closed|usable
// The screen is stood in for by a second image of the same size, onto which every picture is
// copied with one drawImage, as the picture area does.
//
// The parts of a refresh (the image and the copy, reading and solving, the painter and font, the
// figure, the result lines, and within them the arcs and one line of text) are measured on their
// own as well, to show where its time goes, and so are the extremes: pens wider than the picture.

#include <benchmark/benchmark.h>

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <climits>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/equilibrium.h"
#include "picture/figure_layout.h"
#include "picture/gdi_canvas.h"
#include "picture/network_figure.h"
#include "picture/result_lines.h"
#include "window/refresh.h"

namespace {

const QSize kPictureSize(688, 613);
const QString kDecimalSeparator = QStringLiteral(",");
// The towns' letters as the default palette writes them.
constexpr braess::Rgb kLetterColour{0, 0, 0};

// The stand-in for the picture area on the screen.
QImage& Screen() {
    static QImage screen(kPictureSize, QImage::Format_RGB32);
    return screen;
}

// The one copy that shows a finished picture.
void Show(const QImage& picture) {
    QPainter painter(&Screen());
    painter.drawImage(0, 0, picture);
}

braess::PictureInputs Inputs(bool roadBcUsable) {
    braess::PictureInputs inputs = braess::DefaultPictureInputs();
    inputs.roadBcUsable = roadBcUsable;
    return inputs;
}

void BM_ImageFloor(benchmark::State& state) {
    for (auto _ : state) {
        QImage image(kPictureSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        Show(image);
        benchmark::DoNotOptimize(Screen().constBits());
    }
}

void Refresh(benchmark::State& state, bool roadBcUsable) {
    const braess::PictureInputs inputs = Inputs(roadBcUsable);
    for (auto _ : state) {
        const braess::RefreshedPicture picture =
            braess::RefreshPicture(inputs, kPictureSize, kDecimalSeparator, kLetterColour);
        Show(picture.image);
        benchmark::DoNotOptimize(Screen().constBits());
    }
}

void BM_RefreshClosed(benchmark::State& state) {
    Refresh(state, false);
}

void BM_RefreshUsable(benchmark::State& state) {
    Refresh(state, true);
}

// Every refresh with another number of drivers (50 to 20000 in steps of 50, as the spin field
// steps), road BC usable: every number in the picture is new, and the links change their widths
// every thousand cars, up to 21 pixels.
void BM_RefreshNewDrivers(benchmark::State& state) {
    braess::PictureInputs inputs = Inputs(true);
    int step = 0;
    for (auto _ : state) {
        step = step % 400 + 1;
        inputs.driverText = QString::number(50 * step);
        const braess::RefreshedPicture picture =
            braess::RefreshPicture(inputs, kPictureSize, kDecimalSeparator, kLetterColour);
        Show(picture.image);
        benchmark::DoNotOptimize(Screen().constBits());
    }
}

// --- The parts of a refresh -------------------------------------------------------------------

braess::NetworkParameters DefaultParameters() {
    return braess::ReadNetworkParameters(braess::DefaultPictureInputs(), kDecimalSeparator);
}

void BM_PartReadAndSolve(benchmark::State& state) {
    for (auto _ : state) {
        const braess::NetworkParameters parameters = DefaultParameters();
        benchmark::DoNotOptimize(braess::SolveEquilibrium(parameters));
    }
}

// The two halves of the floor: a fresh white image, and the copy to the screen.
void BM_PartImage(benchmark::State& state) {
    for (auto _ : state) {
        QImage image(kPictureSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_PartCopy(benchmark::State& state) {
    QImage picture(kPictureSize, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (auto _ : state) {
        Show(picture);
        benchmark::DoNotOptimize(Screen().constBits());
    }
}

// A fresh white image with a painter on it and the picture's font measured once: what a
// refresh prepares before it draws anything.
void BM_PartImagePainterFont(benchmark::State& state) {
    for (auto _ : state) {
        QImage image(kPictureSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(braess::PictureFont(96));
        benchmark::DoNotOptimize(painter.fontMetrics().ascent());
    }
}

// Draws one part of the picture again and again on one image with the painter, font and canvas
// ready, so that only the drawing itself is measured.
template <typename Draw>
void DrawRepeatedly(benchmark::State& state, Draw draw) {
    QImage image(kPictureSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(braess::PictureFont(96));
    const braess::FigureLayout layout = braess::ComputeFigureLayout(688, 613);
    const braess::NetworkParameters parameters = DefaultParameters();
    const braess::EquilibriumResult result = braess::SolveEquilibrium(parameters);
    braess::GdiCanvas canvas = braess::CanvasOn(painter, Qt::black);
    for (auto _ : state) {
        draw(canvas, layout, parameters, result);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_PartFigure(benchmark::State& state) {
    const bool usable = state.range(0) != 0;
    DrawRepeatedly(state, [usable](braess::GdiCanvas& canvas, const braess::FigureLayout& layout,
                                   const braess::NetworkParameters&,
                                   const braess::EquilibriumResult& result) {
        braess::DrawNetworkFigure(canvas, layout, result, usable, kDecimalSeparator, kLetterColour);
    });
}

void BM_PartResultLines(benchmark::State& state) {
    const bool usable = state.range(0) != 0;
    DrawRepeatedly(state, [usable](braess::GdiCanvas& canvas, const braess::FigureLayout& layout,
                                   const braess::NetworkParameters& parameters,
                                   const braess::EquilibriumResult& result) {
        braess::DrawResultLines(canvas, layout, parameters, result, usable, kDecimalSeparator);
    });
}

// The two motorways at the default widths (4 pixels each with the road closed), as the figure
// strokes them, and one result line as the picture writes it: the costliest shapes and texts.
void BM_PartArcs(benchmark::State& state) {
    QImage image(kPictureSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    braess::GdiCanvas canvas = braess::CanvasOn(painter, Qt::black);
    braess::SetPenColor(canvas, QColor(0, 0, 255));
    braess::SetPenWidth(canvas, 4);
    for (auto _ : state) {
        braess::GdiArc(canvas, 137, 67, 412, 342, 411, 204, 137, 204);
        braess::GdiArc(canvas, 274, 67, 549, 342, 274, 204, 548, 204);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_PartTextLine(benchmark::State& state) {
    QImage image(kPictureSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(braess::PictureFont(96));
    braess::GdiCanvas canvas = braess::CanvasOn(painter, Qt::black);
    const QString line = QStringLiteral("auf ABCD = 2910 (100 min)");
    for (auto _ : state) {
        braess::GdiTextOut(canvas, 344, 508, line);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The extremes a user can type: pens far wider than the picture. Each should stay well below
// 200 ms, where a user would notice the wait.
void BM_PartWidestPenArc(benchmark::State& state) {
    QImage image(kPictureSize, QImage::Format_RGB32);
    QPainter painter(&image);
    braess::GdiCanvas canvas = braess::CanvasOn(painter, Qt::black);
    braess::SetPenColor(canvas, QColor(0, 0, 255));
    braess::SetPenWidth(canvas, INT_MAX);
    for (auto _ : state) {
        braess::GdiArc(canvas, 137, 67, 412, 342, 411, 204, 137, 204);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The figure with every one of the most drivers on one route (links 2147485 pixels wide), road
// BC closed and usable, and with loads beyond the int range (pens held at the widest int).
void BM_PartExtremeFigure(benchmark::State& state) {
    const bool usable = state.range(1) != 0;
    const braess::EquilibriumResult result =
        state.range(0) == 0
            ? braess::EquilibriumResult{2147483.647, 2147483.647, 2147483.647, 2147483.647}
            : braess::EquilibriumResult{1e300, 1e300, 0.0, 0.0};
    DrawRepeatedly(state, [usable, &result](
                              braess::GdiCanvas& canvas, const braess::FigureLayout& layout,
                              const braess::NetworkParameters&, const braess::EquilibriumResult&) {
        braess::DrawNetworkFigure(canvas, layout, result, usable, kDecimalSeparator, kLetterColour);
    });
}

BENCHMARK(BM_ImageFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshClosed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshUsable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshNewDrivers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartReadAndSolve)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartImagePainterFont)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartFigure)->ArgName("usable")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartResultLines)->ArgName("usable")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartArcs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartTextLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PartWidestPenArc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartExtremeFigure)
    ->ArgNames({"beyondInt", "usable"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

// The console report, followed by every refresh's time as a multiple of the floor's. With
// repetitions the medians are compared, else the single runs.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (median || single) {
                // Each benchmark reports in its own unit (the extreme pictures in milliseconds);
                // the ratios are taken in microseconds.
                const double toMicroseconds = 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
                times_[run.run_name.str()] = {run.GetAdjustedRealTime() * toMicroseconds,
                                              run.GetAdjustedCPUTime() * toMicroseconds};
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto floor = times_.find("BM_ImageFloor");
        if (floor == times_.end()) {
            return;
        }
        std::printf("\nTime as a multiple of BM_ImageFloor (%.1f us real, %.1f us CPU):\n",
                    floor->second.first, floor->second.second);
        // The refreshes first, then the parts.
        for (const bool refreshes : {true, false}) {
            for (const auto& [name, time] : times_) {
                if (name == floor->first || (name.rfind("BM_Refresh", 0) == 0) != refreshes) {
                    continue;
                }
                std::printf("  %-44s %6.2f x real  %6.2f x CPU\n", name.c_str(),
                            time.first / floor->second.first, time.second / floor->second.second);
            }
        }
    }

  private:
    std::map<std::string, std::pair<double, double>> times_;  // real, CPU per iteration, in us
};

// --- Counting instructions --------------------------------------------------------------------

// What a refresh of that kind does (the floor's image alone, or the picture with BC closed or
// usable), then the copy to the screen.
enum class RefreshKind { Floor, Closed, Usable };

void RefreshOnce(RefreshKind kind) {
    if (kind == RefreshKind::Floor) {
        QImage image(kPictureSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        Show(image);
        return;
    }
    Show(braess::RefreshPicture(Inputs(kind == RefreshKind::Usable), kPictureSize,
                                kDecimalSeparator, kLetterColour)
             .image);
}

// kCountedRefreshes refreshes, for callgrind to count the instructions of
// (--toggle-collect='*CountedRefreshes*'); the first refresh of the program, which loads the
// fonts, is not among them.
constexpr int kCountedRefreshes = 100;

[[gnu::noinline]] void CountedRefreshes(RefreshKind kind) {
    for (int i = 0; i < kCountedRefreshes; ++i) {
        RefreshOnce(kind);
    }
}

// "--count_instructions=usable" -> Usable; empty when the argument is not of that form.
std::optional<RefreshKind> CountedKind(const char* argument) {
    const std::string text = argument;
    const std::string prefix = "--count_instructions=";
    if (text.rfind(prefix, 0) != 0) {
        return std::nullopt;
    }
    const std::string kind = text.substr(prefix.size());
    if (kind == "floor") {
        return RefreshKind::Floor;
    }
    if (kind == "closed") {
        return RefreshKind::Closed;
    }
    if (kind == "usable") {
        return RefreshKind::Usable;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    if (argc == 2) {
        if (const std::optional<RefreshKind> kind = CountedKind(argv[1])) {
            RefreshOnce(RefreshKind::Usable);  // the fonts and glyphs loaded, as in the window
            CountedRefreshes(*kind);
            std::printf("%d refreshes counted\n", kCountedRefreshes);
            return 0;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
