#pragma once
// The picture's inputs a checker is told on its command line: the window's defaults with the
// changes from argument first on, "ed1=30" setting ed1's text and "usable" checking R1. An unknown
// change ends the checker with status 2. Example: wm_check ... ed5=20 usable.

#include <QString>
#include <cstdio>
#include <cstdlib>

#include "window/refresh.h"

namespace braess::test {

inline PictureInputs InputsFrom(int argc, char** argv, int first) {
    PictureInputs inputs = DefaultPictureInputs();
    for (int i = first; i < argc; ++i) {
        const QString change = QString::fromLocal8Bit(argv[i]);
        if (change == QLatin1String("usable")) {
            inputs.roadBcUsable = true;
            continue;
        }
        const qsizetype equals = change.indexOf(u'=');
        const int edit = change.mid(2, equals - 2).toInt();
        if (!change.startsWith(QLatin1String("ed")) || equals < 0 || edit < 1 || edit > 10) {
            std::fprintf(stderr, "unknown change %s\n", argv[i]);
            std::exit(2);
        }
        inputs.coefficientTexts[edit - 1] = change.mid(equals + 1);
    }
    return inputs;
}

}  // namespace braess::test
