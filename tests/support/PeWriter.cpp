/*
 * Assembles a small PE image in memory, with numbers in little-endian order. resourceSection()
 * appends the resource tree and its data into one block, and Build() places that block behind
 * zero-filled headers whose fields are set at computed offsets. The block starts at 0x200 in the
 * file but at 0x1000 from the image base once loaded, so the two kinds of position must not be
 * mixed. LayoutOf() runs the same resourceSection(), which keeps its offsets in step with what
 * Build() writes.
 */
#include "PeWriter.h"

#include <QFile>

namespace PeWriter {

namespace {

constexpr int PeHeaderOffset = 0x80;
constexpr int FileAlignment = 0x200;
constexpr quint32 SectionRva = 0x1000;

void put16(QByteArray &b, int at, quint16 v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

void put32(QByteArray &b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

void append16(QByteArray &b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

void append32(QByteArray &b, quint32 v)
{
    append16(b, quint16(v & 0xFFFF));
    append16(b, quint16(v >> 16));
}

void align4(QByteArray &b)
{
    while (b.size() % 4)
        b.append('\0');
}

int optionalHeaderSize(const Options &o) { return o.pe32Plus ? 240 : 224; }

// With the 64-bit header this is 128 + 4 + 20 + 240 = 392. The single 40-byte section header then
// ends at 432, inside the 512 bytes that come before the resources.
int sectionTableOffset(const Options &o) { return PeHeaderOffset + 4 + 20 + optionalHeaderSize(o); }

// A resource directory with id entries (id, target offset relative to the resource root).
void appendDirectory(QByteArray &b, const QList<QPair<quint32, quint32>> &entries)
{
    append32(b, 0); // characteristics
    append32(b, 0); // time stamp
    append16(b, 0); // major version
    append16(b, 0); // minor version
    append16(b, 0); // named entries
    append16(b, quint16(entries.size()));
    for (const auto &e : entries) {
        append32(b, e.first);
        append32(b, e.second);
    }
}

QByteArray versionInfo(const Options &o, int *fixedOffset)
{
    QByteArray b;
    append16(b, 0);  // wLength, patched below
    append16(b, 52); // wValueLength
    append16(b, 0);  // wType: binary
    // The loop includes the literal's terminating zero, which the key needs. That makes 6 + 16 * 2
    // = 38 bytes, padded to 40, so the fixed part starts at 40 and the complete block is 92 bytes
    // long.
    for (const char16_t c : u"VS_VERSION_INFO")
        append16(b, quint16(c));
    align4(b);
    *fixedOffset = int(b.size());
    append32(b, 0xFEEF04BD);
    append32(b, 0x00010000); // structure version
    // Version 1.2 gives 0x00010002. The cast comes before the shift because a quint16 is promoted
    // to int, where a major number of 0x8000 or more would not fit after shifting.
    append32(b, (quint32(o.major) << 16) | o.minor);
    append32(b, (quint32(o.release) << 16) | o.build);
    append32(b, (quint32(o.major) << 16) | o.minor); // product version
    append32(b, (quint32(o.release) << 16) | o.build);
    append32(b, 0x3F); // flags mask
    append32(b, 0);    // flags
    append32(b, 0x40004); // VOS_NT_WINDOWS32
    append32(b, 1);       // VFT_APP
    append32(b, 0);
    append32(b, 0);
    append32(b, 0);
    put16(b, 0, quint16(b.size()));
    return b;
}

// The resource section's bytes and where its parts lie within it.
QByteArray resourceSection(const Options &o, int *versionAt, int *fixedAt)
{
    // Layout: type directory, then per type a name and a language directory, data entries, data.
    const QList<quint32> types = o.iconBeforeVersion ? QList<quint32>{3, 16} : QList<quint32>{16};
    QList<quint32> used;
    for (quint32 t : types)
        if (t != 16 || o.withVersion)
            used << t;
    // The section never stays without an entry: when the version is left out and no icon was asked
    // for, an icon is put in.
    if (used.isEmpty())
        used << 3;
    // With an icon and a version the type directory takes 16 + 8 * 2 = 32 bytes and the two
    // 48-byte blocks follow, so the data entries start at 128 and the data at 160.
    const int typeDirSize = 16 + 8 * int(used.size());
    const int perType = 2 * (16 + 8); // name and language directories
    const int dataEntries = typeDirSize + perType * int(used.size());
    const int dataStart = dataEntries + 16 * int(used.size());

    int fixedInBlock = 0;
    const QByteArray version = versionInfo(o, &fixedInBlock);
    const QByteArray icon(40, '\x11');
    QList<QByteArray> payloads;
    for (quint32 t : used)
        payloads << (t == 16 ? version : icon);

    QByteArray b;
    QList<QPair<quint32, quint32>> typeEntries;
    // The high bit marks an offset that leads to another directory. The language entry below has
    // it clear because it leads to a data entry.
    for (int i = 0; i < used.size(); ++i)
        typeEntries.append({used[i], 0x80000000u | quint32(typeDirSize + perType * i)});
    appendDirectory(b, typeEntries);
    for (int i = 0; i < used.size(); ++i) {
        const int nameDir = typeDirSize + perType * i;
        appendDirectory(b, {{1, 0x80000000u | quint32(nameDir + 24)}});
        appendDirectory(b, {{0x0409, quint32(dataEntries + 16 * i)}});
    }
    int offset = dataStart;
    QList<int> payloadOffsets;
    for (const QByteArray &p : payloads) {
        payloadOffsets << offset;
        // A data entry holds an address counted from the image base, unlike the directory offsets,
        // hence the added SectionRva.
        append32(b, SectionRva + quint32(offset));
        append32(b, quint32(p.size()));
        append32(b, 0);
        append32(b, 0);
        // This rounding has to match align4() in the loop below, or later entries would point
        // beside their data.
        offset += int((p.size() + 3) & ~3);
    }
    for (int i = 0; i < payloads.size(); ++i) {
        if (used[i] == 16) {
            *versionAt = int(b.size());
            *fixedAt = int(b.size()) + fixedInBlock;
        }
        b.append(payloads[i]);
        align4(b);
    }
    return b;
}

} // namespace

Layout LayoutOf(const Options &options)
{
    Layout layout;
    int versionAt = -1, fixedAt = -1;
    resourceSection(options, &versionAt, &fixedAt);
    layout.peHeader = PeHeaderOffset;
    layout.sectionTable = sectionTableOffset(options);
    layout.resources = FileAlignment;
    // Without a version resourceSection() leaves the -1 in place. With the default options the
    // version lies at 200 in the block, so at 712 in the file, and its fixed part at 752.
    layout.versionInfo = versionAt < 0 ? -1 : FileAlignment + versionAt;
    layout.fixedInfo = fixedAt < 0 ? -1 : FileAlignment + fixedAt;
    return layout;
}

QByteArray Build(const Options &options)
{
    int versionAt = -1, fixedAt = -1;
    const QByteArray rsrc = resourceSection(options, &versionAt, &fixedAt);
    const int rawSize = int((rsrc.size() + FileAlignment - 1) / FileAlignment * FileAlignment);

    QByteArray image(FileAlignment + rawSize, '\0');
    put16(image, 0, 0x5A4D); // "MZ"
    put32(image, 0x3C, PeHeaderOffset);

    int at = PeHeaderOffset;
    put32(image, at, 0x00004550); // "PE\0\0"
    at += 4;
    put16(image, at, options.pe32Plus ? 0x8664 : 0x014C); // machine
    put16(image, at + 2, 1);                               // sections
    put16(image, at + 16, quint16(optionalHeaderSize(options)));
    put16(image, at + 18, options.pe32Plus ? 0x0022 : 0x0102); // executable image
    at += 20;

    const int optional = at;
    put16(image, optional, options.pe32Plus ? 0x20B : 0x10B);
    put32(image, optional + 16, SectionRva); // entry point
    put32(image, optional + 32, 0x1000);      // section alignment
    put32(image, optional + 36, FileAlignment);
    put16(image, optional + 40, 6);           // operating system version
    put16(image, optional + 48, 6);           // subsystem version
    put32(image, optional + 56, SectionRva + quint32(rawSize)); // size of image
    put32(image, optional + 60, FileAlignment);                 // size of headers
    put16(image, optional + 68, 2);                              // GUI subsystem
    const int directories = optional + (options.pe32Plus ? 112 : 96);
    put32(image, directories - 4, 16);
    put32(image, directories + 2 * 8, SectionRva);
    put32(image, directories + 2 * 8 + 4, quint32(rsrc.size()));

    const int section = sectionTableOffset(options);
    // Eight bytes replace eight, so nothing behind them shifts, and the explicit size keeps the
    // trailing zeros in the name.
    image.replace(section, 8, QByteArray(".rsrc\0\0\0", 8));
    put32(image, section + 8, quint32(rsrc.size()));
    put32(image, section + 12, SectionRva);
    put32(image, section + 16, quint32(rawSize));
    put32(image, section + 20, FileAlignment);
    put32(image, section + 36, 0x40000040); // initialised data, readable

    image.replace(FileAlignment, rsrc.size(), rsrc);
    return image;
}

bool Write(const QString &path, const Options &options)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray image = Build(options);
    return file.write(image) == image.size();
}

} // namespace PeWriter
