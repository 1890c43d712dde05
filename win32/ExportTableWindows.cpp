#include "win32/ExportTableWindows.h"

#include <algorithm>

namespace orvane::win32 {

void ExportTableWindows::Open(const std::function<bool(ExportTableCommands&)>& Fill) {
    auto window = std::make_unique<frmExportTable>(Instance, Opener);
    bool opened = false;
    window->Commands().Guarded([&] { opened = Fill(window->Commands()); });
    if (!opened)
        return;
    window->Show();
    Windows.push_back(std::move(window));
}

void ExportTableWindows::OpenTable(const Text& Path, std::shared_ptr<const ExportTable> Table,
                                   std::optional<std::size_t> SelectedRow) {
    Open([&](ExportTableCommands& Commands) {
        return Commands.OpenTable(Path, std::move(Table), SelectedRow);
    });
}

void ExportTableWindows::OpenPath(const Text& Path) {
    Open([&](ExportTableCommands& Commands) { return Commands.OpenPath(Path); });
}

void ExportTableWindows::ChooseAndOpen() {
    Open([](ExportTableCommands& Commands) { return Commands.ChooseAndOpen(); });
}

void ExportTableWindows::CloseAll() {
    for (const std::unique_ptr<frmExportTable>& window : Windows)
        if (window->Handle() != nullptr)
            DestroyWindow(window->Handle());
}

void ExportTableWindows::ForgetClosed() {
    std::erase_if(Windows, [](const std::unique_ptr<frmExportTable>& window) {
        return window->Handle() == nullptr;
    });
}

bool ExportTableWindows::HandleKeys(MSG& Message) {
    ForgetClosed();
    return std::any_of(
        Windows.begin(), Windows.end(),
        [&](const std::unique_ptr<frmExportTable>& window) { return window->HandleKeys(Message); });
}

std::vector<frmExportTable*> ExportTableWindows::OpenWindows() const {
    std::vector<frmExportTable*> open;
    for (const std::unique_ptr<frmExportTable>& window : Windows)
        if (window->Handle() != nullptr)
            open.push_back(window.get());
    return open;
}

} // namespace orvane::win32
