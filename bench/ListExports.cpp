// orvane_list_exports <image>: prints the image's export names, one per line in UTF-8, through
// ApiEnumeration, so that its whole-process time can be set beside other tools on one file.
#include "common/AnsiCodePage.h"
#include "common/RaisedError.h"
#include "common/Utf8.h"
#include "enumeration/ApiEnumeration.h"

#include <cstdio>
#include <string>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ORVANE_NARROW_SSE2 1
#endif

namespace {

// Writes text to out as bytes, one per unit, and tells whether every unit was ASCII; when one
// was not, out holds nothing of use. The check is made once for the whole name.
bool NarrowAscii(const char16_t* text, std::size_t count, char* out) {
    std::size_t i = 0;
#if defined(ORVANE_NARROW_SSE2)
    if (count >= 16) {
        __m128i seen = _mm_setzero_si128();
        const auto narrow16 = [&](std::size_t at) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + 8));
            seen = _mm_or_si128(seen, _mm_or_si128(a, b));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_packus_epi16(a, b));
        };
        for (; i + 16 <= count; i += 16)
            narrow16(i);
        // The tail as one more step over the last 16 units, overlapping units already done.
        if (i != count)
            narrow16(count - 16);
        const __m128i wide = _mm_and_si128(seen, _mm_set1_epi16(short(0xFF80)));
        return _mm_movemask_epi8(_mm_cmpeq_epi16(wide, _mm_setzero_si128())) == 0xFFFF;
    }
#endif
    for (; i < count; ++i) {
        if (text[i] >= 0x80)
            return false;
        out[i] = char(text[i]);
    }
    return true;
}

// Lines are gathered into pieces of this size before they are written: few system calls, and
// little memory touched.
constexpr std::size_t PieceBytes = 64 * 1024;

class LineWriter {
public:
    LineWriter() : Piece(PieceBytes) {}

    void Line(const orvane::Text& name) {
        // A UTF-16 unit never takes more than 3 bytes of UTF-8.
        if (name.size() > (PieceBytes - 1) / 3) {
            Flush();
            std::string line = orvane::ToUtf8(name);
            line.push_back('\n');
            Write(line.data(), line.size());
            return;
        }
        if (Used + name.size() * 3 + 1 > PieceBytes)
            Flush();
        char* out = Piece.data() + Used;
        // Names are nearly always ASCII; one byte per unit needs no encoder.
        std::size_t length = name.size();
        if (!NarrowAscii(name.data(), name.size(), out)) {
            std::string line;
            orvane::AppendUtf8(name, line);
            length = line.copy(out, line.size());
        }
        out[length] = '\n';
        Used += length + 1;
    }

    bool Flush() {
        Write(Piece.data(), Used);
        Used = 0;
        return Written;
    }

private:
    void Write(const char* bytes, std::size_t count) {
        if (count != 0 && std::fwrite(bytes, 1, count, stdout) != count)
            Written = false;
    }

    std::vector<char> Piece;
    std::size_t Used = 0;
    bool Written = true;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: orvane_list_exports <image>\n", stderr);
        return 2;
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0); // the writer already writes whole pieces
    LineWriter writer;
    orvane::ApiEnumeration enumeration;
    enumeration.GotAPI = [&](orvane::Text& Name, orvane::Bool16&) { writer.Line(Name); };
    orvane::Text path = orvane::FromAnsi(argv[1]);
    try {
        enumeration.EnumAPIs(path);
    } catch (const orvane::RaisedError& error) {
        writer.Flush();
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    if (!writer.Flush()) {
        std::fputs("orvane_list_exports: cannot write the output\n", stderr);
        return 1;
    }
    return 0;
}
