#include "cli/Output.h"

#include <algorithm>
#include <windows.h>

namespace orvane::cli {
namespace {

// How many bytes at the end of text begin a UTF-8 sequence that text does not complete.
std::size_t IncompleteTail(std::string_view text) {
    std::size_t back = 0;
    while (back < text.size() && back < 4) {
        const auto byte = static_cast<unsigned char>(text[text.size() - 1 - back]);
        ++back;
        if ((byte & 0xC0) != 0x80) {
            // A lead byte: the sequence is complete when it is as long as the lead says.
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            return length > back ? back : 0;
        }
    }
    return 0;
}

// Characters per WriteConsoleW call: older consoles refuse large writes.
constexpr std::size_t ConsoleChunk = 8192;

constexpr bool IsHighSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

} // namespace

StandardStream::StandardStream(Which which) : Stream(which) {
    Handle = GetStdHandle(which == Which::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    Console = Handle != nullptr && Handle != INVALID_HANDLE_VALUE &&
              GetFileType(Handle) == FILE_TYPE_CHAR && GetConsoleMode(Handle, &mode);
}

bool StandardStream::Write(std::string_view utf8) {
    if (!Console)
        return WriteBytes(utf8);
    std::string text = std::move(Pending);
    text.append(utf8);
    const std::size_t tail = IncompleteTail(text);
    Pending.assign(text, text.size() - tail, tail);
    text.resize(text.size() - tail);
    if (text.empty())
        return !Failed;
    const int wideLength =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(std::max(wideLength, 0)), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), wideLength);
    std::size_t at = 0;
    while (!Failed && at < wide.size()) {
        std::size_t ask = std::min(ConsoleChunk, wide.size() - at);
        // A chunk that ends between the two halves of a surrogate pair would write each half
        // as a character of its own.
        if (ask > 1 && at + ask < wide.size() && IsHighSurrogate(wide[at + ask - 1]))
            --ask;
        DWORD written = 0;
        if (!WriteConsoleW(Handle, wide.data() + at, DWORD(ask), &written, nullptr) || written == 0)
            Failed = true;
        at += written;
    }
    return !Failed;
}

bool StandardStream::WriteBytes(std::string_view bytes) {
    if (Handle == nullptr || Handle == INVALID_HANDLE_VALUE)
        Failed = true;
    while (!Failed && !bytes.empty()) {
        const DWORD ask = DWORD(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(Handle, bytes.data(), ask, &written, nullptr) || written == 0) {
            // A write to a pipe fails when its reader has gone, whatever the code says.
            const DWORD error = GetLastError();
            Gone = error == ERROR_BROKEN_PIPE || error == ERROR_NO_DATA ||
                   GetFileType(Handle) == FILE_TYPE_PIPE;
            Failed = true;
        }
        bytes.remove_prefix(written);
    }
    return !Failed;
}

} // namespace orvane::cli
