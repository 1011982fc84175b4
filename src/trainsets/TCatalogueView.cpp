/*
 * Answers the catalogue browser's questions with static functions that keep no state between
 * calls. Each takes the catalogue, an entry or a vehicle as an argument and returns names, paths,
 * texts or pointers for the caller to show. ModelIndex is the link between a mini name and an
 * entry: Liveries uses it to choose entries, and its result can be passed to TextureText as the
 * model index. VehicleTarget goes the other way, from a trainset vehicle back to the entry, model
 * and livery to select.
 */
#include "TCatalogueView.h"

#include "core/Numbers.h"
#include "core/TVehicle.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <stdexcept>

namespace {

bool lessIgnoringCase(const QString &a, const QString &b)
{
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    // Spellings that differ only in case fall back to a case-sensitive compare, so "EP07" sorts
    // before "ep07" instead of the two counting as equal.
    return c != 0 ? c < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

bool sameText(const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

} // namespace

QStringList TCatalogueView::ModelNames(const TTextures &textures, int typeIndex, bool hideArchival)
{
    QStringList names;
    QSet<QString> known; // the names taken, case-folded: equal ignoring case is equal folded
    for (const auto &t : textures) {
        if (hideArchival && t->Archive)
            continue;
        // An entry with a PrevTexID of 0 or more follows another part, so a multi-unit vehicle
        // offers only the names of its first part.
        if (int(t->Typ) != typeIndex || t->PrevTexID >= 0)
            continue;
        for (const TModel &m : t->Models) {
            if (!known.contains(m.Mini.toCaseFolded())) {
                known.insert(m.Mini.toCaseFolded());
                // The spelling met first in catalogue order is the one listed.
                names << m.Mini;
            }
        }
    }
    std::stable_sort(names.begin(), names.end(), lessIgnoringCase);
    return names;
}

QString TCatalogueView::ModelPicturePath(const TReadContext &context, const QString &mini)
{
    for (const QString &rel : {QStringLiteral("textures\\mini\\") + mini + QStringLiteral(".bmp"),
                               QStringLiteral("textures\\mini\\other.bmp")}) {
        const QString path = context.Path(rel);
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

QString TCatalogueView::MiniPath(const TReadContext &context, const TModel &model)
{
    QString result;
    try {
        const QStringList candidates = {
            QStringLiteral("textures\\mini\\") + model.MiniD + QStringLiteral(".bmp"),
            QStringLiteral("textures\\mini\\") + model.Mini + QStringLiteral(".bmp"),
            QStringLiteral("textures\\mini\\other.bmp"),
        };
        for (const QString &candidate : candidates) {
            const QString path = context.Path(candidate);
            if (QFileInfo::exists(path)) {
                result = path;
                break;
            }
        }
    } catch (const std::exception &) {
        // The result is set only once a candidate is found, so a fault before that returns an
        // empty path.
        context.LogAdd(context.LabelStr(CAP_LOAD_MINI_FAULT, model.Model));
    }
    return result;
}

std::vector<TTexture *> TCatalogueView::Liveries(const TTextures &textures, const QString &mini, bool hideArchival)
{
    // The pointers don't own their entries and hold only as long as the catalogue keeps them.
    std::vector<TTexture *> result;
    for (const auto &t : textures) {
        if (hideArchival && t->Archive)
            continue;
        if (ModelIndex(*t, mini) >= 0)
            result.push_back(t.get());
    }
    std::stable_sort(result.begin(), result.end(),
                     [](const TTexture *a, const TTexture *b) { return lessIgnoringCase(a->Plik, b->Plik); });
    return result;
}

int TCatalogueView::ModelIndex(const TTexture &texture, const QString &mini)
{
    for (size_t i = 0; i < texture.Models.size(); ++i)
        if (sameText(texture.Models[i].Mini, mini))
            return int(i);
    return -1;
}

bool TCatalogueView::KeepsLiveryPosition(int typeIndex, const QString &modelText)
{
    // For tyELEKTROWOZ the text must hold "ET4" in capitals: "ET41" keeps the position, "et41"
    // does not.
    return typeIndex == tySZYNOBUS || typeIndex == tyEZT
        || (typeIndex == tyELEKTROWOZ && modelText.contains(QLatin1String("ET4"), Qt::CaseSensitive));
}

TCatalogueView::TPhysicsText TCatalogueView::PhysicsText(const TPhysics *fiz)
{
    if (!fiz)
        return {};
    return {Numbers::FloatToStr(fiz->VMax), Numbers::FloatToStr(fiz->Mass / 1000), Numbers::FloatToStr(fiz->Length)};
}

TCatalogueView::TTextureText TCatalogueView::TextureText(const TTexture &texture, int modelIndex)
{
    TTextureText text;
    text.Owner = texture.Owner;
    text.Station = texture.Station;
    text.Revision = texture.Revision;
    text.Works = texture.Works;
    text.Author = texture.Author;
    text.Photos = texture.Photos;
    // The -1 of ModelIndex is accepted here: Model and ModelHint stay empty while the other texts
    // are still filled.
    if (modelIndex >= 0 && modelIndex < int(texture.Models.size())) {
        text.Model = texture.Dir + QLatin1Char('\\') + texture.Models[modelIndex].Model;
        text.ModelHint = QStringLiteral("dynamic\\") + texture.Dir + QLatin1Char('\\');
    }
    return text;
}

TCatalogueView::TVehicleTarget TCatalogueView::VehicleTarget(const TTextures &textures, const TVehicle &vehicle)
{
    TVehicleTarget target;
    // Element 0 is the placeholder; a catalogue of nothing else has nothing to show.
    if (textures.size() <= 1)
        return target;
    target.Act = true;

    const TTexture *own = vehicle.Texture;
    // Without a usable entry the first one with the same directory serves, and Exact and Livery
    // keep their defaults. When none matches, Texture stays null with Act true, which clears the
    // browser.
    if (!own || own->Typ == tyUNKNOWN) {
        for (const auto &t : textures) {
            // The placeholder has no directory of its own and no type item to show it under.
            if (t->Typ != tyUNKNOWN && sameText(t->Dir, vehicle.Dir)) {
                target.Texture = t.get();
                target.ModelID = 0;
                break;
            }
        }
        return target;
    }

    // Chains are short; the bound only guards against a broken link looping.
    const TTexture *first = own;
    // PrevTexID is used as an index into the catalogue. From entry 7 with links 7 to 6 to 5, and
    // -1 at 5, the walk ends at entry 5.
    for (size_t steps = 0; first->PrevTexID >= 0 && first->PrevTexID < int(textures.size()) && steps < textures.size(); ++steps)
        first = textures[first->PrevTexID].get();
    target.Texture = const_cast<TTexture *>(first);
    target.Exact = true;
    // The index is checked against the first part's models, since that is the entry shown; index 3
    // with two models becomes 0.
    target.ModelID = vehicle.ModelID >= 0 && vehicle.ModelID < int(first->Models.size()) ? vehicle.ModelID : 0;
    try {
        if (const TPhysics *fiz = vehicle.Fiz())
            target.Loads = fiz->LoadAccepted.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (const TModel *model = vehicle.Model())
            target.Mismatch = !sameText(vehicle.TypeChk, model->Model);
    } catch (const std::out_of_range &) {
        // A model index beyond the entry's models has neither physics nor a name to compare.
    }
    target.Livery = first->Plik;
    return target;
}
