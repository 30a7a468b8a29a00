// What the Windows files of the platform layer share: texts between UTF-8 and UTF-16, paths for the wide
// APIs, folders made on the way, the names of the session's locks and the last error as a status.
#include "platform/WideApi_win32.h"

#include "platform/FileIo_win32.h"

namespace keldrin {

namespace win32 {

std::wstring Wide(std::string_view utf8) {
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    // The same two-call pattern as Wide: measure the UTF-8 bytes with no output buffer, then
    // convert into a string of exactly that size.
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

// The first call, with no output buffer, returns the number of UTF-16 units needed and the second
// fills them; for example the two bytes of "é" give a length of 1.
std::wstring WidePath(std::string_view utf8Path) {
    std::wstring path = Wide(utf8Path);
    for (auto& c : path)
        if (c == L'/')
            c = L'\\';
    // Paths under 248 characters (MAX_PATH minus 12) are returned as they are, and so are paths
    // already in the "\\?\" form.
    if (path.size() < MAX_PATH - 12 || path.starts_with(L"\\\\?\\"))
        return path;
    // With no buffer, GetFullPathNameW returns the size needed including the terminating null; if
    // it fails, the path goes back unchanged.
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return path;
    std::wstring full(length, L'\0');
    // The filling call returns the length without the null, so the resize drops the trailing
    // terminator.
    full.resize(GetFullPathNameW(path.c_str(), length, full.data(), nullptr));
    // A share path such as "\\server\share\x" becomes "\\?\UNC\server\share\x"; substr(2) removes
    // the two leading backslashes first.
    if (full.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::wstring LockName(std::wstring_view kind, std::string_view fullPath) {
    const std::wstring path = Wide(fullPath);
    // The path is folded to lower case in the invariant locale, so two spellings of one path that
    // differ only in case hash to the same lock name.
    std::wstring lower(path.size(), L'\0');
    if (!path.empty())
        LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, path.data(), static_cast<int>(path.size()),
                      lower.data(), static_cast<int>(lower.size()), nullptr, nullptr, 0);
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const wchar_t c : lower) {
        // Each UTF-16 unit is mixed in as its 16-bit value.
        hash ^= static_cast<std::uint16_t>(c);
        hash *= 1099511628211ull;
    }
    wchar_t hex[17];
    // The 16 hex digits are written from the last one backwards, taking the low nibble at each
    // step, so a hash ending in 0xab gives a name ending in "ab".
    for (int i = 15; i >= 0; --i, hash >>= 4)
        hex[i] = L"0123456789abcdef"[hash & 15];
    hex[16] = L'\0';
    // The "Local\" prefix scopes the name to the session, giving for example
    // Local\keldrin-<kind>-<16 hex digits>.
    return L"Local\\keldrin-" + std::wstring(kind) + L"-" + hex;
}

bool MakeFolders(const std::string& path) {
    std::string made;
    // at also takes the value path.size(), so the full path itself is made after the last
    // separator.
    for (std::size_t at = 0; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '\\' && path[at] != '/')
            continue;
        // For "C:\a\b", at 2 gives "C:", which is skipped; at 4 gives "C:\a" and at 6 gives
        // "C:\a\b", each of which is made in turn.
        made = path.substr(0, at);
        // A drive ("C:") or the root of a share is there already.
        if (made.empty() || made.back() == ':' || made.find_first_not_of("\\/") == std::string::npos)
            continue;
        // ERROR_ALREADY_EXISTS counts as success, so folders that already exist are passed over.
        if (!CreateDirectoryW(WidePath(made).c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
            return false;
    }
    return true;
}

TStatus LastError(std::string path) {
    return TStatus::Fail(static_cast<int>(GetLastError()), std::move(path));
}

} // namespace win32

} // namespace keldrin
