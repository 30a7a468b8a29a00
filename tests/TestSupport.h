#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CodePage.h"

namespace keldrin::test {

// A folder under the system's temporary folder, removed with everything in it at the end of its scope.
class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::string& Path() const { return FPath; }
    // Path() + "/" + relative
    std::string operator/(std::string_view relative) const;

private:
    std::string FPath;
};

// A path of ours (UTF-8) for the standard library's file functions, which read a narrow text in the
// ANSI code page on Windows; and back.
std::filesystem::path ToPath(const std::string& utf8);
std::string FromPath(const std::filesystem::path& path);

void WriteFile(const std::string& path, std::string_view bytes);
std::string ReadFile(const std::string& path);
void MakeDirs(const std::string& path);
// A copy of the folder `from` (its files and folders, recursively) at `to`, which may exist. Names that
// differ in letter case only (the fixture games hold such) are one file where the file system ignores
// case, as on Windows: the one copied last is kept there, where std::filesystem::copy gives up.
void CopyTree(const std::string& from, const std::string& to);
bool Exists(const std::string& path);
// Every file and folder under `root`, with each file's bytes, in order: the folder's whole state.
std::vector<std::string> FolderTree(const std::string& root);
// Gives a copy of the fixture game Game2000 every file that it misses everywhere, so that only the
// run-time package completes it.
void CompleteGame2000(const std::string& game);

// (POSIX only) Runs fn without the rights of root, so that permissions take effect: as root in a child
// process that has become "nobody" (the folders fn touches must let that user in), else directly. Gives fn's
// result, or -1 when the child could not run it.
int RunUnprivileged(const std::function<int()>& fn);

// Runs fn in a forked child and gives its result, or -1 when the child did not end normally; for
// process-wide settings such as resource limits that must not touch the test runner.
int RunInChild(const std::function<int()>& fn);

// The names in a folder, "." and ".." left out, sorted.
std::vector<std::string> Entries(const std::string& dir);

// The Western code page, the one most tests write their files in.
const TCodePage& Cp1252();

// A folder that holds RPG_RT.ini with the given contents.
std::string MakeProject(const std::string& path, std::string_view ini = "[RPG_RT]\r\n");

// A game of `maps` empty maps (Map0001.lmu ...) and no database, read by two threads from 16 maps on. The map
// numbered `huge` (when not 0) is a sparse file of 200 MB: reading it fails for want of memory where the
// address space is limited (setrlimit RLIMIT_AS), on the thread that reads it.
std::string MakeGameOfMaps(const std::string& path, int maps, int huge = 0);
// (POSIX only) Limits the process's address space to what it uses now and `more` bytes (in a child
// process only).
bool LimitAddressSpace(std::size_t more);
// Whether the sanitizers' allocator is in: it ends the process on exhausted memory instead of throwing
// std::bad_alloc, and its shadow memory needs far more address space than a limit leaves, so tests of a
// failing allocation cannot run under it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool UnderAddressSanitizer = true;
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif
#else
inline constexpr bool UnderAddressSanitizer = false;
#endif

// A file of tests/fixtures/exe.
std::vector<std::uint8_t> Fixture(const std::string& name);
// A real 32-bit player program (tests/fixtures/exe/icons.exe), for a game's RPG_RT.exe.
std::string GameExecutable();
// The pointer file Git LFS leaves in place of a file it did not fetch (in the oldest form it still reads).
std::string GitLfsPointer();

struct TIcoImage {
    int Width, Height, Bits;
    std::vector<std::uint8_t> Data;
};

// The images of an .ico file, in the order of its directory.
std::vector<TIcoImage> IcoImages(const std::vector<std::uint8_t>& ico);

} // namespace keldrin::test

// The game data format, for data made in a test.
namespace keldrin::test::lcfdata {

// A variable-length number (negative ones as their 32-bit pattern).
std::string Int(std::int64_t value);
// A chunk: id, size, data; a number as the data when given one.
std::string Chunk(int id, std::string_view data);
std::string Chunk(int id, std::int64_t value);
// An array of records: count, then each id and its chunks with the end marker.
std::string Records(const std::vector<std::pair<int, std::string>>& records);
// One event command, and a list of them with its end.
std::string Command(int code, std::string_view text, const std::vector<std::int64_t>& parameters = {});
std::string Commands(const std::vector<std::string>& commands);
// A whole file: its header string, then the chunks.
std::string File(std::string_view header, std::string_view chunks);

} // namespace keldrin::test::lcfdata
