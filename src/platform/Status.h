#pragma once

#include <string>

namespace keldrin {

// The outcome of an operation that can fail for an outside reason: the system's error code (0 for
// success) and the path it concerns. Carries the reason to the message a user reads.
struct TStatus {
    int Code = 0;
    std::string Path;

    static TStatus Ok() { return {}; }
    static TStatus Fail(int code, std::string path) { return {code, std::move(path)}; }

    bool IsOk() const { return Code == 0; }
    // The reason in plain English, independent of the process's locale ("" for success).
    std::string Reason() const;
    // "PATH: reason", or the reason alone when there is no path.
    std::string Text() const;
};

// A value, or the reason there is none.
template <typename T>
struct TResult {
    TStatus Status;
    T Value{};

    bool IsOk() const { return Status.IsOk(); }
};

// Codes of our own for reasons the system has no code for; they lie above every errno value.
enum : int {
    StatusNotRegularFile = 10001, // a device, pipe, socket or folder where a file must be
    StatusLocked,                 // another program holds the file's lock too long
    StatusTooLarge,               // the file is larger than the reader takes
    StatusChangedOnDisk,          // the file kept changing under us
    StatusBadName,                // a name the target cannot hold as it is (the detail says which)
};

} // namespace keldrin
