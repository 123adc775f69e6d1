#pragma once
// What a screen reader is told about the window's own widget classes and its edits, which Qt's
// accessibility cannot know by their class or answers wrongly: the window is a frame; the edits
// read their text whole (one run of attributes) and answer every question about words, lines
// and characters at once; the driver count's edit is a spin button with its value, its text and
// its steps, and the field around it a plain container; the picture area an image whose
// description is its result lines and whose text is every text it shows, in reading order,
// each character where it is drawn, each link count's run of attributes naming its link
// ("link:AB"); the result announcer a notification.

struct QMetaObject;

namespace braess {

// Lets Qt's accessibility use the interfaces below, the widgets of class `frame` (the main
// window's) reading as a frame; the first call installs them, later calls do nothing. Call
// before any of these widgets exists.
//   Tpformx11 (as `frame`) -> Window (a frame); a QLineEdit -> EditableText; SpinField's edit ->
//   SpinBox; SpinField -> Client, a filler (no name, no focus); PictureArea -> Graphic with
//   text; ResultAnnouncer -> Notification
void InstallAccessibleInterfaces(const QMetaObject& frame);

}  // namespace braess
