#pragma once

#include "core/TReadContext.h"
#include "core/TTexture.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// The catalogue as a table, without its widgets: the models of a type (one row per mini name) and
// every livery of a model with its details, narrowed by optional filters and sorted by any column.
// The texture base window and peronik-cli texbase share it.
class TTextureBase
{
public:
    using TTextures = std::vector<std::unique_ptr<TTexture>>;

    // The type list: the categories up to the lorries, then "Inne"; people, animals and prototypes
    // have no item.
    static constexpr int TypeItemCount = 29;
    static QStringList TypeCaptions();
    static TTyp TypeOfItem(int item);

    static QStringList ModelHeaders();  // the three columns of the model grid
    static QStringList LiveryHeaders(); // the ten columns of the livery grid

    enum TColumn {
        tcNumber, tcTexture, tcMini, tcPicture, tcModel, tcOperator, tcStation, tcRevision, tcAuthor, tcPhotos
    };
    static constexpr int LiveryColumnCount = 10;

    // The filters; one that is not set is not tested.
    struct TFilters
    {
        std::optional<QString> TexName;  // Plik contains it
        std::optional<QString> Mini;     // the model's MiniD contains it
        std::optional<QString> Model;    // the model's Model contains it
        std::optional<QString> Operator; // Owner equals it
        std::optional<QString> Station;  // Station contains it
        std::optional<QDate> RevStart;   // the revision date is on or after it
        std::optional<QDate> RevEnd;     // the revision date is on or before it
        std::optional<QString> Author;   // Author contains it
        std::optional<QString> Photos;   // Photos contains it
    };
    // Filters folded once for a whole walk over the catalogue.
    class TFilter
    {
    public:
        explicit TFilter(const TFilters &filters);
        ~TFilter();
        bool Passes(const TTexture &texture, const TModel &model) const;

    private:
        struct TFolded;
        std::unique_ptr<TFolded> m_folded;
        TFilters m_filters;
    };

    // The model grid for a type item: number ("1."), mini name, the directory of the first entry
    // showing it. A mini name is listed once, whatever its letter case.
    static QList<QStringList> ModelRows(const TTextures &textures, int typeItem, const TFilters &filters);

    struct TLivery
    {
        QStringList Cells;            // LiveryColumnCount texts; the picture column is empty
        TTexture *Texture = nullptr;  // the entry and model the row shows
        int Model = 0;
    };
    // Which mini pictures exist, asked once per name; a texture base window keeps one for its life.
    class TPictureNames
    {
    public:
        explicit TPictureNames(const TReadContext &context) : m_context(context) {}
        // Relative path of a mini picture: "textures\mini\" + name + ".bmp".
        static QString RelativePath(const QString &name);
        bool Exists(const QString &name);

    private:
        TReadContext m_context;
        QHash<QString, bool> m_exists;
    };
    // The livery grid for the mini name of a model row (its letter case ignored; the type is not
    // tested), sorted by the column.
    static std::vector<TLivery> Liveries(TPictureNames &pictures, const TTextures &textures, const QString &mini,
                                         const TFilters &filters, int sortColumn = tcNumber);

    // Reorders the rows by the column's text (locale-aware, letter case ignored); rows equal there
    // go by their other texts from the number on, the number compared as text too. The rows are
    // numbered from 1 afterwards.
    static void Sort(std::vector<TLivery> &rows, int column);
};
