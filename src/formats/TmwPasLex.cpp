/*
 * Moves the tokenizers to a place in the text and reads the token there at once, while the
 * look-ahead walks the same text from a position of its own.
 */
#include "TmwPasLex.h"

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

void TmwBasePasLex::SetRunPos(int Value)
{
    Run = Value;
    Next();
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
    // A line break stays unread, so the next call of Next returns it as ptCRLF and counts the
    // line.
    for (char16_t c = fOrigin[Run]; c != 0 && c != u'\n' && c != u'\r'; c = fOrigin[Run])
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
