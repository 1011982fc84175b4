#include "TmwPasLex.h"

namespace {

constexpr int CharClassSize = 730;

// Letters with diacritics below 730 deliberately break identifiers; readers glue words back together.
constexpr std::array<bool, CharClassSize> MakeIdentifierTable()
{
    std::array<bool, CharClassSize> table{};
    for (char16_t c = u'0'; c <= u'9'; ++c)
        table[c] = true;
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        table[c] = true;
    for (char16_t c = u'a'; c <= u'z'; ++c)
        table[c] = true;
    table[u'_'] = true;
    return table;
}

constexpr std::array<bool, CharClassSize> IdentifierChars = MakeIdentifierTable();

constexpr bool IsIdentifierChar(char16_t c)
{
    return c >= CharClassSize || IdentifierChars[c];
}

constexpr bool IsSpaceChar(char16_t c)
{
    return c >= 1 && c <= 32 && c != 10 && c != 13;
}

constexpr bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

std::array<TmwBasePasLex::TProc, TmwBasePasLex::ProcTableSize> TmwBasePasLex::MakeProcTable()
{
    std::array<TProc, ProcTableSize> table;
    table.fill(&TmwBasePasLex::UnknownProc);
    table[0] = &TmwBasePasLex::NullProc;
    for (int c = 1; c <= 32; ++c)
        table[c] = &TmwBasePasLex::SpaceProc;
    table[10] = &TmwBasePasLex::LFProc;
    table[13] = &TmwBasePasLex::CRProc;
    table[u','] = &TmwBasePasLex::CommaProc;
    table[u'='] = &TmwBasePasLex::EqualProc;
    table[u'*'] = &TmwBasePasLex::StarProc;
    table[u'['] = &TmwBasePasLex::SquareOpenProc;
    table[u']'] = &TmwBasePasLex::SquareCloseProc;
    table[u'/'] = &TmwBasePasLex::SlashProc;
    for (char16_t c : u"!\"%&'()+-.:;<>?@\\^`~")
        if (c)
            table[c] = &TmwBasePasLex::SymbolProc;
    for (char16_t c = u'0'; c <= u'9'; ++c)
        table[c] = &TmwBasePasLex::NumberProc;
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        table[c] = &TmwBasePasLex::IdentProc;
    for (char16_t c = u'a'; c <= u'z'; ++c)
        table[c] = &TmwBasePasLex::IdentProc;
    table[u'_'] = &TmwBasePasLex::IdentProc;
    return table;
}

const std::array<TmwBasePasLex::TProc, TmwBasePasLex::ProcTableSize> TmwBasePasLex::fProcTable =
    TmwBasePasLex::MakeProcTable();

void TmwBasePasLex::SetOrigin(const char16_t *Value)
{
    fOrigin = Value ? Value : u"";
    Init();
    Next();
}

void TmwBasePasLex::Init()
{
    fLineNumber = 0;
    fLinePos = 0;
    Run = 0;
}

void TmwBasePasLex::Next()
{
    fTokenPos = Run;
    const char16_t c = fOrigin[Run];
    if (c < ProcTableSize)
        (this->*fProcTable[c])();
    else
        IdentProc();
}

void TmwBasePasLex::NextNoJunk()
{
    do
        Next();
    while (IsJunk());
}

void TmwBasePasLex::NextNoSpace()
{
    do
        Next();
    while (IsSpace());
}

void TmwBasePasLex::NextID(TptTokenKind ID)
{
    do
        Next();
    while (FTokenID != ID && FTokenID != ptNull);
}

void TmwBasePasLex::SetRunPos(int Value)
{
    Run = Value;
    Next();
}

void TmwBasePasLex::NullProc()
{
    FTokenID = ptNull;
}

void TmwBasePasLex::SpaceProc()
{
    FTokenID = ptSpace;
    do
        ++Run;
    while (IsSpaceChar(fOrigin[Run]));
}

void TmwBasePasLex::LFProc()
{
    FTokenID = ptCRLF;
    ++Run;
    ++fLineNumber;
    fLinePos = Run;
}

void TmwBasePasLex::CRProc()
{
    FTokenID = ptCRLF;
    ++Run;
    if (fOrigin[Run] == u'\n')
        ++Run;
    ++fLineNumber;
    fLinePos = Run;
}

void TmwBasePasLex::CommaProc()
{
    FTokenID = ptComma;
    ++Run;
}

void TmwBasePasLex::EqualProc()
{
    FTokenID = ptEqual;
    ++Run;
}

void TmwBasePasLex::StarProc()
{
    FTokenID = ptStar;
    ++Run;
}

void TmwBasePasLex::SquareOpenProc()
{
    FTokenID = ptSquareOpen;
    ++Run;
}

void TmwBasePasLex::SquareCloseProc()
{
    FTokenID = ptSquareClose;
    ++Run;
}

void TmwBasePasLex::SlashProc()
{
    ++Run;
    if (fOrigin[Run] != u'/') {
        FTokenID = ptSlash;
        return;
    }
    FTokenID = ptSlashesComment;
    ++Run;
    for (char16_t c = fOrigin[Run]; c != 0 && c != u'\n' && c != u'\r'; c = fOrigin[Run])
        ++Run;
}

void TmwBasePasLex::SymbolProc()
{
    FTokenID = ptSymbol;
    ++Run;
}

void TmwBasePasLex::NumberProc()
{
    FTokenID = ptInteger;
    ++Run;
    for (;;) {
        const char16_t c = fOrigin[Run];
        if (c == u'.') {
            // "1..2" is a range, not a number with two dots.
            if (fOrigin[Run + 1] == u'.')
                break;
            FTokenID = ptFloat;
        } else if (!IsDigit(c) && c != u'e' && c != u'E') {
            break;
        }
        ++Run;
    }
}

void TmwBasePasLex::IdentProc()
{
    FTokenID = ptIdentifier;
    do
        ++Run;
    while (IsIdentifierChar(fOrigin[Run]));
}

void TmwBasePasLex::UnknownProc()
{
    FTokenID = ptUnknown;
    ++Run;
}

void TmwPasLex::SetOrigin(const char16_t *Value)
{
    TmwBasePasLex::SetOrigin(Value);
    fAheadLex.SetOrigin(Value);
}

void TmwPasLex::InitAhead()
{
    // Lines first, so a line break right after the current token is counted by the look-ahead.
    fAheadLex.fLineNumber = fLineNumber;
    fAheadLex.fLinePos = fLinePos;
    fAheadLex.SetRunPos(Run);
    while (fAheadLex.IsJunk())
        fAheadLex.Next();
}

void TmwPasLex::AheadNext()
{
    fAheadLex.NextNoJunk();
}
