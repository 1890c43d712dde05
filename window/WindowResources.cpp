#include "window/WindowResources.h"

#include <QFile>
#include <QString>

namespace orvane {
namespace {

// The balloon's tail, where the pointer points.
constexpr int CursorHotX = 4;
constexpr int CursorHotY = 28;

} // namespace

QIcon AppIcon() {
    QIcon icon;
    for (const char* path :
         {":/orvane/icon-16.png", ":/orvane/icon-32.png", ":/orvane/icon-48.png"})
        if (QFile::exists(QString::fromLatin1(path)))
            icon.addFile(QString::fromLatin1(path));
    return icon;
}

QPixmap BannerPicture() {
    return QPixmap(QStringLiteral(":/orvane/banner.png"));
}

QCursor BannerCursor() {
    const QPixmap picture(QStringLiteral(":/orvane/cursor-info.png"));
    if (picture.isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(picture, CursorHotX, CursorHotY);
}

} // namespace orvane
