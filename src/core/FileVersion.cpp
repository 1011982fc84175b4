/*
 * Reads the version numbers of a Windows executable straight from its bytes, so it needs no
 * Windows API. The file is mapped, or read whole if mapping fails, and wrapped in a bounds-checked
 * view. From there the walk goes through the PE headers and section table to the resource tree,
 * and down it to the version block. A missing or malformed piece ends the walk with an empty
 * optional, which callers receive as an empty string.
 */
#include "TUtil.h"

#include <QFile>

#include <optional>
#include <vector>

namespace {

// Little-endian reads over an untrusted image; every access is bounds-checked.
class TImage
{
public:
    explicit TImage(QByteArrayView bytes) : m_data(reinterpret_cast<const uchar *>(bytes.data())), m_size(quint64(bytes.size())) {}

    // Subtracting from the size instead of adding offset and length keeps the test from wrapping
    // around for huge offsets.
    bool has(quint64 offset, quint64 length) const { return offset <= m_size && length <= m_size - offset; }
    std::optional<quint16> u16(quint64 offset) const
    {
        if (!has(offset, 2))
            return std::nullopt;
        return quint16(m_data[offset] | (m_data[offset + 1] << 8));
    }
    std::optional<quint32> u32(quint64 offset) const
    {
        if (!has(offset, 4))
            return std::nullopt;
        return quint32(m_data[offset]) | (quint32(m_data[offset + 1]) << 8) | (quint32(m_data[offset + 2]) << 16)
             | (quint32(m_data[offset + 3]) << 24);
    }

private:
    const uchar *m_data;
    quint64 m_size;
};

// One section's placement: where it lies in memory once loaded, and where its bytes lie in the
// file.
struct TSection
{
    quint32 virtualAddress, virtualSize, rawSize, rawOffset;
};

constexpr quint32 ResourceTypeVersion = 16;
constexpr quint32 FixedInfoSignature = 0xFEEF04BD;
constexpr quint32 SubdirectoryFlag = 0x80000000u;

struct TVersion
{
    quint32 ms = 0, ls = 0;
};

// Turns an address in the loaded image into a file offset. With a section at address 0x3000 stored
// at 0x1800, the address 0x3010 gives 0x1810. Empty when no section covers the address or when the
// requested length runs past the bytes stored in the file.
std::optional<quint64> rvaToOffset(const std::vector<TSection> &sections, quint32 rva, quint32 length)
{
    for (const TSection &s : sections) {
        // Either size may be the larger one: raw data is padded to the file alignment, while
        // memory may extend past it.
        const quint64 span = qMax(s.virtualSize, s.rawSize);
        if (rva < s.virtualAddress || quint64(rva) - s.virtualAddress >= span)
            continue;
        const quint64 delta = quint64(rva) - s.virtualAddress;
        // Bytes past the raw data are zero-filled in memory and absent from the file.
        if (delta + length > s.rawSize)
            return std::nullopt;
        return quint64(s.rawOffset) + delta;
    }
    return std::nullopt;
}

// Offset of the first entry's target in a resource directory; for the root level the entry
// with the wanted identifier.
std::optional<quint32> directoryEntry(const TImage &image, quint64 directory, std::optional<quint32> wantedId)
{
    // A directory has a 16-byte header ending in two counts, named entries and then numbered ones;
    // the 8-byte entries follow in that same order.
    const auto named = image.u16(directory + 12);
    const auto ids = image.u16(directory + 14);
    if (!named || !ids)
        return std::nullopt;
    const quint32 count = quint32(*named) + *ids;
    for (quint32 i = 0; i < count; ++i) {
        const quint64 entry = directory + 16 + quint64(i) * 8;
        const auto name = image.u32(entry);
        const auto target = image.u32(entry + 4);
        if (!name || !target)
            return std::nullopt;
        // A set high bit in the first field means it refers to a name string, so such an entry
        // can't match a numeric identifier.
        if (!wantedId || (!(*name & SubdirectoryFlag) && *name == *wantedId))
            return *target;
    }
    return std::nullopt;
}

// Returns the two raw version words, or nothing as soon as a check fails.
std::optional<TVersion> readVersion(const TImage &image)
{
    // An empty optional compares unequal to a value, so an image too short to read is rejected
    // here too.
    if (image.u16(0) != quint16(0x5A4D)) // "MZ"
        return std::nullopt;
    const auto peOffset = image.u32(0x3C);
    if (!peOffset || image.u32(*peOffset) != quint32(0x00004550)) // "PE\0\0"
        return std::nullopt;
    const quint64 coff = quint64(*peOffset) + 4;
    const auto sectionCount = image.u16(coff + 2);
    const auto optionalSize = image.u16(coff + 16);
    if (!sectionCount || !optionalSize)
        return std::nullopt;
    // The optional header follows the 20-byte COFF header. Its magic tells 32-bit from 64-bit
    // images, whose data directories start at different offsets.
    const quint64 optional = coff + 20;
    const auto magic = image.u16(optional);
    quint64 directories = 0;
    if (magic == quint16(0x10B))
        directories = optional + 96;
    else if (magic == quint16(0x20B))
        directories = optional + 112;
    else
        return std::nullopt;
    // The directory count sits just before the directories. Resources are the third one, index 2,
    // so at least three must be declared and fit in the optional header.
    const auto directoryCount = image.u32(directories - 4);
    if (!directoryCount || *directoryCount < 3 || directories + 3 * 8 > optional + *optionalSize)
        return std::nullopt;
    const auto resourceRva = image.u32(directories + 2 * 8);
    if (!resourceRva || *resourceRva == 0)
        return std::nullopt;

    std::vector<TSection> sections;
    // Section headers, 40 bytes each, start right after the optional header, whose size is taken
    // from the file and not assumed.
    const quint64 table = optional + *optionalSize;
    for (quint32 i = 0; i < *sectionCount; ++i) {
        const quint64 s = table + quint64(i) * 40;
        const auto vsize = image.u32(s + 8), va = image.u32(s + 12), rsize = image.u32(s + 16),
                   roff = image.u32(s + 20);
        if (!vsize || !va || !rsize || !roff)
            return std::nullopt;
        if (!image.has(*roff, *rsize))
            continue; // truncated section: its data cannot be trusted
        sections.push_back({*va, *vsize, *rsize, *roff});
    }

    const auto root = rvaToOffset(sections, *resourceRva, 16);
    if (!root)
        return std::nullopt;
    // Type level: RT_VERSION; name and language levels: the first entry.
    std::optional<quint32> wanted = ResourceTypeVersion;
    quint32 target = 0;
    quint64 directory = *root;
    // Three levels are walked: type, name, language. The first two must lead to subdirectories and
    // the last to a data entry. The wanted identifier is cleared after the first level, so the
    // lower ones take whichever entry comes first.
    for (int level = 0; level < 3; ++level) {
        const auto found = directoryEntry(image, directory, wanted);
        if (!found)
            return std::nullopt;
        target = *found;
        wanted.reset();
        const bool subdirectory = target & SubdirectoryFlag;
        if (level < 2 && !subdirectory)
            return std::nullopt;
        if (level == 2 && subdirectory)
            return std::nullopt;
        // Targets are relative to the root of the resource tree, not to the directory that holds
        // them.
        directory = *root + (target & ~SubdirectoryFlag);
    }
    // Unlike the tree's own offsets, the address in the data entry is relative to the image, so it
    // needs the section lookup again.
    const quint64 dataEntry = *root + target;
    const auto dataRva = image.u32(dataEntry);
    const auto dataSize = image.u32(dataEntry + 4);
    if (!dataRva || !dataSize)
        return std::nullopt;
    const auto block = rvaToOffset(sections, *dataRva, *dataSize);
    if (!block)
        return std::nullopt;

    // VS_VERSIONINFO: length, value length, type, the key "VS_VERSION_INFO" with its terminator,
    // padding to 32 bits, then VS_FIXEDFILEINFO.
    const quint64 blockEnd = *block + qMin<quint64>(*dataSize, image.u16(*block).value_or(0));
    const auto valueLength = image.u16(*block + 2);
    if (!valueLength || *valueLength < 52)
        return std::nullopt;
    static const char16_t key[] = u"VS_VERSION_INFO";
    quint64 at = *block + 6;
    for (const char16_t *k = key;; ++k) {
        if (image.u16(at) != quint16(*k))
            return std::nullopt;
        at += 2;
        if (*k == 0)
            break;
    }
    // Rounds up to a multiple of 4 counted from the block's start. The 6-byte header and the
    // 32-byte key end at 38, so the value begins at 40.
    at = *block + ((at - *block + 3) & ~quint64(3));
    // The end is the smaller of the resource's size and the block's own stated length; an
    // unreadable length counts as 0 and fails here.
    if (at + 52 > blockEnd || image.u32(at) != FixedInfoSignature)
        return std::nullopt;
    const auto ms = image.u32(at + 8);
    const auto ls = image.u32(at + 12);
    if (!ms || !ls)
        return std::nullopt;
    return TVersion{*ms, *ls};
}

// Replaces each %d with the next number and %% with a percent sign. With 23, 5 and 1, "%d.%d"
// gives "23.5". Other sequences, and a %d after the third number, are copied unchanged.
QString formatVersion(const QString &format, const quint32 (&numbers)[3])
{
    QString text;
    int next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == QLatin1Char('%') && i + 1 < format.size()) {
            const QChar conversion = format[i + 1];
            if (conversion == QLatin1Char('d') && next < 3) {
                text += QString::number(numbers[next++]);
                ++i;
                continue;
            }
            if (conversion == QLatin1Char('%')) {
                text += QLatin1Char('%');
                ++i;
                continue;
            }
        }
        text += format[i];
    }
    return text;
}

} // namespace

QString GetFileVersionFromImage(QByteArrayView image, const QString &format)
{
    const auto version = readVersion(TImage(image));
    if (!version)
        return {};
    // Each word packs two 16-bit parts, the high half first: 0x00170005 gives 23 and 5. The fourth
    // part, the low half of ls, is not passed on.
    const quint32 numbers[3] = {version->ms >> 16, version->ms & 0xFFFF, version->ls >> 16};
    return formatVersion(format, numbers);
}

QString GetFileVersion(const QString &fileName, const QString &format)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0)
        return {};
    // Executables can be large; mapping avoids reading what the resource walk never touches.
    if (const uchar *mapped = file.map(0, file.size()))
        return GetFileVersionFromImage(QByteArrayView(mapped, file.size()), format);
    // Some files can't be mapped, so the fallback reads the whole content into memory.
    return GetFileVersionFromImage(file.readAll(), format);
}
