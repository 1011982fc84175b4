#pragma once

#include "core/TReadContext.h"
#include "core/TTexture.h"

#include <QStringList>
#include <memory>
#include <vector>

struct TVehicle;

// What the catalogue browser offers and shows, without its widgets: the model names of a type,
// the liveries of a model, the texts of the detail tabs and where a trainset vehicle is found.
class TCatalogueView
{
public:
    using TTextures = std::vector<std::unique_ptr<TTexture>>;

    // The mini names of the first (or only) units of the type with that item index, each once
    // ignoring letter case, sorted ignoring letter case.
    static QStringList ModelNames(const TTextures &textures, int typeIndex, bool hideArchival);
    // Full path of the picture drawn for a model item: its mini picture, else "other.bmp";
    // empty when neither exists.
    static QString ModelPicturePath(const TReadContext &context, const QString &mini);
    // Full path of a model's picture on the vehicle strip: its alternative mini picture, its mini
    // picture, else "other.bmp"; empty when none exists.
    static QString MiniPath(const TReadContext &context, const TModel &model);

    // Entries with a model of that mini name (ignoring case), whatever their type, sorted by Plik.
    static std::vector<TTexture *> Liveries(const TTextures &textures, const QString &mini, bool hideArchival);
    // The first model of the entry with that mini name ignoring case; -1 when none.
    static int ModelIndex(const TTexture &texture, const QString &mini);
    // Switching between the models of a multi-unit vehicle keeps the livery position chosen.
    static bool KeepsLiveryPosition(int typeIndex, const QString &modelText);

    struct TPhysicsText
    {
        QString VMax, Mass, Length; // all empty without physics; mass in tonnes
    };
    static TPhysicsText PhysicsText(const TPhysics *fiz);

    struct TTextureText
    {
        QString Owner, Station, Revision, Works, Author, Photos;
        QString Model;     // directory and model; empty for a negative model index
        QString ModelHint; // "dynamic\" + directory + "\"
    };
    static TTextureText TextureText(const TTexture &texture, int modelIndex);

    // Where the browser goes for a trainset vehicle.
    struct TVehicleTarget
    {
        bool Act = false;            // false: the catalogue is empty, nothing changes
        TTexture *Texture = nullptr; // entry to show; nullptr clears the browser
        int ModelID = 0;
        bool Exact = false;          // the vehicle's own catalogue entry (not found by directory)
        bool Mismatch = false;       // the type check name differs from the model: " (!)"
        QStringList Loads;           // load kinds accepted by the vehicle's physics
        QString Livery;              // list item to select
    };
    static TVehicleTarget VehicleTarget(const TTextures &textures, const TVehicle &vehicle);
};
