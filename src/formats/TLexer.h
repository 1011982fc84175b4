#pragma once

#include "TmwPasLex.h"
#include "core/TReadContext.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// Base of every reader: one tokenizer and the helpers that glue tokens back into words.
// Readers reach the tokenizer as the value member Lexer (Lexer.Next()).
class TLexer
{
public:
    TLexer() = default;
    virtual ~TLexer() = default;

    TmwPasLex Lexer;

    // Tokens up to the next blank, line break or end of text, glued together ("//" comments included).
    QString ReadWord();
    // Tokens up to the first one whose kind is in Stop, or the end of text.
    QString ReadUntil(TptTokenKinds Stop);
    // "(pN" yields the N-th entry (1-based) of Params; anything else is read as a word. A reference
    // to no entry is logged.
    QString ReadValue(const QStringList *Params, const TReadContext &context);
    // On a slash: passes over a block comment, stopping on its closing star.
    void SkipBlockComment();

    // The same words as slices of the text, for readers that only compare them.
    QStringView ReadWordView();
    QStringView ReadUntilView(TptTokenKinds Stop);
};
