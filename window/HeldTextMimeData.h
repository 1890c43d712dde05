// Clipboard data that holds a UTF-8 text as it was made and hands it out as "text/plain" only
// when someone pastes it: a table of many megabytes is not converted at the copy command, and
// only once at the first paste.
#pragma once

#include <QMimeData>
#include <QString>

#include <optional>
#include <string>

namespace orvane {

class HeldTextMimeData final : public QMimeData {
    Q_OBJECT

public:
    explicit HeldTextMimeData(std::string utf8Text);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    // The text until the first paste makes its QString, which then serves every later one.
    mutable std::string Held;
    mutable std::optional<QString> Shown;
};

} // namespace orvane
