// TStatus and TResult: why an operation failed, in terms every system shares.
#pragma once

#include <cstdint>
#include <string>

namespace keldrin {

// Why an operation failed, in terms every system shares, so that callers decide without knowing the
// system's error numbers.
enum class TErrorKind : std::uint8_t {
    None,           // success
    NotFound,       // the file or folder, or a folder on its way, does not exist
    Exists,         // the name is taken (or the folder to replace is not empty)
    NoPermission,   // the system refuses (permissions, a read-only file system)
    DiskFull,       // no room, or the user's quota is used up
    Locked,         // another program holds the file's lock too long
    NotRegularFile, // a device, pipe, socket or folder where a file must be
    TooLarge,       // the file is larger than the reader takes
    ChangedOnDisk,  // the file kept changing while it was read
    BadName,        // a name the target cannot hold as it is (the detail says which)
    NameTooLong,    // a name or path longer than the file system takes
    Other,          // any other reason; the system's number and text tell it
};

// The outcome of an operation that can fail for an outside reason: the kind of failure, the system's
// own number for it (0 when the reason is this program's own) and the path it concerns. Carries the
// reason to the message a user reads.
struct [[nodiscard]] TStatus {
    TErrorKind Kind = TErrorKind::None;
    int Code = 0; // the system's error number (errno here), 0 when the reason is our own
    std::string Path;

    static TStatus Ok() { return {}; }
    // A failure the system reported with its error number; a number of 0 still counts as a failure.
    static TStatus Fail(int code, std::string path) {
        return {KindOfSystemError(code), code, std::move(path)};
    }
    // A failure for a reason of our own.
    static TStatus Fail(TErrorKind kind, std::string path) { return {kind, 0, std::move(path)}; }

    bool IsOk() const { return Kind == TErrorKind::None; }
    // The reason in plain English, independent of the process's locale ("" for success).
    std::string Reason() const;
    // "PATH: reason", or the reason alone when there is no path.
    std::string Text() const;

    // The kind of a system error number (never None).
    static TErrorKind KindOfSystemError(int code);
    // The system's own text for its error number, in English whatever the locale, in lower case.
    static std::string SystemErrorText(int code);
};

// A value, or the reason there is none.
template <typename T> struct [[nodiscard]] TResult {
    TStatus Status;
    T Value{};

    bool IsOk() const { return Status.IsOk(); }
};

} // namespace keldrin
