// A read-only text field whose text is escaped (common/Escaping.h): what it shows is the escaped
// form, and what a copy of its selection puts on the clipboard is the real text, so that a name
// copied from it is the name itself.
#pragma once

#include <QPlainTextEdit>

namespace orvane {

class UnescapingTextEdit final : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit UnescapingTextEdit(QWidget* parent = nullptr);

protected:
    // Ctrl+C, the context menu's Copy and dragging all take their data from here.
    QMimeData* createMimeDataFromSelection() const override;
};

} // namespace orvane
