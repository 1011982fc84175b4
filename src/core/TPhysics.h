#pragma once

#include <QString>
#include <QStringList>

// Summary of one physics (.fiz) file: only the facts the trainset rules need.
struct TPhysics
{
    QString Name; // base name of the file, without ".fiz"
    QString Dir;  // vehicle directory below "dynamic\"
    double Mass = 0;
    double VMax = 0;
    double Length = 0;
    QString LoadAccepted;
    int MaxLoad = 0;
    int AllowedFlagA = 0;
    int AllowedFlagB = 0;
    QString ControlTypeA;
    QString ControlTypeB;
};

// An include met in a physics file.
struct TPhysicsInc
{
    QString Path; // relative to the vehicle directory
    QStringList Params;
};
