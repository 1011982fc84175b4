#include "ScenarioConfigText.h"

#include "TLexer.h"

#include "ReaderText.h"
#include "core/Numbers.h"
#include "core/TError.h"

#include <vector>

using ReaderText::SameText;

namespace {

QString clockText(const QTime &time) { return time.toString(QStringLiteral("h:mm")); }

struct TCut
{
    int From;
    int To;
};

} // namespace

QString ChangeConfig(const QString &text, const TConfig &config)
{
    try {
        // Without a start time the entries could not be written; the scenario's own stay.
        if (!config.StartTime.isValid())
            throw TError(QStringLiteral("no start time"));
        TLexer reader;
        reader.Lexer.SetOrigin(text);
        TmwPasLex &lex = reader.Lexer;
        auto tokenEnd = [&] { return lex.TokenPos() + lex.TokenLen(); };
        // End of the cut of a section: its end keyword, or the last word when the text ends first.
        auto sectionEnd = [&](QStringView endKeyword) {
            int last = tokenEnd();
            for (;;) {
                lex.NextNoSpace();
                if (lex.TokenID() == ptNull)
                    return last;
                if (lex.TokenID() == ptSlash)
                    reader.SkipBlockComment();
                last = tokenEnd();
                if (lex.TokenID() == ptIdentifier && SameText(lex.TokenView(), endKeyword))
                    return last;
            }
        };

        std::vector<TCut> cuts;
        // A block comment or description that the text never closes would swallow everything the
        // copy puts behind it, "FirstInit" and the trainsets included: it is closed at the end.
        QString closing;
        if (lex.IsSpace())
            lex.NextNoSpace();
        while (lex.TokenID() != ptNull) {
            const int from = lex.TokenPos();
            if (lex.TokenID() == ptSlash) {
                // Words inside block comments and descriptions are no entries; cutting from one of
                // them would swallow the comment's end or the text that follows.
                lex.InitAhead();
                const bool opensComment = lex.AheadTokenID() == ptStar;
                reader.SkipBlockComment();
                if (opensComment && lex.TokenID() == ptNull)
                    closing += QStringLiteral("\r\n*/");
            } else if (lex.TokenID() == ptIdentifier) {
                const QStringView word = lex.TokenView();
                if (SameText(word, u"description")) {
                    while (lex.TokenID() != ptNull
                           && !(lex.TokenID() == ptIdentifier && SameText(lex.TokenView(), u"enddescription")))
                        lex.Next();
                    if (lex.TokenID() == ptNull)
                        closing += QStringLiteral("\r\nenddescription");
                } else if (SameText(word, u"config")) {
                    cuts.push_back({from, sectionEnd(u"endconfig")});
                } else if (SameText(word, u"atmo")) {
                    cuts.push_back({from, sectionEnd(u"endatmo")});
                } else if (SameText(word, u"time")) {
                    cuts.push_back({from, sectionEnd(u"endtime")});
                } else if (SameText(word, u"movelight")) {
                    int to = tokenEnd();
                    lex.NextNoSpace();
                    if (lex.TokenID() != ptNull)
                        to = tokenEnd();
                    cuts.push_back({from, to});
                } else if (SameText(word, u"scenario")) {
                    const QStringView key = reader.ReadWordView();
                    if (SameText(key, u"scenario.weather.temperature") || SameText(key, u"scenario.time.override")) {
                        int to = from + int(key.size());
                        lex.NextNoSpace();
                        if (lex.TokenID() != ptNull) {
                            reader.ReadWordView();
                            to = lex.TokenPos(); // the blank or end behind the value
                        }
                        cuts.push_back({from, to});
                    }
                }
            }
            if (lex.TokenID() == ptNull)
                break;
            lex.NextNoSpace();
        }

        QString rest;
        int at = 0;
        for (const TCut &cut : cuts) {
            rest += QStringView(text).mid(at, cut.From - at);
            at = cut.To;
        }
        rest += QStringView(text).mid(at);
        if (!closing.isEmpty())
            rest += closing + QStringLiteral("\r\n");

        const QTime time = config.Time.isValid() ? config.Time.time() : config.StartTime;
        const QString crlf = QStringLiteral("\r\n");
        QString result;
        result += QStringLiteral("config ") + crlf;
        result += QStringLiteral("scenario.time.override ") + clockText(time) + QStringLiteral(" ") + crlf;
        result += QStringLiteral("scenario.weather.temperature ") + Numbers::FloatToStr(config.Temperature)
                  + QStringLiteral(" ") + crlf;
        result += QStringLiteral("movelight ") + QString::number(config.Day) + QStringLiteral(" ") + crlf;
        result += config.Other + crlf;
        result += QStringLiteral("endconfig") + crlf;
        // The fog starts where it ends: the launcher offers one visibility value.
        const QString fog = QString::number(config.FogEnd);
        result += QStringLiteral("atmo 0 0 0 ") + fog + u' ' + fog + QStringLiteral(" 0 0 0 ")
                  + Numbers::FloatToStr(config.Overcast) + QStringLiteral(" endatmo") + crlf;
        result += QStringLiteral("time ") + clockText(config.StartTime) + QStringLiteral(" 0 0 endtime ") + crlf;
        result += rest;
        return result;
    } catch (...) {
        return text;
    }
}
