#include "window/HeldTextMimeData.h"

#include <utility>

namespace orvane {
namespace {

QString TextPlain() {
    return QStringLiteral("text/plain");
}

} // namespace

HeldTextMimeData::HeldTextMimeData(std::string utf8Text) : Held(std::move(utf8Text)) {}

QStringList HeldTextMimeData::formats() const {
    return {TextPlain()};
}

bool HeldTextMimeData::hasFormat(const QString& mimeType) const {
    return mimeType == TextPlain();
}

// QMimeData converts the QString to the type asked for (UTF-8 bytes for a QByteArray).
QVariant HeldTextMimeData::retrieveData(const QString& mimeType, QMetaType) const {
    if (mimeType != TextPlain())
        return {};
    if (!Shown) {
        Shown = QString::fromUtf8(Held.data(), static_cast<qsizetype>(Held.size()));
        std::string().swap(Held);
    }
    return *Shown;
}

} // namespace orvane
