#pragma once

#include "TPhysics.h"
#include "Types.h"

#include <memory>
#include <vector>

struct TModel
{
    QString Model; // model and physics base name
    QString Mini;  // mini picture name
    QString MiniD; // alternative mini picture name, may be empty
    TPhysics *Fiz = nullptr; // not owned; lives in TData::Physics
};

// One catalogue entry: one livery of one vehicle.
struct TTexture
{
    int ID = 0; // index in TData::Textures
    QString Plik;
    std::vector<TModel> Models;
    QString Desc;
    QString Dir;
    TTyp Typ = tyELEKTROWOZ;
    TTexErrors Errors;
    QString Version, Mark, Owner, Station, Revision, Works, Author, Photos;
    int NextTexID = -1;
    int PrevTexID = -1;
    int Crew = 0;
    bool Archive = false;

    // Index of the first part of the multi-part vehicle this entry belongs to.
    int FirstIndex(const std::vector<std::unique_ptr<TTexture>> &textures) const;
};
