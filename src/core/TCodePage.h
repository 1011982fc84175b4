#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <utility>
#include <vector>

// A Windows single-byte code page held as a 256-entry table, so the loader's thousands of files
// decode in a plain table lookup per byte. Bytes a page leaves undefined map to the C1 control of
// the same number, as Windows does, which keeps every byte round-trippable.
class TCodePage
{
public:
    // "windows-1250" / "cp1250" and "windows-1251" / "cp1251" (any letter case); null otherwise.
    static const TCodePage *find(QByteArrayView name);
    static const TCodePage &windows1250();
    static const TCodePage &windows1251();

    QByteArray name() const { return m_name; }
    QString decode(QByteArrayView bytes) const;
    // The same into text, whose room is reused when it is large enough.
    void decodeInto(QByteArrayView bytes, QString &text) const;
    // Characters the page lacks become "?" (one per character, surrogate pairs included).
    QByteArray encode(QStringView text) const;
    // The byte of a UTF-16 code unit; false when the page has no such character.
    bool toByte(char16_t c, char &byte) const;
    char16_t toUnicode(unsigned char byte) const { return m_table[byte]; }

private:
    TCodePage(QByteArray name, const std::array<char16_t, 128> &upper);
    // text holds bytes widened as Latin-1; the bytes above 0x7F become the page's characters.
    void mapHighBytes(QByteArrayView bytes, QString &text) const;

    QByteArray m_name;
    std::array<char16_t, 256> m_table{};
    std::vector<std::pair<char16_t, unsigned char>> m_reverse; // sorted by character, non-ASCII only
};
