#include "commands/ViewAPIsCommands.h"

#include "commands/DecimalText.h"
#include "commands/ErrorSpan.h"

namespace orvane {

const Text& AboutText() {
    static const Text text = Text(u"Copyright 2026 the Orvane developers") + u"\r\n\r\n" +
                             u"You may use this program freely and pass it on unchanged." +
                             u"\r\n" + u"It comes as it is, with no warranty of any kind." +
                             u"\r\n\r\n" + u"https://orvane.example.org";
    return text;
}

ViewAPIsCommands::ViewAPIsCommands(WindowServices& Services) : Services(Services) {
    Form_Initialize();
}

void ViewAPIsCommands::Form_Initialize() {
    DllFile.GotAPI = [this](Text& Name, Bool16& ContinueEnum) {
        DllFile_GotApi(Name, ContinueEnum);
    };
}

void ViewAPIsCommands::DllFile_GotApi(Text& Name, Bool16& ContinueEnum) {
    Services.ListAddItem(Name, EntryMark);
    ContinueEnum = TrueBool;
}

void ViewAPIsCommands::cmdViewAPIs_Click() {
    if (LastDllPath.empty()) {
        if (!PathInfo)
            PathInfo.emplace();
        LastDllPath = PathInfo->SystemDir() + u"shell32.dll";
    }
    LastDllPath = Services.InputBox(u"Enter DLL file.", u"DLL APIs", LastDllPath);
    ListLastDllPath();
}

void ViewAPIsCommands::OpenPath(const Text& Path) {
    LastDllPath = Path;
    ListLastDllPath();
}

void ViewAPIsCommands::ListLastDllPath() {
    ErrorSpan span(Services.AppTitle());
    span.Run([this] { Services.ListClear(); });
    span.Run([this] { DllFile.EnumAPIs(LastDllPath); });
    if (const std::optional<RaisedError>& error = span.LastError())
        Services.MsgBox(error->Description, BoxWarningForeground, u"API call: " + error->Source);

    Services.SetCaption(Services.AppTitle() + u" " + DecimalText(Services.ListCount()) + u" Api's");
}

void ViewAPIsCommands::cmdFind_Click() {
    LastFindText = Services.InputBox(u"Enter Find Text.", u"DLL APIs", LastFindText);

    const std::int32_t selected = Services.ListIndex();
    const std::int32_t count = Services.ListCount();
    std::int32_t found = Services.ListFind(LastFindText, selected + 1, count - 1);
    if (found < 0)
        found = Services.ListFind(LastFindText, 0, selected);
    if (found >= 0) {
        Services.SetListIndex(found);
        return;
    }
    Services.MsgBox(u"Seach text was not found!", BoxWarning, Text(u"DLL APIs"));
}

void ViewAPIsCommands::imgBanner_Click() {
    Services.MsgBox(AboutText(), BoxPlain, std::nullopt);
}

void ViewAPIsCommands::Guarded(void (ViewAPIsCommands::*Handler)()) noexcept {
    Guarded([this, Handler] { (this->*Handler)(); });
}

void ViewAPIsCommands::Guarded(const std::function<void()>& Handler) noexcept {
    ErrorSpan span(Services.AppTitle());
    span.Run(Handler);
    if (const std::optional<RaisedError>& error = span.LastError()) {
        // Showing the error can fail too; that failure has nowhere left to go.
        ErrorSpan showing(Services.AppTitle());
        showing.Run([&] { Services.MsgBox(error->Description, BoxWarning, error->Source); });
    }
}

} // namespace orvane
