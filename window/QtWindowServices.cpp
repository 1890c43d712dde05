#include "window/QtWindowServices.h"

#include "window/QtDialogs.h"
#include "window/QtText.h"
#include "window/frmExportTable.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QScrollBar>
#include <QStringList>

namespace orvane {

Text QtWindowServices::InputBox(const Text& Prompt, const Text& Title, const Text& Default) {
    QInputDialog dialog(&Window);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(ToQString(Title));
    dialog.setLabelText(ToQString(Prompt));
    dialog.setTextValue(ToQString(Default));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return FromQString(dialog.textValue());
}

void QtWindowServices::OpenExportTable(const ExportTableRequest& Request) {
    frmExportTable::OpenRequested(Request);
}

void QtWindowServices::MsgBox(const Text& Prompt, std::int32_t Style,
                              const std::optional<Text>& Title) {
    ShowMessageBox(Window, Prompt, Style, Title);
}

void QtWindowServices::SetListIndex(std::int32_t Index) {
    List.SetIndex(Index);
    // The entry's start in view: after a scroll to the right a match would be an empty bar.
    if (Index >= 0)
        List.horizontalScrollBar()->setValue(List.horizontalScrollBar()->minimum());
}

void QtWindowServices::SetCaption(const Text& Caption) {
    Window.setWindowTitle(ToQString(Caption));
}

void QtWindowServices::SetClipboardText(std::string Utf8Text) {
    PutOnClipboard(std::move(Utf8Text));
}

std::optional<Text> QtWindowServices::ChooseFile(const Text& StartFolder) {
    return ChooseImageFile(Window, StartFolder);
}

} // namespace orvane
