#include "win32/frmViewAPIs.h"

#include "commands/WindowLayout.h"
#include "resources/ResourceIds.h"
#include "win32/ControlIds.h"
#include "win32/Dpi.h"
#include "win32/DroppedFiles.h"
#include "win32/ErrorBox.h"
#include "win32/ListMenu.h"
#include "win32/WideText.h"
#include "win32/Win32Error.h"
#include "win32/WindowClass.h"
#include "win32/WindowResources.h"

#include <commctrl.h>
#include <shellapi.h>
#include <windowsx.h>

namespace orvane::win32 {
namespace {

// A fixed single border with a caption and a close button: no resizing, no minimise or
// maximise button.
constexpr DWORD WindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD WindowExStyle = 0;

// Posted to itself: list the path that OpenPathWhenShown was given.
constexpr UINT OpenPendingPathMessage = WM_APP + 1;

// The layout at 96 DPI, in client pixels.
struct Placement {
    int Id;
    LayoutRect Rect;
};
constexpr Placement Layout[] = {
    {BannerControlId, BannerRect},
    {ListControlId, ListRect},
    {OpenControlId, OpenButtonRect},
    {FindControlId, FindButtonRect},
};

// The window's keys, wherever the focus is in the window. Ctrl+C and Ctrl+T are also on the
// list's menu.
AcceleratorHandle MakeWindowKeys() {
    ACCEL keys[] = {
        {FVIRTKEY | FCONTROL, 'C', CopyCommandId},         // Ctrl+C
        {FVIRTKEY | FCONTROL, 'T', ExportTableCommandId},  // Ctrl+T
        {FVIRTKEY | FCONTROL, 'F', FindCommandId},         // Ctrl+F
        {FVIRTKEY, VK_F3, FindNextCommandId},              // F3
        {FVIRTKEY | FSHIFT, VK_F3, FindPreviousCommandId}, // Shift+F3
        {FVIRTKEY, VK_F1, AboutCommandId},                 // F1
        {FVIRTKEY | FCONTROL, 'O', OpenFileCommandId},     // Ctrl+O
    };
    AcceleratorHandle table(CreateAcceleratorTableW(keys, ARRAYSIZE(keys)));
    if (!table)
        RaiseLastError(u"Window", u"The window's keys could not be set up");
    return table;
}

// Version 6 of the common controls registers the standard controls' classes in the current
// visual style. Without it (a program with no manifest) the controls are the classic ones,
// which work as well, so a failure here is no failure of the window.
void LoadCommonControls() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);
}

} // namespace

frmViewAPIs::frmViewAPIs(HINSTANCE Instance) : Instance(Instance) {
    LoadCommonControls();
    RegisterProgramWindowClass(Instance, Procedure, MainWindowClass,
                               u"The window's class could not be registered");
    // WM_CREATE makes the controls; the size follows once the window's DPI is known.
    const HWND created = CreateWindowExW(WindowExStyle, MainWindowClass, WideText(WindowCaption),
                                         WindowStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                         CW_USEDEFAULT, nullptr, nullptr, Instance, this);
    if (created == nullptr) {
        if (CreateError)
            std::rethrow_exception(CreateError);
        RaiseLastError(u"Window", u"The window could not be created");
    }
    const SIZE size = WindowSize(Dpi);
    SetWindowPos(Window, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

frmViewAPIs::~frmViewAPIs() {
    if (Window != nullptr)
        DestroyWindow(Window);
}

void frmViewAPIs::Show(int CmdShow) {
    ShowWindow(Window, CmdShow);
    UpdateWindow(Window);
    if (GetActiveWindow() == Window)
        SetFocus(lstAPIs);
}

void frmViewAPIs::OpenPathWhenShown(const Text& Path) {
    PendingPath = Path;
    if (!PostMessageW(Window, OpenPendingPathMessage, 0, 0))
        RaiseLastError(u"Window", u"The file named on the command line could not be listed");
}

int frmViewAPIs::RunMessageLoop() {
    if (Window == nullptr)
        return 0;
    // From here on, destroying the window posts WM_QUIT. The loop runs until it takes that
    // message: one left in the queue would end the next modal loop of this thread at once.
    EndsMessageLoop = true;
    MSG message{};
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0)
            return static_cast<int>(message.wParam);
        if (got == -1) {
            // The error box that shows this runs a loop of its own: the window's destruction
            // must not post WM_QUIT into it and close it at once.
            EndsMessageLoop = false;
            RaiseLastError(u"Window", u"The window's messages could not be read");
        }
        // The keys of the export table windows are theirs.
        if (HandleKeys(message) || (Tables && Tables->HandleKeys(message)))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool frmViewAPIs::HandleKeys(MSG& Message) {
    if (Window == nullptr)
        return false;
    // The keys go first: the dialog navigation dispatches every message of the window that it
    // handles. Only keys pressed in this window count; the dialogs that it opens have message
    // loops of their own.
    const bool key = Message.message >= WM_KEYFIRST && Message.message <= WM_KEYLAST;
    if (key && (Message.hwnd == Window || IsChild(Window, Message.hwnd)) &&
        TranslateAcceleratorW(Window, Keys.get(), &Message))
        return true;
    return IsDialogMessageW(Window, &Message) != FALSE;
}

LRESULT CALLBACK frmViewAPIs::Procedure(HWND Window, UINT Message, WPARAM W, LPARAM L) noexcept {
    return RouteToOwner(Window, Message, W, L, &frmViewAPIs::Window, &frmViewAPIs::OnMessage);
}

LRESULT frmViewAPIs::OnMessage(UINT Message, WPARAM W, LPARAM L) {
    switch (Message) {
    case WM_CREATE:
        try {
            CreateControls();
            return 0;
        } catch (...) {
            // Carried out of CreateWindowExW to the constructor, which throws it.
            CreateError = std::current_exception();
            return -1;
        }
    case WM_COMMAND:
        OnCommand(LOWORD(W), HIWORD(W));
        return 0;
    case WM_MEASUREITEM: {
        // Asked while the list is made, before it has a font: its entries' height follows
        // once the font is set (ApiListBox::FontChanged).
        auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(L);
        if (item.CtlType == ODT_LISTBOX && item.CtlID == ListControlId) {
            item.itemHeight = static_cast<UINT>(ScaleForDpi(16, Dpi == 0 ? BaseDpi : Dpi));
            return TRUE;
        }
        break;
    }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(L);
        if (item.CtlType == ODT_LISTBOX && item.CtlID == ListControlId && List) {
            List->Draw(item);
            return TRUE;
        }
        break;
    }
    case WM_CONTEXTMENU:
        // The list passes its own on; the point is -1, -1 when the keyboard asks (Shift+F10,
        // the menu key).
        if (reinterpret_cast<HWND>(W) == lstAPIs &&
            ShowListMenuAt(POINT{GET_X_LPARAM(L), GET_Y_LPARAM(L)}))
            return 0;
        break;
    case WM_DROPFILES:
        // Of several files dropped, the first is listed.
        if (const std::optional<Text> path = FirstDroppedFile(reinterpret_cast<HDROP>(W)))
            OpenPath(*path);
        return 0;
    case OpenPendingPathMessage:
        if (PendingPath) {
            const Text path = std::move(*PendingPath);
            PendingPath.reset();
            OpenPath(path);
        }
        return 0;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(W) == imgBanner && LOWORD(L) == HTCLIENT) {
            SetCursor(BannerPointer);
            return TRUE;
        }
        break;
    case WM_ACTIVATE:
        if (LOWORD(W) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (focus != nullptr && IsChild(Window, focus))
                FocusedControl = focus;
        }
        break; // activating sets the focus to the window, and WM_SETFOCUS passes it on
    case WM_SETFOCUS:
        SetFocus(FocusedControl != nullptr && IsWindow(FocusedControl) ? FocusedControl : lstAPIs);
        return 0;
    case WM_DPICHANGED: {
        ApplyDpi(HIWORD(W));
        const RECT& suggested = *reinterpret_cast<const RECT*>(L);
        SetWindowPos(Window, nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case GetDpiScaledSizeMessage:
        // The exact size at the new DPI, so that the rectangle WM_DPICHANGED suggests keeps the
        // client area at its scaled size.
        *reinterpret_cast<SIZE*>(L) = WindowSize(static_cast<UINT>(W));
        return TRUE;
    case WM_SETTINGCHANGE:
        if (W == SPI_SETNONCLIENTMETRICS)
            ApplyDpi(Dpi); // the message font changed
        break;
    case WM_DESTROY:
        // Closing the main window ends the program with every table window.
        if (Tables)
            Tables->CloseAll();
        if (EndsMessageLoop)
            PostQuitMessage(0);
        break;
    case WM_NCDESTROY: {
        const HWND closing = Window;
        SetWindowLongPtrW(closing, GWLP_USERDATA, 0);
        Window = nullptr;
        return DefWindowProcW(closing, Message, W, L);
    }
    default:
        break;
    }
    return DefWindowProcW(Window, Message, W, L);
}

void frmViewAPIs::OnCommand(int Id, int Code) {
    switch (Id) {
    case OpenControlId:
        if (Code == BN_CLICKED)
            cmdViewAPIs_Click();
        break;
    case FindControlId:
        if (Code == BN_CLICKED)
            cmdFind_Click();
        break;
    case BannerControlId:
        if (Code == STN_CLICKED)
            imgBanner_Click();
        break;
    case ListControlId:
        if (Code == LBN_DBLCLK)
            Run(&ViewAPIsCommands::ShowDetails);
        break;
    case IDOK: {
        // Enter, from the dialog navigation: neither button is a default one, so it presses the
        // button that has the focus, or shows the details of the list's selected entry.
        const HWND focus = GetFocus();
        if (focus == cmdViewAPIs)
            cmdViewAPIs_Click();
        else if (focus == cmdFind)
            cmdFind_Click();
        else if (focus == lstAPIs)
            Run(&ViewAPIsCommands::ShowDetails);
        break;
    }
    // From the window's keys (code 1); the list's menu (code 0) is below.
    case FindNextCommandId:
        Run(&ViewAPIsCommands::FindNext);
        break;
    case FindPreviousCommandId:
        Run(&ViewAPIsCommands::FindPrevious);
        break;
    case AboutCommandId:
        Run(&ViewAPIsCommands::imgBanner_Click);
        break;
    case OpenFileCommandId:
        Run(&ViewAPIsCommands::ChooseAndOpen);
        break;
    case FindCommandId:
        cmdFind_Click();
        break;
    default:
        // The list's menu, and Ctrl+C and Ctrl+T for two of its items.
        if (const ListMenuItem* item = ListMenuItemOf(Id))
            Run(item->Handler);
        break;
    }
}

bool frmViewAPIs::ShowListMenuAt(POINT Point) {
    POINT place = Point;
    if (Point.x == -1 && Point.y == -1) {
        place = KeyboardMenuPlace(lstAPIs, List->Index());
    } else {
        if (!InClientArea(lstAPIs, Point))
            return false; // on the scroll bars or the border, not on the entries
        // A right-click selects the entry under the pointer first, so that the menu is about
        // the entry the user pointed at; one below the last entry leaves the selection alone.
        if (const std::optional<std::int32_t> entry =
                EntryAt(lstAPIs, Point, List->Entries().Count()))
            List->SetIndex(*entry);
    }
    const int chosen = ShowListMenu(Window, place, List->Index() >= 0);
    if (chosen != 0)
        OnCommand(chosen, 0);
    return true;
}

HWND frmViewAPIs::MakeControl(const wchar_t* Class, const wchar_t* Caption, DWORD Style,
                              DWORD ExStyle, int Id) {
    const HWND control =
        CreateWindowExW(ExStyle, Class, Caption, WS_CHILD | WS_VISIBLE | Style, 0, 0, 0, 0, Window,
                        reinterpret_cast<HMENU>(INT_PTR(Id)), Instance, nullptr);
    if (control == nullptr)
        RaiseLastError(u"Window", u"The window's controls could not be created");
    return control;
}

void frmViewAPIs::CreateControls() {
    // Made in the tab order: the list, then Open, then Find. The banner takes no focus.
    imgBanner = MakeControl(L"Static", L"", SS_BITMAP | SS_NOTIFY, 0, BannerControlId);
    lstAPIs = MakeControl(L"ListBox", L"",
                          WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_HASSTRINGS |
                              LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT,
                          WS_EX_CLIENTEDGE, ListControlId);
    cmdViewAPIs = MakeControl(L"Button", WideText(OpenButtonCaption), WS_TABSTOP | BS_PUSHBUTTON, 0,
                              OpenControlId);
    cmdFind = MakeControl(L"Button", WideText(FindButtonCaption), WS_TABSTOP | BS_PUSHBUTTON, 0,
                          FindControlId);
    BannerPointer = BannerCursor();

    List = std::make_unique<ApiListBox>(lstAPIs);
    Tables = std::make_unique<ExportTableWindows>(Instance, Window);
    ApplyDpi(WindowDpi(Window));
    Keys = MakeWindowKeys();
    ServicesOverWin32 = std::make_unique<Win32WindowServices>(Window, *List);
    // Export Table... opens a window of its own for the listed table, or one that asks for a
    // file.
    ServicesOverWin32->ExportTableOpener = [this](const ExportTableRequest& Request) {
        if (Request.Table)
            Tables->OpenTable(Request.Path, Request.Table, Request.SelectedRow);
        else
            Tables->ChooseAndOpen();
    };
    Commands =
        std::make_unique<ViewAPIsCommands>(*ServicesOverWin32, [] { return FilePathInfo(); });
    // A file dropped anywhere on the window is listed (WM_DROPFILES).
    DragAcceptFiles(Window, TRUE);
}

void frmViewAPIs::ApplyDpi(UINT NewDpi) {
    Dpi = NewDpi;

    const LOGFONTW message = MessageFontForDpi(Dpi);
    FontHandle font(CreateFontIndirectW(&message));
    if (!font)
        RaiseLastError(u"Window", u"The window's font could not be made");
    for (const HWND control : {lstAPIs, cmdViewAPIs, cmdFind})
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    Font = std::move(font); // the old font goes once no control uses it

    BitmapHandle banner = BannerPicture(Dpi);
    const auto previous = reinterpret_cast<HBITMAP>(SendMessageW(
        imgBanner, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(banner.get())));
    // A static control may keep a copy of the picture it was given; such a copy is its
    // caller's to delete.
    if (previous != nullptr && previous != Banner.get())
        DeleteObject(previous);
    Banner = std::move(banner);

    IconHandle bigIcon = AppIcon(SystemMetricForDpi(SM_CXICON, Dpi));
    IconHandle smallIcon = AppIcon(SystemMetricForDpi(SM_CXSMICON, Dpi));
    SendMessageW(Window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon.get()));
    SendMessageW(Window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon.get()));
    BigIcon = std::move(bigIcon);
    SmallIcon = std::move(smallIcon);

    for (const Placement& place : Layout)
        SetWindowPos(GetDlgItem(Window, place.Id), nullptr, ScaleForDpi(place.Rect.Left, Dpi),
                     ScaleForDpi(place.Rect.Top, Dpi), ScaleForDpi(place.Rect.Width, Dpi),
                     ScaleForDpi(place.Rect.Height, Dpi), SWP_NOZORDER | SWP_NOACTIVATE);
    // The entries' widths change with the font.
    List->FontChanged();
    InvalidateRect(Window, nullptr, TRUE);
}

SIZE frmViewAPIs::WindowSize(UINT AtDpi) const {
    return WindowSizeForClient(
        SIZE{ScaleForDpi(ClientWidth, AtDpi), ScaleForDpi(ClientHeight, AtDpi)}, WindowStyle,
        WindowExStyle, AtDpi);
}

} // namespace orvane::win32
