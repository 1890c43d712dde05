#include "window/UnescapingTextEdit.h"

#include "common/Escaping.h"
#include "window/QtText.h"

#include <QMimeData>

#include <memory>

namespace orvane {

UnescapingTextEdit::UnescapingTextEdit(QWidget* parent) : QPlainTextEdit(parent) {}

QMimeData* UnescapingTextEdit::createMimeDataFromSelection() const {
    // The selection as plain text, its paragraphs joined by line feeds; only plain text goes
    // on, as a rich form would carry the escaped text.
    const std::unique_ptr<QMimeData> shown(QPlainTextEdit::createMimeDataFromSelection());
    auto* data = new QMimeData;
    data->setText(ToQString(Unescaped(FromQString(shown ? shown->text() : QString()))));
    return data;
}

} // namespace orvane
