#pragma once
// The application's title: the caption of every error box and the text of the window's task-bar
// entry.

#include <QString>

namespace braess {

// The program file's name without its folder, cut at its first full stop, its first letter
// unchanged and the rest in lower case.
//   "/usr/local/bin/braess" -> "braess", "C:\\Programme\\Braess.Exe" -> "Braess",
//   "BRAESS.tar.Exe" -> "Braess"
QString ApplicationTitle(const QString& programPath);

}  // namespace braess
