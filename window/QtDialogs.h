// The dialogs and the clipboard over Qt, for every window's services: the message box, the
// Open dialog and a text put on the clipboard.
#pragma once

#include "common/Text.h"

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>

namespace orvane {

// A modal message box over Window with the styles of commands/WindowServices.h; without a title
// it bears the application title. The text is plain, never rich text.
void ShowMessageBox(QWidget& Window, const Text& Prompt, std::int32_t Style,
                    const std::optional<Text>& Title);

// The system's dialog for opening an image, starting in StartFolder: the chosen path, or nothing
// when the user cancels.
std::optional<Text> ChooseImageFile(QWidget& Window, const Text& StartFolder);

// The system's dialog for choosing a folder, starting in StartFolder: the chosen folder, or
// nothing when the user cancels.
std::optional<Text> ChooseFolder(QWidget& Window, const Text& Title, const Text& StartFolder);

// Puts a UTF-8 text on the clipboard in place of what it held.
void PutOnClipboard(std::string Utf8Text);

} // namespace orvane
