// Text for a console window on Windows, in UTF-16 through WriteConsoleW.
#include "platform/Console_win32.h"

#include <algorithm>
#include <iostream>

#include "platform/WideApi_win32.h"

namespace keldrin::win32 {

namespace {

// Where the text ends before a UTF-8 character whose last bytes have not come yet.
std::size_t WholeCharactersEnd(const std::string& text) {
    const std::size_t size = text.size();
    // Looks back at most three bytes for the last lead byte. Text ending E2 82 (two of the euro
    // sign's three bytes) finds E2 at back 2, needs 3, and ends at size - 2. A complete E2 82 AC
    // ends at size.
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(text[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: its lead stands further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? size - back : size;
    }
    return size;
}

} // namespace

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

TConsoleBuffer::~TConsoleBuffer() {
    Write(true);
}

TConsoleBuffer::int_type TConsoleBuffer::overflow(int_type c) {
    // End of file asks for nothing to be written.
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    // A single character is buffered like any other, so it cannot split a multi-byte character.
    xsputn(&byte, 1);
    return c;
}

std::streamsize TConsoleBuffer::xsputn(const char* data, std::streamsize count) {
    FPending.append(data, static_cast<std::size_t>(count));
    // Text gathers until 4096 bytes or a sync. Returning 0 tells the stream the write failed.
    if (FPending.size() >= 4096 && !Write(false))
        return 0;
    return count;
}

int TConsoleBuffer::sync() {
    return Write(false) ? 0 : -1;
}

bool TConsoleBuffer::Write(bool all) {
    // The destructor passes true so that a tail held back is not lost.
    const std::size_t end = all ? FPending.size() : WholeCharactersEnd(FPending);
    const std::wstring text = Wide(std::string_view(FPending).substr(0, end));
    // Erased before writing, so a failed write drops the text instead of sending it again next
    // time.
    FPending.erase(0, end);
    for (std::size_t done = 0; done < text.size();) {
        DWORD written = 0;
        // The console may take fewer units than asked, so the loop resumes at done. Each call
        // takes at most 8192 units.
        const auto want = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 8192));
        if (!WriteConsoleW(FConsole, text.data() + done, want, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

struct TConsoleStreams::TRoute {
    TRoute(std::ostream& stream, HANDLE console) : Stream(stream), Buffer(console) {
        // Flushes bytes still held by the stream's old buffer so they come out before the rerouted
        // text.
        Stream.flush();
        Before = Stream.rdbuf(&Buffer);
    }
    ~TRoute() {
        // Writes the pending text through this route's buffer before the old buffer comes back.
        Stream.flush();
        Stream.rdbuf(Before);
    }
    std::ostream& Stream;
    TConsoleBuffer Buffer;
    std::streambuf* Before = nullptr;
};

// Only console handles are rerouted. Pipes and files keep the stream's own buffer and get the
// UTF-8 bytes.
TConsoleStreams::TConsoleStreams() {
    if (const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE); IsConsole(out))
        FOut = std::make_unique<TRoute>(std::cout, out);
    if (const HANDLE err = GetStdHandle(STD_ERROR_HANDLE); IsConsole(err))
        FErr = std::make_unique<TRoute>(std::cerr, err);
}

// The error stream's route goes first: it was made last.
TConsoleStreams::~TConsoleStreams() {
    FErr.reset();
    FOut.reset();
}

} // namespace keldrin::win32
