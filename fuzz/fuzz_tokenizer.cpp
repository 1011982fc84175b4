// The tokenizer and the word helpers every reader is built on: the input is tokenized once plainly
// (every token must advance, the end must be reached) and once driven by the first byte through the
// helpers, as the readers mix them; the ways that tell words or keywords by characters are checked
// against the token walk they stand for.
#include "FuzzSupport.h"

#include "formats/ScenarioKeywords.h"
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
        switch ((mode + round) % 10) {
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
        case 8: {
            // A vehicle entry's next word told by characters, against the tokens it stands for.
            TLexer walk;
            walk.Lexer = lex;
            walk.Lexer.NextNoJunk();
            const QStringView expected = walk.ReadUntilView({ptCRLF, ptSpace, ptSlashesComment});
            const QStringView word = lex.NextEntryWord();
            if (word != expected || lex.TokenPos() != walk.Lexer.TokenPos() || lex.TokenID() != walk.Lexer.TokenID()
                || lex.LineNumber() != walk.Lexer.LineNumber() || lex.LinePos() != walk.Lexer.LinePos())
                std::abort();
            break;
        }
        case 9: {
            // The scenario's keyword scan with and without passing eight characters at a time.
            TmwPasLex plain = lex;
            const auto wanted = [](QStringView t) { return ScenarioKeywords::IsKeyword(t); };
            const auto mayStart = [](const char16_t *p) { return ScenarioKeywords::MayStart(p); };
            lex.NextWanted(wanted, ScenarioKeywords::Quiet, true, mayStart,
                           [](const char16_t *p) { return ScenarioKeywords::SkipQuiet(p); });
            plain.NextWanted(wanted, ScenarioKeywords::Quiet, true, mayStart);
            if (lex.TokenPos() != plain.TokenPos() || lex.TokenID() != plain.TokenID()
                || lex.TokenLen() != plain.TokenLen() || lex.LineNumber() != plain.LineNumber()
                || lex.LinePos() != plain.LinePos())
                std::abort();
            break;
        }
        }
        lex.NextNoJunk();
    }
    return 0;
}
