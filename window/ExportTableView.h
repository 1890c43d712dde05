// The export table's view: a QTableView whose cells that are cut show their whole text in a
// tooltip, as plain text.
#pragma once

#include <QTableView>

namespace orvane {

class ExportTableView final : public QTableView {
    Q_OBJECT

public:
    explicit ExportTableView(QWidget* parent);

    // Whether the cell's text is wider than the room its column leaves it.
    bool IsCut(const QModelIndex& index) const;

protected:
    bool viewportEvent(QEvent* event) override;
};

// Text as a tooltip shows it: escaped for rich text, so that nothing read from a file is taken
// for markup, and wrapped where it is long.
QString PlainTooltip(const QString& text);

} // namespace orvane
