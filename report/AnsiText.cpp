#include "report/AnsiText.h"

#include "common/AnsiCodePage.h"
#include "common/Escaping.h"
#include "common/Utf8.h"

namespace orvane {

void AppendEscapedAnsiAsUtf8(std::string_view bytes, std::string& out, QuoteRule quotes) {
    if (IsPlainAscii(bytes))
        out.append(bytes);
    else
        AppendUtf8(Escaped(FromAnsi(bytes), quotes), out);
}

} // namespace orvane
