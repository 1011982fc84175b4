#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <initializer_list>

// Readers pass sets of kinds, so the order of the members is part of the interface.
enum TptTokenKind : std::uint8_t {
    ptComma,
    ptCRLF,
    ptEqual,
    ptError, // never produced
    ptFloat,
    ptIdentifier,
    ptInteger,
    ptMinus, // never produced; "-" is a ptSymbol
    ptNull,
    ptSlash,
    ptSlashesComment,
    ptSpace,
    ptSquareClose,
    ptSquareOpen,
    ptStar,
    ptSymbol,
    ptUnknown,
};

inline constexpr int TptTokenKindCount = ptUnknown + 1;

// A set of token kinds, e.g. TptTokenKinds{ptComma, ptCRLF}.
class TptTokenKinds
{
public:
    constexpr TptTokenKinds() = default;
    constexpr TptTokenKinds(std::initializer_list<TptTokenKind> kinds)
    {
        for (TptTokenKind kind : kinds)
            m_bits |= bit(kind);
    }

    constexpr bool contains(TptTokenKind kind) const { return (m_bits & bit(kind)) != 0; }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr TptTokenKinds &operator+=(TptTokenKind kind)
    {
        m_bits |= bit(kind);
        return *this;
    }
    constexpr TptTokenKinds &operator-=(TptTokenKind kind)
    {
        m_bits &= ~bit(kind);
        return *this;
    }
    constexpr TptTokenKinds operator+(TptTokenKind kind) const { return TptTokenKinds(*this) += kind; }
    constexpr TptTokenKinds operator-(TptTokenKind kind) const { return TptTokenKinds(*this) -= kind; }
    constexpr TptTokenKinds operator+(TptTokenKinds other) const { return fromBits(m_bits | other.m_bits); }
    constexpr bool operator==(const TptTokenKinds &) const = default;

private:
    static constexpr std::uint32_t bit(TptTokenKind kind) { return std::uint32_t(1) << kind; }
    static constexpr TptTokenKinds fromBits(std::uint32_t bits)
    {
        TptTokenKinds set;
        set.m_bits = bits;
        return set;
    }
    std::uint32_t m_bits = 0;
};

struct TTokenPoint
{
    int X = 0; // column
    int Y = 0; // line
    bool operator==(const TTokenPoint &) const = default;
};

// Splits simulator text into tokens. Tokens are positions in the text; nothing is copied
// unless Token() is asked for.
// The text is not owned: it ends at its first code 0 and must stay alive and unchanged while tokenized.
class TmwBasePasLex
{
public:
    TmwBasePasLex() = default;
    virtual ~TmwBasePasLex() = default;

    // Sets the text and reads its first token.
    virtual void SetOrigin(const char16_t *Value);
    // QString::utf16() is always zero-terminated; the string must outlive the tokenizing.
    void SetOrigin(const QString &Value) { SetOrigin(reinterpret_cast<const char16_t *>(Value.utf16())); }
    void SetOrigin(QString &&) = delete; // a temporary would leave the tokenizer on freed text

    void Init();
    void Next();
    void NextNoJunk();
    void NextNoSpace();
    void NextID(TptTokenKind ID);

    QString Token() const { return QString(reinterpret_cast<const QChar *>(fOrigin + fTokenPos), TokenLen()); }
    QStringView TokenView() const { return QStringView(fOrigin + fTokenPos, TokenLen()); }
    int TokenLen() const { return Run - fTokenPos; }
    int TokenPos() const { return fTokenPos; }
    TptTokenKind TokenID() const { return FTokenID; }
    int LineNumber() const { return fLineNumber; }
    int LinePos() const { return fLinePos; }
    const char16_t *Origin() const { return fOrigin; }
    int RunPos() const { return Run; }
    // Value must lie within the text (at most the index of its terminator).
    void SetRunPos(int Value);
    TTokenPoint PosXY() const { return {fTokenPos - fLinePos, fLineNumber}; }
    bool IsJunk() const { return FTokenID == ptCRLF || FTokenID == ptSlashesComment || FTokenID == ptSpace; }
    bool IsSpace() const { return FTokenID == ptCRLF || FTokenID == ptSpace; }

protected:
    using TProc = void (TmwBasePasLex::*)();
    static constexpr int ProcTableSize = 730;
    // Shared by every tokenizer: it depends on nothing but the character code.
    static const std::array<TProc, ProcTableSize> fProcTable;

    const char16_t *fOrigin = u"";
    int Run = 0;
    int fTokenPos = 0;
    int fLineNumber = 0;
    TptTokenKind FTokenID = ptNull;
    int fLinePos = 0;

private:
    friend class TmwPasLex;

    static std::array<TProc, ProcTableSize> MakeProcTable();

    void NullProc();
    void SpaceProc();
    void LFProc();
    void CRProc();
    void CommaProc();
    void EqualProc();
    void StarProc();
    void SquareOpenProc();
    void SquareCloseProc();
    void SlashProc();
    void SymbolProc();
    void NumberProc();
    void IdentProc();
    void UnknownProc();
};

// The tokenizer with a second one over the same text that looks ahead without moving this one.
class TmwPasLex : public TmwBasePasLex
{
public:
    using TmwBasePasLex::SetOrigin;
    void SetOrigin(const char16_t *Value) override;

    void InitAhead();
    void AheadNext();

    TmwBasePasLex &AheadLex() { return fAheadLex; }
    const TmwBasePasLex &AheadLex() const { return fAheadLex; }
    QString AheadToken() const { return fAheadLex.Token(); }
    QStringView AheadTokenView() const { return fAheadLex.TokenView(); }
    TptTokenKind AheadTokenID() const { return fAheadLex.TokenID(); }

private:
    TmwBasePasLex fAheadLex;
};
