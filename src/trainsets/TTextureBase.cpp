/*
 * Builds the rows of a model list and of a livery list from the catalogue, and sorts the latter.
 * Both walks fold the filter texts once in a TFilter and then ask Passes about each entry and
 * model that matches the wanted type or mini name. Liveries also looks up picture names through
 * the caller's TPictureNames, which remembers its answers between calls, and hands its rows to
 * Sort for their final order and numbers. Rows point into the catalogue without owning it, so its
 * entries must outlive them.
 */
#include "TTextureBase.h"

#include "TCatalogueSearch.h"
#include "TFoldedMatch.h"

#include <QCollator>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

// Goes through TypeOfItem, so a caption's position in the list is the item number that ModelRows
// expects.
QStringList TTextureBase::TypeCaptions()
{
    QStringList captions;
    for (int item = 0; item < TypeItemCount; ++item)
        captions << Types::caption(TypeOfItem(item));
    return captions;
}

// The first items share their number with the TTyp value, while the last one, 28, stands apart for
// tyINNE. A number outside the list, such as -1 or 29, gives tyUNKNOWN, for which ModelRows
// returns no rows.
TTyp TTextureBase::TypeOfItem(int item)
{
    if (item >= 0 && item <= tyCIEZAROWKA)
        return TTyp(item);
    return item == TypeItemCount - 1 ? tyINNE : tyUNKNOWN;
}

QStringList TTextureBase::ModelHeaders()
{
    return {QStringLiteral("Lp."), QStringLiteral("Kategoria"), QStringLiteral("Ścieżka dostępu")};
}

// The order must follow TColumn and the cells filled in Liveries.
QStringList TTextureBase::LiveryHeaders()
{
    return {QStringLiteral("Lp."),    QStringLiteral("Tekstura"), QStringLiteral("Miniatura"),
            QStringLiteral("Podgląd"), QStringLiteral("Model"),    QStringLiteral("Operator"),
            QStringLiteral("Stacja"),  QStringLiteral("Data rewizji"), QStringLiteral("Autor"),
            QStringLiteral("Zdjęcia")};
}

struct TTextureBase::TFilter::TFolded
{
    std::optional<TFoldedMatch> TexName, Mini, Model, Operator, Station, Author, Photos;
};

namespace {

// Keeps "not set" apart from "set but empty": the first skips the test, while the second is still
// tested and, where containment is asked, lets nothing through.
std::optional<TFoldedMatch> fold(const std::optional<QString> &text)
{
    return text ? std::optional<TFoldedMatch>(TFoldedMatch(*text)) : std::nullopt;
}

} // namespace

TTextureBase::TFilter::TFilter(const TFilters &filters) : m_folded(std::make_unique<TFolded>()), m_filters(filters)
{
    m_folded->TexName = fold(filters.TexName);
    m_folded->Mini = fold(filters.Mini);
    m_folded->Model = fold(filters.Model);
    m_folded->Operator = fold(filters.Operator);
    m_folded->Station = fold(filters.Station);
    m_folded->Author = fold(filters.Author);
    m_folded->Photos = fold(filters.Photos);
}

// Defined here because unique_ptr can delete a TFolded only where that type is complete; the
// header merely declares it.
TTextureBase::TFilter::~TFilter() = default;

bool TTextureBase::TFilter::Passes(const TTexture &texture, const TModel &model) const
{
    const TFolded &f = *m_folded;
    if (f.TexName && !f.TexName->ContainedIn(texture.Plik))
        return false;
    if (f.Mini && !f.Mini->ContainedIn(model.MiniD))
        return false;
    if (f.Model && !f.Model->ContainedIn(model.Model))
        return false;
    if (f.Operator && !f.Operator->Equals(texture.Owner))
        return false;
    if (f.Station && !f.Station->ContainedIn(texture.Station))
        return false;
    // The date is worked out only when a bound is set. Both bounds are inclusive and either may
    // stand alone.
    if (m_filters.RevStart || m_filters.RevEnd) {
        const QDate date = TCatalogueSearch::RevisionDate(texture.Revision);
        if (m_filters.RevStart && date < *m_filters.RevStart)
            return false;
        if (m_filters.RevEnd && date > *m_filters.RevEnd)
            return false;
    }
    if (f.Author && !f.Author->ContainedIn(texture.Author))
        return false;
    if (f.Photos && !f.Photos->ContainedIn(texture.Photos))
        return false;
    return true;
}

QList<QStringList> TTextureBase::ModelRows(const TTextures &textures, int typeItem, const TFilters &filters)
{
    QList<QStringList> rows;
    const TTyp typ = TypeOfItem(typeItem);
    if (typ == tyUNKNOWN)
        return rows;
    const TFilter filter(filters);
    QSet<QString> shown; // mini names already listed, in lower case
    for (const auto &t : textures) {
        if (t->Typ != typ)
            continue;
        for (const TModel &m : t->Models) {
            const QString key = m.Mini.toLower();
            if (shown.contains(key) || !filter.Passes(*t, m))
                continue;
            // A name is marked only once a model has passed the filter. If the first entry with
            // that name fails and a later one passes, the row still appears, with the later
            // entry's directory.
            shown.insert(key);
            rows.append({QString::number(rows.size() + 1) + QLatin1Char('.'), m.Mini, t->Dir});
        }
    }
    return rows;
}

QString TTextureBase::TPictureNames::RelativePath(const QString &name)
{
    return QStringLiteral("textures\\mini\\") + name + QStringLiteral(".bmp");
}

bool TTextureBase::TPictureNames::Exists(const QString &name)
{
    if (name.isEmpty())
        return false;
    // Negative answers are remembered too, so a picture added afterwards is not noticed by this
    // object. The key is case-sensitive, so two spellings of a name are looked up separately.
    const auto found = m_exists.constFind(name);
    if (found != m_exists.constEnd())
        return *found;
    const bool exists = QFileInfo(m_context.Path(RelativePath(name))).isFile();
    m_exists.insert(name, exists);
    return exists;
}

std::vector<TTextureBase::TLivery> TTextureBase::Liveries(TPictureNames &pictures, const TTextures &textures,
                                                          const QString &mini, const TFilters &filters, int sortColumn)
{
    std::vector<TLivery> rows;
    const TFilter filter(filters);
    // Element 0 is the placeholder for vehicles outside the catalogue, no livery of any model.
    for (size_t i = 1; i < textures.size(); ++i) {
        TTexture *t = textures[i].get();
        for (size_t m = 0; m < t->Models.size(); ++m) {
            const TModel &model = t->Models[m];
            if (model.Mini.compare(mini, Qt::CaseInsensitive) != 0 || !filter.Passes(*t, model))
                continue;
            // The picture named by MiniD is preferred over the one named by Mini; with neither
            // file present the cell stays empty.
            QString picture;
            if (pictures.Exists(model.MiniD))
                picture = model.MiniD;
            else if (pictures.Exists(model.Mini))
                picture = model.Mini;
            TLivery row;
            // Cells are in TColumn order, which Sort relies on when it indexes them by column. The
            // number is provisional, giving the catalogue order until Sort replaces it.
            row.Cells = {QString::number(rows.size() + 1) + QLatin1Char('.'),
                         t->Plik,
                         picture,
                         QString(),
                         model.Model,
                         t->Owner,
                         t->Station,
                         t->Revision,
                         t->Author,
                         t->Photos};
            row.Texture = t;
            row.Model = int(m);
            rows.push_back(std::move(row));
        }
    }
    Sort(rows, sortColumn);
    return rows;
}

void TTextureBase::Sort(std::vector<TLivery> &rows, int column)
{
    // Besides choosing a default, this keeps the order array in bounds: a column outside the range
    // would never be skipped in the loop below, which would then write an eleventh element.
    if (column < 0 || column >= LiveryColumnCount)
        column = tcNumber;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The sort column first, then every column from the number on.
    int order[LiveryColumnCount];
    // For column 4 the order becomes 4, 0, 1, 2, 3, 5, 6, 7, 8, 9.
    order[0] = column;
    for (int c = 0, k = 1; c < LiveryColumnCount; ++c)
        if (c != column)
            order[k++] = c;
    std::stable_sort(rows.begin(), rows.end(), [&](const TLivery &a, const TLivery &b) {
        for (const int c : order) {
            const int result = collator.compare(a.Cells[c], b.Cells[c]);
            if (result != 0)
                return result < 0;
        }
        return false;
    });
    // Renumbering waits until the sort is done, because the old numbers take part in the
    // comparison.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].Cells[tcNumber] = QString::number(i + 1) + QLatin1Char('.');
}
