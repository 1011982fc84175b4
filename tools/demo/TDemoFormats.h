#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// What a physics file says about one vehicle. Values are texts so that an included file can carry
// parameter references such as "(p1)"; an empty value leaves its key out.
struct TDemoPhysicsData
{
    QString Title;
    QString Category = QStringLiteral("train");
    QString Type;
    QString Mass;
    QString VMax;
    bool MassOnNextLine = false; // "M" on a line of its own while "Param" is still open
    QString Length;
    QString Width = QStringLiteral("3.05");
    QString Height = QStringLiteral("4.25");
    QString LoadAccepted;
    QString MaxLoad;
    QString LoadQ = QStringLiteral("t");
    QString FlagA;   // "BuffCoupl", or "BuffCoupl1" when FlagB is given
    QString ControlA;
    QString FlagB;   // "BuffCoupl2"
    QString ControlB;
    QString Engine;  // ElectricSeriesMotor, DieselElectric, DieselEngine, or empty for a car
    QStringList Includes;          // whole "include <file> <params> end" texts
    bool Doors = false;
    bool HashComments = true;      // "#" rulers between the sections
    int TableRows = 0;             // rows of the motor and resistor tables (bulk of a real file)
    int ExtraSections = 0;         // further sections of keys nobody reads here
    quint64 Seed = 1;
};

// One vehicle entry of a scenario.
struct TDemoVehicleEntry
{
    QString Name;
    int Number = 0;
    QString Dir;
    QString Skin;
    QString Model;
    QString Track;                           // singly placed vehicles only
    QString Dist = QStringLiteral("0");
    QString Occupancy = QStringLiteral("nobody");
    QString Settings = QStringLiteral("3"); // in a trainset
    QString Vel = QStringLiteral("0");      // placed singly
    int MaxLoad = -1;
    int LoadCount = 0;
    QString LoadType;
};

// Text of the simulator's formats, shared by the demo and the large synthetic installation.
class TDemoFormats
{
public:
    static QString PhysicsText(const TDemoPhysicsData &physics);
    static QString VehicleText(const TDemoVehicleEntry &vehicle, bool inTrainset);
    // A small, valid PDF of one A4 page with a few drawn shapes.
    static QByteArray PdfDocument(int variant);
    // A short mono 8-bit WAV tone.
    static QByteArray WavTone(int frequency, int milliseconds);
};
