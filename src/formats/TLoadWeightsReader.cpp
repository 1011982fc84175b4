/*
 * Turns the load weights file into TLoad entries: one method fetches the text, the other walks it
 * token by token and appends straight to the store. Read and number errors both arrive as TError
 * and end in one log line, so start-up goes on.
 */
#include "TLoadWeightsReader.h"

#include "TLexer.h"
#include "core/Numbers.h"
#include "core/TError.h"
#include "core/TextFiles.h"

#include <QFileInfo>

void TLoadWeightsReader::ParseLoadWeights(const QString &text, std::vector<TLoad> &into)
{
    TLexer reader;
    TmwPasLex &lex = reader.Lexer;
    lex.SetOrigin(text);
    // Only blanks in front of the first entry are passed over; the first word itself is an entry.
    if (lex.IsSpace())
        lex.NextNoSpace();
    while (lex.TokenID() != ptNull) {
        if (lex.TokenID() != ptUnknown) {
            TLoad load;
            const QStringView word = reader.ReadWordView();
            const qsizetype colon = word.indexOf(QLatin1Char(':'));
            // With "coal: 1000" the word is "coal:", the name "coal" and the next token the
            // weight; without a colon the name stays empty.
            if (colon >= 0)
                load.Name = word.first(colon).toString();
            lex.NextNoJunk();
            load.Weight = Numbers::StrToInt(lex.Token());
            // Reached only once the number has converted, so a faulty entry is not stored.
            into.push_back(std::move(load));
        }
        lex.NextNoSpace();
    }
}

void TLoadWeightsReader::ReadLoadWeights(const TReadContext &context, TData &data)
{
    const QString path = context.Path(QStringLiteral("data\\load_weights.txt"));
    if (!QFileInfo(path).isFile())
        return;
    try {
        QString text;
        QString error;
        if (!TextFiles::ReadText(path, context.Utf8(), text, &error))
            throw TError(error);
        ParseLoadWeights(text, data.Loads);
    } catch (const TError &) {
        context.LogAdd(QStringLiteral("Błąd wczytywania wag jednostek ładunków."));
    }
}
