// Measures how long programs take from launch until their window shows what it should, and
// their peak resident memory (VmHWM) at that moment. Each program's window is expected centred
// on the screen at 913 x 613 (no window manager); the probe watches the band 195 <= y < 215,
// 225 <= x < 913 of that window (the picture area's row of towns in the Braess program) and
// waits until at least the given number of its pixels have the given colour.
//   startup_probe <runs> <program> <RRGGBB> <pixels> [<program> <RRGGBB> <pixels> ...]
// The programs take turns, run after run, after one warm-up round that is not counted. Prints
// every run, then each program's medians, then each program's medians as a multiple of the
// last program's.

#include <signal.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

const QSize kWindowSize(913, 613);
const QRect kBandInWindow(225, 195, 913 - 225, 20);
constexpr qint64 kLaunchTimeoutMs = 30000;

struct Program {
    QString path;
    QRgb colour;
    int pixels;  // at least this many pixels of the band in that colour
    std::vector<double> milliseconds;
    std::vector<double> peakKib;
};

struct Sample {
    double milliseconds;
    double peakKib;
};

QRect Band() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint window(screen.x() + std::max(0, (screen.width() - kWindowSize.width()) / 2),
                        screen.y() + std::max(0, (screen.height() - kWindowSize.height()) / 2));
    return kBandInWindow.translated(window);
}

int PixelsOfColour(QRgb colour) {
    const QRect band = Band();
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(0, band.x(), band.y(), band.width(), band.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < shown.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            count += (line[x] & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
        }
    }
    return count;
}

// The peak resident set of a running process, in KiB, from /proc/<pid>/status.
std::optional<double> PeakResidentKib(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            bool ok = false;
            const double kib = line.mid(6).trimmed().split(' ').value(0).toDouble(&ok);
            return ok ? std::optional<double>(kib) : std::nullopt;
        }
    }
    return std::nullopt;
}

void Stop(QProcess& process) {
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// Waits until the band shows nothing of the colour any more: the last program's window is gone.
bool WaitForEmptyBand(QRgb colour) {
    QElapsedTimer timer;
    timer.start();
    while (PixelsOfColour(colour) > 0) {
        if (timer.elapsed() > 5000) {
            return false;
        }
        QThread::msleep(5);
    }
    return true;
}

std::optional<Sample> Launch(const Program& program) {
    if (!WaitForEmptyBand(program.colour)) {
        std::fprintf(stderr, "the screen still shows %s's colour before its launch\n",
                     qPrintable(program.path));
        return std::nullopt;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program.path, {});
    if (!process.waitForStarted(kLaunchTimeoutMs)) {
        std::fprintf(stderr, "%s did not start\n", qPrintable(program.path));
        return std::nullopt;
    }
    std::optional<Sample> sample;
    while (timer.elapsed() < kLaunchTimeoutMs && process.state() == QProcess::Running) {
        if (PixelsOfColour(program.colour) >= program.pixels) {
            const double milliseconds = timer.nsecsElapsed() / 1e6;
            if (const std::optional<double> peak = PeakResidentKib(process.processId())) {
                sample = Sample{milliseconds, *peak};
            }
            break;
        }
        QThread::msleep(1);
    }
    if (!sample) {
        std::fprintf(stderr, "%s showed no window with %d pixels of #%06x within %lld ms\n",
                     qPrintable(program.path), program.pixels, program.colour & 0xFFFFFF,
                     kLaunchTimeoutMs);
    }
    Stop(process);
    return sample;
}

// A whole number of at least 1, written in decimal digits: "30".
bool IsCount(const QString& text) {
    bool ok = false;
    const int count = text.toInt(&ok);
    return ok && count >= 1 && !text.startsWith(QLatin1Char('+'));
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    const auto refuse = [](const QString& argument) {
        if (!argument.isNull()) {
            std::fprintf(stderr, "startup_probe: argument not understood: \"%s\"\n",
                         qPrintable(argument));
        }
        std::fprintf(stderr,
                     "usage: startup_probe <runs> <program> <RRGGBB> <pixels> "
                     "[<program> <RRGGBB> <pixels> ...]\n");
        return 2;
    };
    if (arguments.size() < 5 || (arguments.size() - 2) % 3 != 0) {
        return refuse(arguments.size() >= 2 && !IsCount(arguments[1]) ? arguments[1] : QString());
    }
    if (!IsCount(arguments[1])) {
        return refuse(arguments[1]);
    }
    const int runs = arguments[1].toInt();
    std::vector<Program> programs;
    for (int index = 2; index < arguments.size(); index += 3) {
        const QString& colour = arguments[index + 1];
        bool isColour = false;
        const QRgb rgb = colour.toUInt(&isColour, 16);
        if (colour.size() != 6 || !isColour) {
            return refuse(colour);
        }
        if (!IsCount(arguments[index + 2])) {
            return refuse(arguments[index + 2]);
        }
        programs.push_back(Program{arguments[index], rgb, arguments[index + 2].toInt(), {}, {}});
    }

    for (int run = 0; run <= runs; ++run) {
        for (Program& program : programs) {
            const std::optional<Sample> sample = Launch(program);
            if (!sample) {
                return 1;
            }
            const QString name = QFileInfo(program.path).fileName();
            if (run == 0) {
                std::printf("warm-up %-24s %8.1f ms %8.0f KiB\n", qPrintable(name),
                            sample->milliseconds, sample->peakKib);
                continue;
            }
            std::printf("run %2d  %-24s %8.1f ms %8.0f KiB\n", run, qPrintable(name),
                        sample->milliseconds, sample->peakKib);
            program.milliseconds.push_back(sample->milliseconds);
            program.peakKib.push_back(sample->peakKib);
        }
        std::fflush(stdout);
    }

    std::printf("\nMedians of %d runs:\n", runs);
    const Program& reference = programs.back();
    const double referenceMs = Median(reference.milliseconds);
    const double referenceKib = Median(reference.peakKib);
    for (const Program& program : programs) {
        const double ms = Median(program.milliseconds);
        const double kib = Median(program.peakKib);
        std::printf("  %-24s %8.1f ms (%.2f x) %8.0f KiB VmHWM (%.2f x)\n",
                    qPrintable(QFileInfo(program.path).fileName()), ms, ms / referenceMs, kib,
                    kib / referenceKib);
    }
    return 0;
}
