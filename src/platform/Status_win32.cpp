// The reasons Windows gives (GetLastError's numbers) and their texts.
#include "platform/Status.h"

#include "platform/FileIo_win32.h"
#include "platform/Win32Text_win32.h"

namespace keldrin {

namespace {
// Windows' number for a used-up disk quota, which MinGW's headers lack.
constexpr DWORD ErrorDiskQuotaExceeded = 1295;
} // namespace

TErrorKind TStatus::KindOfSystemError(int code) {
    switch (static_cast<DWORD>(code)) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY: // a file stands where a folder of the path should be
        return TErrorKind::NotFound;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_DIR_NOT_EMPTY:
        return TErrorKind::Exists;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_PRIVILEGE_NOT_HELD:
        return TErrorKind::NoPermission;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return TErrorKind::Locked;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ErrorDiskQuotaExceeded:
    case ERROR_FILE_TOO_LARGE:
        return TErrorKind::DiskFull;
    case ERROR_FILENAME_EXCED_RANGE:
        return TErrorKind::NameTooLong;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return TErrorKind::BadName;
    default:
        return TErrorKind::Other;
    }
}

std::string TStatus::SystemErrorText(int code) {
    switch (static_cast<DWORD>(code)) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ErrorDiskQuotaExceeded:
        return "the disk is full";
    case ERROR_ACCESS_DENIED:
        return "permission denied";
    case ERROR_WRITE_PROTECT:
        return "the disk is write-protected";
    case ERROR_SHARING_VIOLATION:
        return "another program has the file open";
    default:
        break;
    }
    // English whatever the user's language, as our own texts, and in lower case, since it stands inside
    // a sentence; the system's language where Windows has no English texts.
    wchar_t* text = nullptr;
    const DWORD flags =
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    DWORD length =
        FormatMessageW(flags, nullptr, static_cast<DWORD>(code), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                       reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0)
        length = FormatMessageW(flags, nullptr, static_cast<DWORD>(code), 0,
                                reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0 || !text)
        return "error " + std::to_string(code);
    std::string reason = win32::Utf8(std::wstring_view(text, length));
    LocalFree(text);
    while (!reason.empty() &&
           (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ' || reason.back() == '.'))
        reason.pop_back();
    if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z' &&
        !(reason.size() > 1 && reason[1] >= 'A' && reason[1] <= 'Z'))
        reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
    return reason.empty() ? "error " + std::to_string(code) : reason;
}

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
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::wstring WidePath(std::string_view utf8Path) {
    std::wstring path = Wide(utf8Path);
    for (auto& c : path)
        if (c == L'/')
            c = L'\\';
    if (path.size() < MAX_PATH - 12 || path.starts_with(L"\\\\?\\"))
        return path;
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return path;
    std::wstring full(length, L'\0');
    full.resize(GetFullPathNameW(path.c_str(), length, full.data(), nullptr));
    if (full.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::wstring LockName(std::wstring_view kind, std::string_view fullPath) {
    const std::wstring path = Wide(fullPath);
    std::wstring lower(path.size(), L'\0');
    if (!path.empty())
        LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_LOWERCASE, path.data(), static_cast<int>(path.size()),
                      lower.data(), static_cast<int>(lower.size()), nullptr, nullptr, 0);
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const wchar_t c : lower) {
        hash ^= static_cast<std::uint16_t>(c);
        hash *= 1099511628211ull;
    }
    wchar_t hex[17];
    for (int i = 15; i >= 0; --i, hash >>= 4)
        hex[i] = L"0123456789abcdef"[hash & 15];
    hex[16] = L'\0';
    return L"Local\\keldrin-" + std::wstring(kind) + L"-" + hex;
}

bool MakeFolders(const std::string& path) {
    std::string made;
    for (std::size_t at = 0; at <= path.size(); ++at) {
        if (at < path.size() && path[at] != '\\' && path[at] != '/')
            continue;
        made = path.substr(0, at);
        // A drive ("C:") or the root of a share is there already.
        if (made.empty() || made.back() == ':' || made.find_first_not_of("\\/") == std::string::npos)
            continue;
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
