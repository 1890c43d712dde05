// An extended dialog template (DLGTEMPLATEEX) built in memory, for DialogBoxIndirectParamW:
// the dialog is then an ordinary #32770 dialog, with no resource of its own.
#pragma once

#include "common/Text.h"

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace orvane::win32 {

// The predefined control classes, by the atoms that templates name them with.
enum class DialogControlClass : std::uint16_t { Button = 0x0080, Edit = 0x0081, Static = 0x0082 };

// A dialog's font by its point size, weight, italics, character set and face name.
struct DialogFont {
    std::uint16_t PointSize;
    std::uint16_t Weight;
    bool Italic;
    std::uint8_t CharSet;
    std::u16string_view FaceName;
};

class DialogTemplate {
public:
    // Positions and sizes are in dialog units. Style gets DS_SETFONT: the dialog uses Font.
    DialogTemplate(DWORD Style, short X, short Y, short Width, short Height,
                   std::u16string_view Title, const DialogFont& Font);

    void AddControl(DialogControlClass Class, DWORD Style, short X, short Y, short Width,
                    short Height, int Id, std::u16string_view Text);

    const DLGTEMPLATE* Data() const { return reinterpret_cast<const DLGTEMPLATE*>(Words.data()); }

private:
    void Put(std::uint16_t Word) { Words.push_back(Word); }
    void PutDword(std::uint32_t Dword);
    // A text up to its first NUL, then the NUL: a template has no room for more.
    void PutText(std::u16string_view Text);
    // Every control's record starts on a 4-byte boundary.
    void AlignToDword();

    // Words keeps the data 2-byte aligned; the vector's storage begins 4-byte aligned.
    std::vector<std::uint16_t> Words;
    std::size_t CountAt = 0;
};

} // namespace orvane::win32
