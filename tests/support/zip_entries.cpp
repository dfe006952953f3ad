/*
 * Unpacks every entry of a zip archive held in memory into a map from entry name to its bytes.
 * ZipEntries finds the end record by scanning backwards and walks the central directory it points
 * to. It follows each entry to its local header to find where the data starts, then copies stored
 * data or inflates deflated data through Inflate; Le reads every little-endian field. A bad
 * signature, an out-of-range offset, an unknown method or a failed inflation gives nothing at all,
 * never a partial map.
 */
#include "support/zip_entries.h"

#include <zlib.h>

#include <cstdint>

namespace dalmiro::test {
namespace {

// Builds the value from the last byte down, so the bytes 34 12 read with size 2 give 0x1234.
std::uint32_t Le(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// Negative window bits select raw deflate with no zlib header. One Z_FINISH call must end the
// stream and produce exactly the size the directory recorded, otherwise the result is nothing.
std::optional<std::string> Inflate(const std::string& deflated, std::size_t size) {
    std::string out(size, '\0');
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    stream.avail_in = static_cast<uInt>(deflated.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    if (result != Z_STREAM_END || stream.total_out != size)
        return std::nullopt;
    return out;
}

} // namespace

std::optional<std::map<std::string, std::string>> ZipEntries(const std::string& archive) {
    constexpr std::size_t kEndSize = 22;
    if (archive.size() < kEndSize)
        return std::nullopt;
    // The end record takes at least 22 bytes and is followed only by an optional archive comment,
    // so the scan starts 22 bytes before the end and steps back one byte at a time until the
    // signature matches or offset 0 fails.
    std::size_t end = archive.size() - kEndSize;
    while (Le(archive, end, 4) != 0x06054b50) {
        if (end == 0)
            return std::nullopt;
        --end;
    }
    // The entry count and the central directory's offset, both taken from the end record.
    const std::uint32_t count = Le(archive, end + 10, 2);
    std::size_t at = Le(archive, end + 16, 4);
    std::map<std::string, std::string> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (at + 46 > archive.size() || Le(archive, at, 4) != 0x02014b50)
            return std::nullopt;
        const std::uint32_t method = Le(archive, at + 10, 2);
        const std::uint32_t packed = Le(archive, at + 20, 4);
        const std::uint32_t size = Le(archive, at + 24, 4);
        const std::uint32_t nameLength = Le(archive, at + 28, 2);
        // The extra field and comment lengths, skipped together with the name to reach the next
        // directory entry.
        const std::uint32_t skipped = Le(archive, at + 30, 2) + Le(archive, at + 32, 2);
        const std::uint32_t local = Le(archive, at + 42, 4);
        const std::string name = archive.substr(at + 46, nameLength);
        at += 46 + nameLength + skipped;

        if (local + 30 > archive.size() || Le(archive, local, 4) != 0x04034b50)
            return std::nullopt;
        // Data begins after the local header's 30 fixed bytes plus the local name and extra
        // lengths. These can differ from the directory's own, so they are read again here.
        const std::size_t data =
            local + 30 + Le(archive, local + 26, 2) + Le(archive, local + 28, 2);
        if (data + packed > archive.size())
            return std::nullopt;
        const std::string content = archive.substr(data, packed);
        // Duplicate names keep the last entry written.
        if (method == 0) {
            entries[name] = content;
        } else if (method == 8) {
            std::optional<std::string> inflated = Inflate(content, size);
            if (!inflated)
                return std::nullopt;
            entries[name] = std::move(*inflated);
        } else {
            return std::nullopt;
        }
    }
    return entries;
}

} // namespace dalmiro::test
