// Our UTF-16 text to and from QString; both hold UTF-16 code units, so nothing is converted.
#pragma once

#include "common/Text.h"

#include <QString>

#include <string_view>

namespace orvane {

inline QString ToQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

inline Text FromQString(const QString& text) {
    return text.toStdU16String();
}

} // namespace orvane
