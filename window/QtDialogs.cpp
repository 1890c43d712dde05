#include "window/QtDialogs.h"

#include "commands/AppTitle.h"
#include "commands/WindowLayout.h"
#include "commands/WindowServices.h"
#include "window/HeldTextMimeData.h"
#include "window/QtText.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>

namespace orvane {

void ShowMessageBox(QWidget& Window, const Text& Prompt, std::int32_t Style,
                    const std::optional<Text>& Title) {
    const bool warning = (Style & BoxWarning) == BoxWarning;
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::NoIcon,
                    ToQString(Title ? *Title : ApplicationTitle()), QString(), QMessageBox::Ok,
                    &Window);
    // Descriptions can quote file contents and paths: never read them as rich text. Lines are
    // joined by CR LF; a label breaks lines at LF alone.
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQString(Prompt).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The style asks only that the box become the foreground window, not that it stay on top.
    if ((Style & BoxForeground) != 0) {
        box.show();
        box.raise();
        box.activateWindow();
    }
    box.exec();
}

void PutOnClipboard(std::string Utf8Text) {
    // The clipboard owns the data and takes it over from the one it held.
    QGuiApplication::clipboard()->setMimeData(new HeldTextMimeData(std::move(Utf8Text)));
}

namespace {

// "Images (*.dll *.DLL ...);;All files (*)": Qt's filters tell names apart by case where the
// file system does.
QString OpenDialogFilter() {
    QStringList patterns;
    for (const ImageExtension& extension : ImageExtensions) {
        const QString name = ToQString(extension.Name);
        patterns << QStringLiteral("*.") + name;
        if (extension.AlsoInCapitals)
            patterns << QStringLiteral("*.") + name.toUpper();
    }
    return ToQString(ImageFilterName) + QStringLiteral(" (") + patterns.join(u' ') +
           QStringLiteral(");;") + ToQString(AllFilesFilterName) + QStringLiteral(" (*)");
}

} // namespace

std::optional<Text> ChooseImageFile(QWidget& Window, const Text& StartFolder) {
    const QString chosen = QFileDialog::getOpenFileName(&Window, ToQString(OpenDialogTitle),
                                                        ToQString(StartFolder), OpenDialogFilter());
    if (chosen.isEmpty())
        return std::nullopt;
    return FromQString(chosen);
}

std::optional<Text> ChooseFolder(QWidget& Window, const Text& Title, const Text& StartFolder) {
    const QString chosen =
        QFileDialog::getExistingDirectory(&Window, ToQString(Title), ToQString(StartFolder));
    if (chosen.isEmpty())
        return std::nullopt;
    return FromQString(chosen);
}

} // namespace orvane
