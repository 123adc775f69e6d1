#pragma once
// Reading the desktop's font configuration (every configuration file, every font cache) is the
// largest single cost of starting the program, and the window cannot be built without it. A
// FontWarmUp reads it on a second thread while the application connects to the display, so that
// the window finds it ready.

#include <thread>

namespace braess {

class FontWarmUp {
  public:
    FontWarmUp();  // starts reading at once
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // Waits until the configuration has been read; the application's own reads then find it.
    void Finish();

  private:
    std::thread reader_;
};

}  // namespace braess
