/*
 * Glues tokens back into words as slices between two token positions; the QString forms copy those
 * slices. Word reads leave the tokenizer on the stopping token, so callers advance past it
 * themselves.
 */
#include "TLexer.h"


QStringView TLexer::ReadWordView()
{
    return ReadUntilView({ptCRLF, ptSpace, ptNull});
}

QStringView TLexer::ReadUntilView(TptTokenKinds Stop)
{
    // Consecutive tokens are adjacent in the text, so the word is one slice of it.
    const int start = Lexer.TokenPos();
    while (Lexer.TokenID() != ptNull && !Stop.contains(Lexer.TokenID()))
        Lexer.Next();
    return QStringView(Lexer.Origin() + start, Lexer.TokenPos() - start);
}

QString TLexer::ReadWord()
{
    return ReadWordView().toString();
}

QString TLexer::ReadUntil(TptTokenKinds Stop)
{
    return ReadUntilView(Stop).toString();
}

QString TLexer::ReadValue(const QStringList *Params, const TReadContext &context)
{
    if (Lexer.TokenID() != ptSymbol || Lexer.TokenView() != u"(")
        return ReadWord();
    Lexer.Next();
    bool ok = false;
    // For "(p2" the token is "p2", n becomes 2 and Params->at(1) is returned; "p0" is logged and
    // yields an empty string.
    const int n = Lexer.TokenView().mid(1).toInt(&ok);
    if (Params && ok && n >= 1 && n <= Params->size())
        return Params->at(n - 1);
    context.LogAdd(context.LabelStr(LOG_PHYSICS_PARSE_FAULT) + u' ' + Lexer.Token());
    return {};
}

void TLexer::SkipBlockComment()
{
    Lexer.InitAhead();
    // A lone slash leaves the tokenizer where it was.
    if (Lexer.AheadTokenID() != ptStar)
        return;
    do {
        Lexer.NextNoJunk();
        Lexer.AheadNext();
    } while (Lexer.TokenID() != ptNull && !(Lexer.TokenID() == ptStar && Lexer.AheadTokenID() == ptSlash));
}
