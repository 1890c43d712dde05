// The file a drag brings to a window, for the windows that open a dropped file.
#pragma once

#include <QMimeData>
#include <QString>
#include <QUrl>

#include <optional>

namespace orvane {

// The first local file among what is dragged, if any.
inline std::optional<QString> FirstLocalFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls())
        return std::nullopt;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return std::nullopt;
}

} // namespace orvane
