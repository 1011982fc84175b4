#pragma once

#include <QString>
#include <QStringList>

// Enumerations of the data model. Member names are kept as the program has always named them:
// JSON dumps, logs and translation files use them.

enum TTyp {
    tyELEKTROWOZ, tySPALINOWOZ, tyPAROWOZ, tySZYNOBUS, tyEZT,
    tyA, tyB, tyD, tyE, tyF, tyG, tyH, tyI, tyL, tyP, tyR, tyS, tyU, tyV, tyW, tyX, tyZ,
    tyROBOCZY, tyDREZYNA, tyTRAMWAJ, tySAMOCHOD, tyAUTOBUS, tyCIEZAROWKA, tyOSOBA, tyZWIERZE,
    tyPROTOTYP, tyINNE, tyUNKNOWN
};
constexpr int TTypCount = tyUNKNOWN + 1;

enum TCabOccupancy { coHeadDriver, coRearDriver, coPassenger, coNobody };

enum TTexError { teNoFile, teNoModel, teNoPhysics, teNoMultimedia };

// A set of TTexError.
class TTexErrors
{
public:
    constexpr TTexErrors() = default;
    constexpr bool contains(TTexError e) const { return m_bits & (1u << e); }
    constexpr void insert(TTexError e) { m_bits |= (1u << e); }
    constexpr void remove(TTexError e) { m_bits &= ~(1u << e); }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr bool operator==(const TTexErrors &) const = default;
    QStringList names() const;

private:
    unsigned m_bits = 0;
};

enum TSelectedList { slSCN, slDEPO };

enum TIncludeType { itDefDisabled = 0, itDefEnabled = 1, itTerrain = 2 };

namespace Types {

QString name(TTyp t);             // "tyELEKTROWOZ"
QString name(TCabOccupancy c);    // "coHeadDriver"
QString name(TTexError e);        // "teNoFile"
QString name(TSelectedList s);    // "slSCN"
QString name(TIncludeType k);     // "itDefEnabled"

// Caption shown in category lists; empty for tyUNKNOWN.
QString caption(TTyp t);
// Category of a type-line letter ("!=" lines of textures.txt): '*' gives tyUNKNOWN, an unknown letter tyINNE.
TTyp typeFromLetter(QChar letter);
// Category of a mini picture initial (upper-case letter); false when the initial names no car class.
bool typeFromMiniInitial(QChar initial, TTyp &result);

// Scenario words of the cab occupancy and the editor's captions.
QString occupancyWord(TCabOccupancy c);   // "headdriver"
QString occupancyCaption(TCabOccupancy c); // "Maszynista (kabina A)"

} // namespace Types
