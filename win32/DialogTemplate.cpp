#include "win32/DialogTemplate.h"

namespace orvane::win32 {

DialogTemplate::DialogTemplate(DWORD Style, short X, short Y, short Width, short Height,
                               std::u16string_view Title, const DialogFont& Font) {
    Put(1);      // dlgVer
    Put(0xFFFF); // signature: the extended form
    PutDword(0); // helpID
    PutDword(0); // exStyle
    PutDword(Style | DS_SETFONT);
    CountAt = Words.size();
    Put(0); // cDlgItems, counted as controls are added
    for (const short value : {X, Y, Width, Height})
        Put(static_cast<std::uint16_t>(value));
    Put(0); // no menu
    Put(0); // the standard dialog class
    PutText(Title);
    Put(Font.PointSize);
    Put(Font.Weight);
    Put(static_cast<std::uint16_t>((Font.Italic ? 1 : 0) | (Font.CharSet << 8)));
    PutText(Font.FaceName);
}

void DialogTemplate::AddControl(DialogControlClass Class, DWORD Style, short X, short Y,
                                short Width, short Height, int Id, std::u16string_view Text) {
    AlignToDword();
    PutDword(0); // helpID
    PutDword(0); // exStyle
    PutDword(Style | WS_CHILD | WS_VISIBLE);
    for (const short value : {X, Y, Width, Height})
        Put(static_cast<std::uint16_t>(value));
    PutDword(static_cast<std::uint32_t>(Id));
    Put(0xFFFF); // the class by its atom
    Put(static_cast<std::uint16_t>(Class));
    PutText(Text);
    Put(0); // no creation data
    ++Words[CountAt];
}

void DialogTemplate::PutDword(std::uint32_t Dword) {
    // Windows is little-endian: the low word first.
    Put(static_cast<std::uint16_t>(Dword & 0xFFFF));
    Put(static_cast<std::uint16_t>(Dword >> 16));
}

void DialogTemplate::PutText(std::u16string_view Text) {
    for (const char16_t c : Text) {
        if (c == u'\0')
            break;
        Put(static_cast<std::uint16_t>(c));
    }
    Put(0);
}

void DialogTemplate::AlignToDword() {
    if (Words.size() % 2 != 0)
        Put(0);
}

} // namespace orvane::win32
