// Windows' profile files (RPG_RT.ini): read and write keys as GetPrivateProfileString and
// WritePrivateProfileString do.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/CodePage.h"
#include "platform/FileWriter.h"
#include "platform/Status.h"

namespace keldrin {

// Windows' ini-write error: the file could not be written. Message "In <file> kann nicht
// geschrieben werden".
class EIniFileException : public std::runtime_error {
public:
    // Why, as data a window words in its own language.
    enum class TWhy {
        Unknown,
        System,      // Status() says why
        LinkOutside, // the file is a link that leads out of the project, which is never written
    };
    explicit EIniFileException(const std::string& fileName, TWhy why = TWhy::Unknown);
    EIniFileException(const std::string& fileName, const TStatus& status);
    TWhy Why() const { return FWhy; }
    const TStatus& Status() const { return FStatus; }
    // Why, in plain English ("the disk is full"); the message itself is Windows'.
    const std::string& Reason() const { return FReason; }
    const std::string& FileName() const { return FFileName; }
    // The same in English, with the reason, for the command line, which speaks English in every locale.
    std::string EnglishText() const;

private:
    std::string FFileName;
    TWhy FWhy;
    TStatus FStatus;
    std::string FReason;
};

// A value that a profile file cannot hold as it is: a line break or NUL (it would add keys to the
// file), or a character the file's code page has no place for. Nothing is written.
// Its reason is data as well as an English sentence, so a window can word it in its own language.
class EIniValueRefused : public std::runtime_error {
public:
    enum class TReason {
        Unencodable,     // Value has a character that code page Number has no place for
        LineBreak,       // a line break or NUL
        NotText,         // not valid UTF-8
        TooLong,         // longer than Number bytes
        UnknownCodePage, // code page Number is none the games use or this system knows
        UnknownEngine,   // Value is no engine EasyRPG Player knows by name
    };
    EIniValueRefused(TReason reason, std::string value, int number, const std::string& message)
        : std::runtime_error(message), FReason(reason), FValue(std::move(value)), FNumber(number) {}
    TReason Reason() const { return FReason; }
    const std::string& Value() const { return FValue; }
    int Number() const { return FNumber; }

private:
    TReason FReason;
    std::string FValue;
    int FNumber;
};

// Profile-file rules on bytes in memory, with Wine's reading rules. Text in and out is UTF-8; the
// file's bytes are in the code page unless a byte-order mark says otherwise.
namespace profile {

inline constexpr std::size_t MaxValueBytes = 2047;
// Larger files are refused unread: no game's settings come near it.
inline constexpr std::size_t MaxFileBytes = 64u << 20;

// Never fails: missing section or key, or a key line without "=", gives the default.
std::string Read(std::string_view fileBytes, std::string_view section, std::string_view key,
                 std::string_view defaultValue, const TCodePage& codePage);

// The file's bytes after writing the value, or nullopt when the value already reads back as written.
// Changes exactly one place. The value is written with the code page's look-alikes (see
// TCodePage::WithLookAlikes) and reads back so. Raises EIniValueRefused.
std::optional<std::string> Write(std::string_view fileBytes, std::string_view section, std::string_view key,
                                 std::string_view value, const TCodePage& codePage);
// The splice that removes the key's line (the first of the name in the first section of the name), or
// nullopt when there is none.
std::optional<TSplice> Removal(std::string_view fileBytes, std::string_view section, std::string_view key,
                               const TCodePage& codePage);
// The same as the one place that changes, for a writer that never holds the new file whole.
std::optional<TSplice> Change(std::string_view fileBytes, std::string_view section, std::string_view key,
                              std::string_view value, const TCodePage& codePage);

} // namespace profile

// Stands in for Windows' ini-file class over GetPrivateProfileStringA and
// WritePrivateProfileStringA. The file name is found in any letter case, as Wine finds it.
class TIniFile {
public:
    // Which code page a file's bytes are in, decided from the bytes themselves (a file may declare it).
    using TCodePageChoice = std::function<const TCodePage&(std::string_view fileBytes)>;

    TIniFile(std::string fileName, const TCodePage& codePage);
    TIniFile(std::string fileName, TCodePageChoice codePage);

    const std::string& FileName() const { return FFileName; }

    // Never fails: a missing or unreadable file gives the default.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // Ok, or why the file cannot be read (missing, not a regular file, larger than the reader takes).
    TStatus Readable() const;
    // On disk when it returns, replaced atomically; gives the value as it now reads back (with the code
    // page's look-alikes, see profile::Write). Raises EIniFileException when the file cannot be written
    // (it is left as it was) and EIniValueRefused for a value it cannot hold.
    std::string WriteString(std::string_view section, std::string_view key, std::string_view value);
    // Removes the key's line; nothing happens when it is not there. Raises EIniFileException.
    void DeleteKey(std::string_view section, std::string_view key);

private:
    std::string FFileName;
    TCodePageChoice FCodePage;
};

} // namespace keldrin
