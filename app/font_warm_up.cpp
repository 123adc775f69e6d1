#include "app/font_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace braess {

// FcInit loads the default configuration once for the whole process; Qt's font database asks
// for the same configuration later and gets it without reading anything again. Should reading
// fail here, Qt's own attempt reports it as it would have anyway.
FontWarmUp::FontWarmUp() : reader_([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp() {
    Finish();
}

void FontWarmUp::Finish() {
    if (reader_.joinable()) {
        reader_.join();
    }
}

}  // namespace braess
