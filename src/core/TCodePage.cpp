/*
 * Translates between bytes and UTF-16 for two Windows code pages. The constructor builds a forward
 * table indexed by byte and a sorted reverse list from one 128-entry array, and neither changes
 * afterwards. Decoding first widens the bytes as Latin-1, then mapHighBytes overwrites the places
 * where the page differs. Encoding goes one code unit at a time through toByte, which searches the
 * reverse list.
 */
#include "TCodePage.h"

#include <algorithm>
#include <cstring>

namespace {

// Bytes 0x80..0xFF; 0x00..0x7F are ASCII in both pages.
constexpr std::array<char16_t, 128> Cp1250Upper = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

// Entry n belongs to byte 0x80 + n, as in Cp1250Upper. The order of entries is the mapping itself,
// so one inserted or dropped value would shift every byte after it.
constexpr std::array<char16_t, 128> Cp1251Upper = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // F8
};

bool sameName(QByteArrayView a, const char *b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

TCodePage::TCodePage(QByteArray name, const std::array<char16_t, 128> &upper) : m_name(std::move(name))
{
    // The ASCII half maps to itself, which lets mapHighBytes run whole groups through the table
    // without spoiling their ASCII bytes.
    for (int i = 0; i < 128; ++i)
        m_table[i] = char16_t(i);
    for (int i = 0; i < 128; ++i) {
        m_table[128 + i] = upper[i];
        // Each upper entry is stored in both directions: in the 1250 page upper[10] is 0x0160, so
        // byte 0x8A decodes to it and the pair (0x0160, 0x8A) leads back.
        m_reverse.emplace_back(upper[i], static_cast<unsigned char>(128 + i));
    }
    // toByte does a binary search, which needs this order.
    std::sort(m_reverse.begin(), m_reverse.end());
}

const TCodePage &TCodePage::windows1250()
{
    // Built on the first call and kept until the program ends, so references and the pointers from
    // find stay valid and are not the caller's to delete.
    static const TCodePage page(QByteArrayLiteral("windows-1250"), Cp1250Upper);
    return page;
}

const TCodePage &TCodePage::windows1251()
{
    static const TCodePage page(QByteArrayLiteral("windows-1251"), Cp1251Upper);
    return page;
}

// The name has to match in full apart from letter case; surrounding blanks are not trimmed.
const TCodePage *TCodePage::find(QByteArrayView name)
{
    if (sameName(name, "windows-1250") || sameName(name, "cp1250"))
        return &windows1250();
    if (sameName(name, "windows-1251") || sameName(name, "cp1251"))
        return &windows1251();
    return nullptr;
}

QString TCodePage::decode(QByteArrayView bytes) const
{
    QString text = QString::fromLatin1(bytes);
    mapHighBytes(bytes, text);
    return text;
}

void TCodePage::decodeInto(QByteArrayView bytes, QString &text) const
{
    text.resize(0); // keeps the room
    text.append(QLatin1StringView(bytes.data(), bytes.size()));
    mapHighBytes(bytes, text);
}

// text must already hold exactly one character per byte, since the loops write by byte index and
// never resize it.
void TCodePage::mapHighBytes(QByteArrayView bytes, QString &text) const
{
    // Simulator files are mostly ASCII: Qt widens Latin-1 with vector instructions, and only the
    // eight-byte groups holding a byte above 0x7F are then mapped through the table.
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    // Unsigned bytes are needed for indexing: as signed char, 0x8A would become a negative index.
    const unsigned char *in = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        // memcpy reads the eight bytes without requiring in + i to be aligned. The mask tests the
        // top bit of every byte, so byte order does not matter.
        std::memcpy(&word, in + i, 8);
        if (word & 0x8080808080808080ULL) {
            for (int k = 0; k < 8; ++k)
                out[i + k] = m_table[in[i + k]];
        }
    }
    // The last n % 8 bytes do not fill a group and are mapped singly.
    for (; i < n; ++i)
        out[i] = m_table[in[i]];
}

bool TCodePage::toByte(char16_t c, char &byte) const
{
    if (c < 0x80) {
        byte = char(c);
        return true;
    }
    // Pairs compare by character first, and 0 is the lowest byte, so the search lands on the entry
    // for c if there is one. Otherwise it lands on a larger character or the end, and byte is left
    // unset.
    const auto it = std::lower_bound(m_reverse.begin(), m_reverse.end(), std::pair<char16_t, unsigned char>(c, 0));
    if (it == m_reverse.end() || it->first != c)
        return false;
    byte = char(it->second);
    return true;
}

QByteArray TCodePage::encode(QStringView text) const
{
    QByteArray bytes;
    bytes.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        char byte;
        if (toByte(c, byte)) {
            bytes.append(byte);
            continue;
        }
        bytes.append('?');
        // Skipping the low half makes a surrogate pair cost one "?"; an unpaired surrogate gets
        // its own.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
    }
    return bytes;
}
