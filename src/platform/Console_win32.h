#pragma once

// Text for a console window on Windows. The C runtime hands the console UTF-8 byte by byte, and the
// console shows every character of several bytes as U+FFFD; in UTF-16 through WriteConsoleW it shows
// them all, whatever the console's code page. Pipes and files get the UTF-8 bytes as they are.
#include <windows.h>

#include <memory>
#include <streambuf>
#include <string>

namespace keldrin::win32 {

// Whether the handle is a console's (not a pipe's or a file's).
bool IsConsole(HANDLE handle);

// A stream buffer that writes UTF-8 text to a console in UTF-16. A character cut between two writes is
// held back until its last byte comes; bytes that are no UTF-8 are shown as U+FFFD.
class TConsoleBuffer final : public std::streambuf {
public:
    explicit TConsoleBuffer(HANDLE console) : FConsole(console) {}
    ~TConsoleBuffer() override;
    TConsoleBuffer(const TConsoleBuffer&) = delete;
    TConsoleBuffer& operator=(const TConsoleBuffer&) = delete;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    int sync() override;

private:
    // Writes the pending text up to its last whole character, or all of it.
    bool Write(bool all);

    HANDLE FConsole;
    std::string FPending;
};

// While it lives, std::cout and std::cerr write through a TConsoleBuffer where they go to a console.
class TConsoleStreams {
public:
    TConsoleStreams();
    ~TConsoleStreams();
    TConsoleStreams(const TConsoleStreams&) = delete;
    TConsoleStreams& operator=(const TConsoleStreams&) = delete;

private:
    struct TRoute;
    std::unique_ptr<TRoute> FOut, FErr;
};

} // namespace keldrin::win32
