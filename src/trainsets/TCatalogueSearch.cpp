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
    case sfWagons: return typ >= tyA && typ <= tyZ && typ != tyI;
    }
    return false;
}

QDate TCatalogueSearch::RevisionDate(const QString &revision)
{
    if (revision.size() != 10)
        return DayZero();
    QString text = revision;
    text.replace(QLatin1String("xx"), QLatin1String("01"));
    // Digits only where the form has them: QDate would take a sign or a blank in a field.
    for (int i = 0; i < 10; ++i) {
        const bool dot = i == 2 || i == 5;
        if (dot ? text[i] != QLatin1Char('.') : !(text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')))
            return DayZero();
    }
    const QDate date(text.mid(6, 4).toInt(), text.mid(3, 2).toInt(), text.left(2).toInt());
    return date.isValid() ? date : DayZero();
}

bool TCatalogueSearch::Searches(const TQuery &query)
{
    return query.Kind == skRevisionYear || query.Text.size() >= 2;
}

QString TCatalogueSearch::ItemText(const TTexture &texture)
{
    if (!texture.Models.empty() && !texture.Models.front().MiniD.isEmpty())
        return texture.Plik + QStringLiteral(" [") + texture.Models.front().MiniD + QLatin1Char(']');
    return texture.Plik;
}

std::vector<TCatalogueSearch::TResult> TCatalogueSearch::Search(const TTextures &textures, const TQuery &query)
{
    std::vector<TResult> results;
    if (!Searches(query))
        return results;
    const TFoldedMatch match(query.Text);
    auto add = [&](TTexture *t, int model) { results.push_back({t, model, ItemText(*t)}); };
    // Element 0 is the placeholder for vehicles outside the catalogue, not an entry to find.
    for (size_t i = 1; i < textures.size(); ++i) {
        TTexture *t = textures[i].get();
        if (!Admits(query.Filter, t->Typ))
            continue;
        switch (query.Kind) {
        case skTextureName:
            if (match.ContainedIn(t->Plik))
                add(t, 0);
            break;
        case skOperator:
            if (match.Equals(t->Owner))
                add(t, 0);
            break;
        case skTextureAuthor:
            if (match.ContainedIn(t->Author))
                add(t, 0);
            break;
        case skPhotoAuthor:
            if (match.ContainedIn(t->Photos))
                add(t, 0);
            break;
        case skHomeStation:
            if (match.ContainedIn(t->Station))
                add(t, 0);
            break;
        case skRevisionYear: {
            const QDate date = RevisionDate(t->Revision);
            if (date >= query.From && date <= query.To)
                add(t, 0);
            break;
        }
        case skMiniName:
        case skModel:
        case skLoad:
            for (size_t m = 0; m < t->Models.size(); ++m) {
                const TModel &model = t->Models[m];
                bool hit = false;
                if (query.Kind == skMiniName)
                    hit = match.ContainedIn(model.MiniD);
                else if (query.Kind == skModel)
                    hit = match.Equals(model.Model);
                else
                    hit = model.Fiz && match.ContainedIn(model.Fiz->LoadAccepted);
                if (hit)
                    add(t, int(m));
            }
            break;
        }
    }
    return results;
}
