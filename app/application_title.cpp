#include "app/application_title.h"

#include <algorithm>

namespace braess {

QString ApplicationTitle(const QString& programPath) {
    // Both separators count as folder separators, as on the system the program came from.
    const qsizetype folderEnd =
        std::max(programPath.lastIndexOf(u'/'), programPath.lastIndexOf(u'\\'));
    QString name = programPath.mid(folderEnd + 1);
    const qsizetype stop = name.indexOf(u'.');
    if (stop >= 0) {
        name.truncate(stop);
    }
    if (name.isEmpty()) {
        return name;
    }
    // The first letter may take two UTF-16 units.
    const qsizetype first = name.front().isHighSurrogate() ? 2 : 1;
    return name.left(first) + name.mid(first).toLower();
}

}  // namespace braess
