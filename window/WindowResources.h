// The window's pictures, from the program's Qt resources. A picture that is missing gives an
// empty one (and the banner's pointer the ordinary arrow), never a failure.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace orvane {

QIcon AppIcon();
QPixmap BannerPicture();
QCursor BannerCursor();

} // namespace orvane
