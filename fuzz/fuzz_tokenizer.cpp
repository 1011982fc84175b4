// The tokenizer and the word helpers every reader is built on: the input is tokenized once plainly
// (every token must advance, the end must be reached) and once driven by the first byte through the
// helpers, as the readers mix them.
#include "FuzzSupport.h"

#include "formats/TLexer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    FuzzSupport::TEnv env;
    const uint8_t mode = data[0];
    const QString text = FuzzSupport::Text(data + 1, size - 1);

    TLexer plain;
    plain.Lexer.SetOrigin(text);
    int last = -1;
    qsizetype steps = 0;
    while (plain.Lexer.TokenID() != ptNull) {
        // Each token is at least one character: a walk never takes more steps than the text has.
        if (plain.Lexer.TokenPos() <= last || ++steps > text.size())
            std::abort();
        last = plain.Lexer.TokenPos();
        plain.Lexer.Next();
    }

    TLexer reader;
    TmwPasLex &lex = reader.Lexer;
    lex.SetOrigin(text);
    const QStringList params{QStringLiteral("a"), QStringLiteral("b")};
    for (int round = 0; lex.TokenID() != ptNull && round <= text.size(); ++round) {
        switch ((mode + round) % 8) {
        case 0: reader.ReadWord(); break;
        case 1: reader.ReadUntil({ptSquareClose, ptCRLF}); break;
        case 2: reader.ReadValue(&params, env.Context); break;
        case 3:
            if (lex.TokenID() == ptSlash)
                reader.SkipBlockComment();
            break;
        case 4: lex.NextID(ptIdentifier); break;
        case 5:
            lex.InitAhead();
            lex.AheadNext();
            break;
        case 6: reader.ReadWordView(); break;
        case 7: lex.NextNoSpace(); break;
        }
        lex.NextNoJunk();
    }
    return 0;
}
