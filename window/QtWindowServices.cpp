#include "window/QtWindowServices.h"

#include "window/QtDialogs.h"
#include "window/QtText.h"
#include "window/UnescapingTextEdit.h"
#include "window/frmExportTable.h"

#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {

Text QtWindowServices::InputBox(const Text& Prompt, const Text& Title, const Text& Default) {
    QInputDialog dialog(&Window);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(ToQString(Title));
    dialog.setLabelText(ToQString(Prompt));
    dialog.setTextValue(ToQString(Default));
    // Wide enough to show the whole default (a long path), up to the screen's width.
    const QScreen* screen = Window.screen();
    const int limit = screen != nullptr ? screen->availableGeometry().width() : 0;
    // The field's hint holds 17 x-widths of text beside its frame and margins, and the dialog's
    // its own margins beside the field: the text's width takes the place of those 17.
    const QFontMetrics metrics(dialog.font());
    const int wanted = metrics.horizontalAdvance(dialog.textValue()) + dialog.sizeHint().width() -
                       17 * metrics.horizontalAdvance(QLatin1Char('x')) + 2;
    if (wanted > dialog.sizeHint().width())
        dialog.resize(limit > 0 ? std::min(wanted, limit) : wanted, dialog.sizeHint().height());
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

void QtWindowServices::DetailsBox(const Text& Details, const Text& Title) {
    QDialog box(&Window);
    box.setObjectName(QStringLiteral("DetailsBox"));
    box.setWindowTitle(ToQString(Title));
    auto* text = new UnescapingTextEdit(&box);
    text->setObjectName(QStringLiteral("txtDetails"));
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A name has no spaces to break at: it breaks anywhere rather than widening the box.
    text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QString lines = ToQString(Details).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text->setPlainText(lines);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(text);
    layout->addWidget(buttons);

    // As wide as its widest line and as high as its lines, within the monitor's work area.
    const QScreen* screen = Window.screen();
    const QRect work = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QFontMetrics metrics(text->font());
    int widest = 0;
    const QStringList split = lines.split(u'\n');
    for (const QString& line : split)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QSize frame = box.sizeHint() - text->sizeHint();
    // The window manager's frame, as the main window has it, comes on top.
    const QSize decoration = Window.frameGeometry().size() - Window.size();
    const QSize room = work.size() - decoration;
    const int width = std::clamp(widest + frame.width() + 40, 320, room.width());
    const int height = std::min(int(split.size() + 2) * metrics.lineSpacing() + frame.height() + 40,
                                room.height());
    box.resize(width, height);
    // Over the window, moved into the work area where it would cross its edges.
    const QPoint centre = Window.frameGeometry().center();
    box.move(std::clamp(centre.x() - width / 2, work.left(),
                        work.right() + 1 - width - decoration.width()),
             std::clamp(centre.y() - height / 2, work.top(),
                        work.bottom() + 1 - height - decoration.height()));
    box.exec();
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
