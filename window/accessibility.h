#pragma once
// What a screen reader is told about the window's own widget classes, which Qt's accessibility
// cannot know by their class: the window is a frame, the driver count's edit a spin button with
// its value, its text and its steps, the picture area an image (its name and description are its
// own).

namespace braess {

// Lets Qt's accessibility use the interfaces below; the first call installs them, later calls do
// nothing. Call before any of these widgets exists.
//   Tpformx11 -> Window (a frame); SpinField's edit -> SpinBox; PictureArea -> Graphic (an image)
void InstallAccessibleInterfaces();

}  // namespace braess
