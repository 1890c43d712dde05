// Where orvane-exports writes: standard output and standard error, in UTF-8 on POSIX. On
// Windows, a console gets wide text (WriteConsoleW), so that every name shows whatever the
// console's code page; a pipe or a file gets UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvane::cli {

class OutputStream {
public:
    virtual ~OutputStream() = default;
    // Writes all of utf8; false when the stream failed, now or before.
    virtual bool Write(std::string_view utf8) = 0;
    // Whether a write failed because the reader went away (a pipe to `head` that closed):
    // nothing then needs saying.
    virtual bool ReaderGone() const { return false; }
};

class StandardStream final : public OutputStream {
public:
    enum class Which { Output, Error };
    explicit StandardStream(Which which);
    bool Write(std::string_view utf8) override;
    bool ReaderGone() const override { return Gone; }

private:
    bool WriteBytes(std::string_view bytes);

    Which Stream;
    bool Failed = false;
    bool Gone = false;
#if defined(_WIN32)
    void* Handle = nullptr;
    bool Console = false;
    std::string Pending; // the start of a character that the next write completes
#endif
};

// Output gathered into pieces of this size before it is written: few system calls, little
// memory touched.
inline constexpr std::size_t OutputPieceBytes = 64 * 1024;

} // namespace orvane::cli
