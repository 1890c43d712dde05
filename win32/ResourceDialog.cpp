#include "win32/ResourceDialog.h"

#include "win32/Win32Error.h"

#include <exception>

namespace orvane::win32 {
namespace {

struct Running {
    const ResourceDialog& Dialog;
    std::exception_ptr Error;
};

INT_PTR CALLBACK Procedure(HWND Dialog, UINT Message, WPARAM W, LPARAM L) noexcept {
    if (Message == WM_INITDIALOG)
        SetWindowLongPtrW(Dialog, DWLP_USER, L);
    auto* running = reinterpret_cast<Running*>(GetWindowLongPtrW(Dialog, DWLP_USER));
    if (running == nullptr)
        return FALSE;
    try {
        if (Message == WM_INITDIALOG) {
            running->Dialog.Start(Dialog);
            return FALSE; // the focus is set
        }
        if (Message == WM_COMMAND) {
            if (const INT_PTR result = running->Dialog.Command(Dialog, LOWORD(W)); result != 0) {
                EndDialog(Dialog, result);
                return TRUE;
            }
        }
    } catch (...) {
        running->Error = std::current_exception();
        EndDialog(Dialog, IDABORT);
        return TRUE;
    }
    return FALSE;
}

} // namespace

INT_PTR ShowResourceDialog(HWND Owner, const ResourceDialog& Dialog) {
    Running running{Dialog, nullptr};
    const INT_PTR result =
        DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(Dialog.TemplateId), Owner,
                        Procedure, reinterpret_cast<LPARAM>(&running));
    if (result == -1 || result == 0)
        RaiseLastError(Dialog.Source, Dialog.Description);
    if (running.Error)
        std::rethrow_exception(running.Error);
    return result;
}

} // namespace orvane::win32
