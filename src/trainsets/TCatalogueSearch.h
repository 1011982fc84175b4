#pragma once

#include "core/TTexture.h"

#include <QDate>
#include <QStringList>
#include <memory>
#include <vector>

// Finding catalogue entries by a fragment of one of their texts, by model, by load or by revision
// date, optionally among locomotives, multiple units or wagons only: the search window and
// peronik-cli search share it.
class TCatalogueSearch
{
public:
    using TTextures = std::vector<std::unique_ptr<TTexture>>;

    // The search kinds in the order of the window's list.
    enum TKind {
        skTextureName,   // Plik contains the text
        skMiniName,      // MiniD of a model contains it (one result per model)
        skOperator,      // Owner equals it
        skTextureAuthor, // Author contains it
        skPhotoAuthor,   // Photos contains it
        skRevisionYear,  // the revision date lies in the range
        skModel,         // Model of a model equals it (one result per model)
        skLoad,          // LoadAccepted of a model's physics contains it (one result per model)
        skHomeStation,   // Station contains it
    };
    static constexpr int KindCount = 9;

    // The filter items in the order of the window's radio group.
    enum TFilter { sfAllTypes, sfElectric, sfDiesel, sfMultipleUnits, sfWagons };
    static constexpr int FilterCount = 5;

    static QStringList KindCaptions();
    static QStringList FilterCaptions();
    // Whether the filter lets an entry of that type through; the first item lets everything through.
    static bool Admits(TFilter filter, TTyp typ);

    // A revision "dd.mm.yyyy" read as a date, every "xx" standing for "01"; any other text, or one
    // that is no valid date, gives DayZero().
    static QDate RevisionDate(const QString &revision);
    static QDate DayZero() { return QDate(1899, 12, 30); }
    // The date both pickers start at.
    static QDate InitialDate() { return QDate(2010, 1, 1); }

    struct TQuery
    {
        TKind Kind = skTextureName;
        TFilter Filter = sfAllTypes;
        QString Text;
        QDate From = InitialDate(); // the revision range, both days included
        QDate To = InitialDate();
    };
    struct TResult
    {
        TTexture *Texture = nullptr;
        int Model = 0;  // the model that matched; 0 for the kinds that test the entry itself
        QString Item;   // the text the list shows
    };

    // Nothing is searched for a text shorter than two characters, except by revision date.
    static bool Searches(const TQuery &query);
    // Every match in the catalogue's order; an entry is listed once per matching model for the
    // kinds that test models.
    static std::vector<TResult> Search(const TTextures &textures, const TQuery &query);
    // Plik, followed by " [" MiniD "]" when the first model has an alternative mini picture.
    static QString ItemText(const TTexture &texture);
};
