#include "platform/ZipWriter.h"

#include <algorithm>
#include <climits>
#include <zlib.h>

#include "platform/FolderArchive.h"

namespace keldrin {

namespace {

// How much of a file's start is deflated on trial to decide whether the file is worth deflating, and
// below which size it is deflated without a trial.
constexpr std::size_t TrialBytes = 64 * 1024;
constexpr std::size_t TrialMinBytes = 4 * 1024;
// zlib counts in unsigned int: larger data goes in pieces.
constexpr std::size_t ZlibPiece = 1u << 30;
constexpr std::uint32_t Max32 = 0xFFFFFFFFu;
constexpr std::uint16_t Stored = 0, Deflated = 8;
constexpr std::uint16_t SizesAfterData = 0x0008, Utf8Name = 0x0800;
// A streamed file whose size comes near 4 GiB gets the large header ahead: deflate may add a little.
constexpr std::uint64_t StreamZip64From = 0xFF000000u;

void Put16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}
void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}
void Put64(std::string& out, std::uint64_t value) {
    Put32(out, static_cast<std::uint32_t>(value));
    Put32(out, static_cast<std::uint32_t>(value >> 32));
}
std::uint32_t Low32(std::uint64_t value) {
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(value, Max32));
}

std::uint32_t Crc32(std::uint32_t crc, std::string_view bytes) {
    uLong value = crc;
    for (std::size_t at = 0; at < bytes.size(); at += ZlibPiece) {
        const std::size_t n = std::min(ZlibPiece, bytes.size() - at);
        value = crc32(value, reinterpret_cast<const Bytef*>(bytes.data() + at), static_cast<uInt>(n));
    }
    return static_cast<std::uint32_t>(value);
}

// A raw deflate stream at zlib's default level. Its output does not depend on how the input is cut
// into pieces, so a file deflated whole and one deflated as it is read give the same bytes.
struct TDeflate {
    z_stream Stream{};
    bool Ready = false;
    TDeflate() {
        Ready = deflateInit2(&Stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) ==
                Z_OK;
    }
    ~TDeflate() {
        if (Ready)
            deflateEnd(&Stream);
    }
    TDeflate(const TDeflate&) = delete;
    TDeflate& operator=(const TDeflate&) = delete;

    // Deflates `bytes` (all of the rest with `finish`) and hands each piece of output to `out`.
    template <typename Out> bool Run(std::string_view bytes, bool finish, Out&& out) {
        if (!Ready)
            return false;
        unsigned char buffer[64 * 1024];
        std::size_t at = 0;
        for (;;) {
            const std::size_t n = std::min(ZlibPiece, bytes.size() - at);
            Stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + at));
            Stream.avail_in = static_cast<uInt>(n);
            const bool last = at + n == bytes.size();
            const int flush = finish && last ? Z_FINISH : Z_NO_FLUSH;
            int status = Z_OK;
            do {
                Stream.next_out = buffer;
                Stream.avail_out = sizeof buffer;
                status = deflate(&Stream, flush);
                if (status == Z_STREAM_ERROR)
                    return false;
                const std::size_t made = sizeof buffer - Stream.avail_out;
                if (made != 0 && !out(std::string_view(reinterpret_cast<const char*>(buffer), made)))
                    return false;
            } while (Stream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
            at += n;
            if (last)
                return true;
        }
    }
};

// MS-DOS's date and time of the local time, as every zip reader shows them (1980 at the earliest).
void DosTime(std::time_t when, std::uint16_t& time, std::uint16_t& date) {
    const std::tm local = LocalCalendarTime(when);
    if (local.tm_year < 80) {
        time = 0;
        date = (1 << 5) | 1;
        return;
    }
    date =
        static_cast<std::uint16_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday);
    time = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2));
}

// The fields every header carries after the name: the exact time as Unix keeps it ("UT", the time of the
// last change only), and the owner and group ("ux", version 1, both 0: an archive is given to others).
void PutUnixFields(std::string& out, std::time_t when) {
    Put16(out, 0x5455);
    Put16(out, 5);
    out += '\1';
    Put32(out, static_cast<std::uint32_t>(std::clamp<std::time_t>(when, 0, INT32_MAX)));
    Put16(out, 0x7875);
    Put16(out, 11);
    out += '\1';
    out += '\4';
    Put32(out, 0);
    out += '\4';
    Put32(out, 0);
}
constexpr std::uint16_t UnixFieldsBytes = 9 + 15;

std::uint16_t Version(bool folder, std::uint16_t method, bool zip64) {
    if (zip64)
        return 45;
    return folder || method == Deflated ? 20 : 10;
}

std::uint16_t Flags(const std::string& name, bool folder) {
    std::uint16_t flags = folder ? 0 : SizesAfterData;
    // As zip tools do: old readers then see the plain names of the others unchanged.
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        flags |= Utf8Name;
    return flags;
}

} // namespace

bool ZipWorthDeflating(std::string_view head) {
    if (head.size() < TrialMinBytes)
        return true;
    const std::size_t size = std::min(head.size(), TrialBytes);
    uLongf room = compressBound(static_cast<uLong>(size));
    std::vector<Bytef> trial(room);
    if (compress2(trial.data(), &room, reinterpret_cast<const Bytef*>(head.data()), static_cast<uLong>(size),
                  1) != Z_OK)
        return true;
    return room < size - size / 32;
}

TZipData PrepareZipData(std::string_view bytes) {
    TZipData data;
    data.Size = bytes.size();
    data.Crc = Crc32(0, bytes);
    if (!ZipWorthDeflating(bytes))
        return data;
    TDeflate deflate;
    data.Stored.reserve(static_cast<std::size_t>(
        deflateBound(&deflate.Stream, static_cast<uLong>(std::min<std::size_t>(bytes.size(), ULONG_MAX)))));
    data.Deflated = deflate.Run(bytes, true, [&](std::string_view piece) {
        data.Stored += piece;
        return true;
    });
    if (!data.Deflated)
        data.Stored.clear();
    return data;
}

struct TZipWriter::TStream {
    TCentral Entry;
    TDeflate Deflate;
    std::uint64_t Read = 0;
};

TZipWriter::TZipWriter(TWrite write) : FWrite(std::move(write)) {}
TZipWriter::~TZipWriter() = default;

bool TZipWriter::Put(std::string_view bytes) {
    if (bytes.empty())
        return true;
    if (!FWrite(bytes.data(), bytes.size()))
        return false;
    FOffset += bytes.size();
    return true;
}

TZipWriter::TCentral TZipWriter::Start(const TZipEntry& entry, std::uint16_t method,
                                       std::uint64_t size) const {
    TCentral central;
    central.Name = entry.Name;
    central.Folder = entry.Folder;
    central.Method = method;
    central.Size = size;
    central.Offset = FOffset;
    central.Modified = entry.Modified;
    DosTime(entry.Modified, central.Time, central.Date);
    // The Unix file type and permissions in the upper half.
    central.Attributes = ((entry.Folder ? 0040000u : 0100000u) | (entry.Mode & 07777u)) << 16;
    return central;
}

// The CRC and the packed size stand in the record after the data; the header has the size alone (and
// the packed size of a file stored as it is, which is its size).
std::string TZipWriter::LocalHeader(const TCentral& entry) const {
    std::string header;
    Put32(header, 0x04034b50);
    Put16(header, Version(entry.Folder, entry.Method, entry.Zip64));
    Put16(header, Flags(entry.Name, entry.Folder));
    Put16(header, entry.Method);
    Put16(header, entry.Time);
    Put16(header, entry.Date);
    Put32(header, 0);
    const std::uint64_t packed = entry.Method == Stored ? entry.Size : 0;
    Put32(header, entry.Zip64 ? Max32 : static_cast<std::uint32_t>(packed));
    Put32(header, entry.Zip64 ? Max32 : static_cast<std::uint32_t>(entry.Size));
    Put16(header, static_cast<std::uint32_t>(entry.Name.size()));
    Put16(header, UnixFieldsBytes + (entry.Zip64 ? 20 : 0));
    header += entry.Name;
    PutUnixFields(header, entry.Modified);
    if (entry.Zip64) {
        Put16(header, 0x0001);
        Put16(header, 16);
        Put64(header, entry.Size);
        Put64(header, packed);
    }
    return header;
}

bool TZipWriter::EndData(const TCentral& entry) {
    std::string record;
    Put32(record, 0x08074b50);
    Put32(record, entry.Crc);
    if (entry.Zip64) {
        Put64(record, entry.Packed);
        Put64(record, entry.Size);
    } else {
        Put32(record, static_cast<std::uint32_t>(entry.Packed));
        Put32(record, static_cast<std::uint32_t>(entry.Size));
    }
    return Put(record);
}

bool TZipWriter::AddFolder(const TZipEntry& entry) {
    FEntries.push_back(Start(entry, Stored, 0));
    return Put(LocalHeader(FEntries.back()));
}

bool TZipWriter::AddFile(const TZipEntry& entry, const TZipData& data, std::string_view bytes) {
    const std::string_view stored = data.Deflated ? std::string_view(data.Stored) : bytes;
    TCentral central = Start(entry, data.Deflated ? Deflated : Stored, data.Size);
    central.Crc = data.Crc;
    central.Packed = stored.size();
    central.Zip64 = central.Size >= Max32 || central.Packed >= Max32;
    FEntries.push_back(central);
    return Put(LocalHeader(central)) && Put(stored) && EndData(central);
}

bool TZipWriter::BeginFile(const TZipEntry& entry, std::uint64_t size, bool deflate) {
    FStream = std::make_unique<TStream>();
    FStream->Entry = Start(entry, deflate ? Deflated : Stored, size);
    FStream->Entry.Zip64 = size >= StreamZip64From;
    return Put(LocalHeader(FStream->Entry));
}

bool TZipWriter::FileBytes(const void* data, std::size_t size) {
    const std::string_view bytes(static_cast<const char*>(data), size);
    TCentral& entry = FStream->Entry;
    FStream->Read += size;
    if (FStream->Read > entry.Size)
        return false;
    entry.Crc = Crc32(entry.Crc, bytes);
    if (entry.Method == Stored) {
        entry.Packed += size;
        return Put(bytes);
    }
    return FStream->Deflate.Run(bytes, false, [&](std::string_view piece) {
        entry.Packed += piece.size();
        return Put(piece);
    });
}

bool TZipWriter::EndFile(std::uint32_t& crc) {
    const std::unique_ptr<TStream> stream = std::move(FStream);
    TCentral& entry = stream->Entry;
    if (stream->Read != entry.Size)
        return false;
    if (entry.Method == Deflated && !stream->Deflate.Run({}, true, [&](std::string_view piece) {
            entry.Packed += piece.size();
            return Put(piece);
        }))
        return false;
    // The header written ahead holds room for large sizes only when asked for at its start.
    if (!entry.Zip64 && entry.Packed >= Max32)
        return false;
    crc = entry.Crc;
    FEntries.push_back(entry);
    return EndData(entry);
}

bool TZipWriter::Finish() {
    const std::uint64_t start = FOffset;
    std::string record;
    for (const TCentral& entry : FEntries) {
        record.clear();
        const bool large = entry.Zip64 || entry.Offset >= Max32;
        const std::uint16_t version = Version(entry.Folder, entry.Method, large);
        Put32(record, 0x02014b50);
        Put16(record, 0x0300 | version); // made on Unix
        Put16(record, version);
        Put16(record, Flags(entry.Name, entry.Folder));
        Put16(record, entry.Method);
        Put16(record, entry.Time);
        Put16(record, entry.Date);
        Put32(record, entry.Crc);
        Put32(record, large ? Max32 : static_cast<std::uint32_t>(entry.Packed));
        Put32(record, large ? Max32 : static_cast<std::uint32_t>(entry.Size));
        Put16(record, static_cast<std::uint32_t>(entry.Name.size()));
        Put16(record, UnixFieldsBytes + (large ? 28 : 0));
        Put16(record, 0); // comment
        Put16(record, 0); // disk
        Put16(record, 0); // internal attributes
        Put32(record, entry.Attributes);
        Put32(record, large ? Max32 : static_cast<std::uint32_t>(entry.Offset));
        record += entry.Name;
        PutUnixFields(record, entry.Modified);
        if (large) {
            Put16(record, 0x0001);
            Put16(record, 24);
            Put64(record, entry.Size);
            Put64(record, entry.Packed);
            Put64(record, entry.Offset);
        }
        if (!Put(record))
            return false;
    }
    const std::uint64_t size = FOffset - start;
    const std::uint64_t count = FEntries.size();
    record.clear();
    if (count >= 0xFFFF || size >= Max32 || start >= Max32) {
        const std::uint64_t at = FOffset;
        Put32(record, 0x06064b50);
        Put64(record, 44);
        Put16(record, 0x0300 | 45);
        Put16(record, 45);
        Put32(record, 0);
        Put32(record, 0);
        Put64(record, count);
        Put64(record, count);
        Put64(record, size);
        Put64(record, start);
        Put32(record, 0x07064b50);
        Put32(record, 0);
        Put64(record, at);
        Put32(record, 1);
    }
    Put32(record, 0x06054b50);
    Put16(record, 0);
    Put16(record, 0);
    Put16(record, static_cast<std::uint32_t>(std::min<std::uint64_t>(count, 0xFFFF)));
    Put16(record, static_cast<std::uint32_t>(std::min<std::uint64_t>(count, 0xFFFF)));
    Put32(record, Low32(size));
    Put32(record, Low32(start));
    Put16(record, 0);
    return Put(record);
}

} // namespace keldrin
