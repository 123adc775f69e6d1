// Typing a long text into an edit: the processor time of typing N characters, one key at a time
// with the edit repainting after each, into ed1 of the program's window and into a bare
// QLineEdit in an empty window of the same size, each measured in steps of a thousand
// characters, and their ratio. Typing runs no refresh.
//   braess_typing_bench [characters, 8000 by default]
// Runs on whatever platform Qt is given (offscreen, or xcb on an X screen).

#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "app/application_title.h"
#include "window/main_window.h"

namespace {

double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The processor seconds of every thousand characters typed into the edit, cumulated.
std::vector<double> Type(QLineEdit* edit, int characters) {
    edit->setFocus();
    edit->selectAll();
    QApplication::processEvents();
    std::vector<double> cumulated;
    const double start = ProcessorSeconds();
    for (int typed = 1; typed <= characters; ++typed) {
        QTest::keyClick(edit, static_cast<char>('0' + typed % 10));
        // As between two keys of a typist: the edit repaints.
        QApplication::processEvents();
        if (typed % 1000 == 0 || typed == characters) {
            cumulated.push_back(ProcessorSeconds() - start);
        }
    }
    if (edit->text().size() != characters) {
        std::fprintf(stderr, "typed %d characters, the edit holds %lld\n", characters,
                     static_cast<long long>(edit->text().size()));
    }
    return cumulated;
}

void Print(const char* what, const std::vector<double>& seconds) {
    std::printf("%-22s", what);
    for (const double s : seconds) {
        std::printf(" %7.3f", s);
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(braess::ApplicationTitle(QApplication::applicationFilePath()));
    // Qt has taken its own options out of the arguments; what is left may be the count alone.
    const QStringList arguments = QApplication::arguments();
    int characters = 8000;
    QString unknown;
    if (arguments.size() >= 2) {
        bool isCount = false;
        characters = arguments[1].toInt(&isCount);
        if (!isCount || characters < 1) {
            unknown = arguments[1];
        } else if (arguments.size() > 2) {
            unknown = arguments[2];
        }
    }
    if (!unknown.isNull()) {
        std::fprintf(stderr,
                     "braess_typing_bench: argument not understood: \"%s\"\n"
                     "usage: braess_typing_bench [characters: a whole number of at least 1, "
                     "8000 by default]\n",
                     qPrintable(unknown));
        return 2;
    }

    std::vector<double> program;
    {
        braess::Tpformx11 window;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            return 1;
        }
        window.activateWindow();
        program = Type(window.findChild<QLineEdit*>(QStringLiteral("ed1")), characters);
    }
    std::vector<double> bare;
    {
        QWidget window;
        window.setFixedSize(913, 613);
        auto* edit = new QLineEdit(&window);
        edit->setGeometry(10, 10, 121, 21);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            return 1;
        }
        window.activateWindow();
        bare = Type(edit, characters);
    }
    std::printf("processor seconds after each thousand characters typed:\n");
    Print("ed1 of the program", program);
    Print("a bare QLineEdit", bare);
    std::printf("ratio: %.2f\n", program.back() / bare.back());
    return 0;
}
