/*
 * Scans the catalogue once per query and collects a result for each matching entry or model.
 * Search applies the type filter first and then chooses the test by kind: entryText supplies the
 * field of an entry-level kind, a revision search compares dates, and the remaining kinds go
 * through modelMatches. The caption lists must keep the order of the enums they belong to.
 */
#include "TCatalogueSearch.h"

#include "TFoldedMatch.h"

QStringList TCatalogueSearch::KindCaptions()
{
    return {QStringLiteral("Nazwy tekstury"),  QStringLiteral("Nazwy miniaturki"), QStringLiteral("Operatora"),
            QStringLiteral("Autora tekstury"), QStringLiteral("Autora zdjęć"),     QStringLiteral("Roku rewizji"),
            QStringLiteral("Modelu"),          QStringLiteral("Ładunku"),          QStringLiteral("Stacji macierzystej")};
}

QStringList TCatalogueSearch::FilterCaptions()
{
    return {QStringLiteral("Wszystkie typy pojazdów"), QStringLiteral("Tylko elektrowozy"),
            QStringLiteral("Tylko spalinowozy"), QStringLiteral("Tylko EZT"), QStringLiteral("Tylko wagony")};
}

bool TCatalogueSearch::Admits(TFilter filter, TTyp typ)
{
    switch (filter) {
    case sfAllTypes: return true;
    case sfElectric: return typ == tyELEKTROWOZ;
    case sfDiesel: return typ == tySPALINOWOZ;
    case sfMultipleUnits: return typ == tyEZT;
    // The range test depends on the order of the values in TTyp: a type placed between tyA and tyZ
    // counts as a wagon unless it is excluded like tyI.
    case sfWagons: return typ >= tyA && typ <= tyZ && typ != tyI;
    }
    return false;
}

QDate TCatalogueSearch::RevisionDate(const QString &revision)
{
    if (revision.size() != 10)
        return DayZero();
    QString text = revision;
    // Two characters replace two, so the length stays 10 as the indexing below requires.
    // "xx.05.2012" becomes 1 May 2012, and a year of "20xx" becomes 2001.
    text.replace(QLatin1String("xx"), QLatin1String("01"));
    // Digits only where the form has them: QDate would take a sign or a blank in a field.
    for (int i = 0; i < 10; ++i) {
        const bool dot = i == 2 || i == 5;
        if (dot ? text[i] != QLatin1Char('.') : !(text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')))
            return DayZero();
    }
    const QDate date(text.mid(6, 4).toInt(), text.mid(3, 2).toInt(), text.left(2).toInt());
    // Text of the right form can still name no real day: "31.02.2010" gets this far and gives
    // DayZero.
    return date.isValid() ? date : DayZero();
}

bool TCatalogueSearch::Searches(const TQuery &query)
{
    return query.Kind == skRevisionYear || query.Text.size() >= 2;
}

QString TCatalogueSearch::ItemText(const TTexture &texture)
{
    // Only the first model is looked at, so a result for a later model still shows the first one's
    // MiniD.
    if (!texture.Models.empty() && !texture.Models.front().MiniD.isEmpty())
        return texture.Plik + QStringLiteral(" [") + texture.Models.front().MiniD + QLatin1Char(']');
    return texture.Plik;
}

namespace {

// The text an entry-level kind tests; nullptr for the kinds that test dates or models.
const QString *entryText(const TTexture &t, TCatalogueSearch::TKind kind)
{
    switch (kind) {
    case TCatalogueSearch::skTextureName: return &t.Plik;
    case TCatalogueSearch::skOperator: return &t.Owner;
    case TCatalogueSearch::skTextureAuthor: return &t.Author;
    case TCatalogueSearch::skPhotoAuthor: return &t.Photos;
    case TCatalogueSearch::skHomeStation: return &t.Station;
    default: return nullptr;
    }
}

// Whether a model matches a model-level kind; models without physics have no load to match.
bool modelMatches(const TModel &model, TCatalogueSearch::TKind kind, const TFoldedMatch &match)
{
    switch (kind) {
    case TCatalogueSearch::skMiniName: return match.ContainedIn(model.MiniD);
    case TCatalogueSearch::skModel: return match.Equals(model.Model);
    case TCatalogueSearch::skLoad: return model.Fiz && match.ContainedIn(model.Fiz->LoadAccepted);
    default: return false;
    }
}

} // namespace

std::vector<TCatalogueSearch::TResult> TCatalogueSearch::Search(const TTextures &textures, const TQuery &query)
{
    std::vector<TResult> results;
    if (!Searches(query))
        return results;
    const TFoldedMatch match(query.Text);
    // Element 0 is the placeholder for vehicles outside the catalogue, not an entry to find.
    for (size_t i = 1; i < textures.size(); ++i) {
        // Results keep this plain pointer, so the catalogue has to outlive them.
        TTexture *t = textures[i].get();
        if (!Admits(query.Filter, t->Typ))
            continue;
        // The pointer also selects the branch: it is null only for kinds that test dates or
        // models, never because a field is empty.
        if (const QString *text = entryText(*t, query.Kind)) {
            if (query.Kind == skOperator ? match.Equals(*text) : match.ContainedIn(*text))
                results.push_back({t, 0, ItemText(*t)});
        } else if (query.Kind == skRevisionYear) {
            const QDate date = RevisionDate(t->Revision);
            // A revision that could not be read counts as DayZero, so it is found only when the
            // range includes that day. A range with From after To finds nothing.
            if (date >= query.From && date <= query.To)
                results.push_back({t, 0, ItemText(*t)});
        } else {
            // An entry with two matching models gives two results with the same Item, told apart
            // by the model index.
            for (size_t m = 0; m < t->Models.size(); ++m)
                if (modelMatches(t->Models[m], query.Kind, match))
                    results.push_back({t, int(m), ItemText(*t)});
        }
    }
    return results;
}
