#include "commands/AppTitle.h"

#ifndef ORVANE_APP_TITLE
#define ORVANE_APP_TITLE "Orvane"
#endif

namespace orvane {

Text ApplicationTitle() {
    // The narrow literal from the build joins the UTF-16 one, so the title needs no conversion.
    return u"" ORVANE_APP_TITLE;
}

} // namespace orvane
