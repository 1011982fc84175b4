/*
 * Converts enumerations to names, captions and words, and letters back to vehicle types. What is
 * known of a TTyp stands in one table, read by index for its name and caption and searched from
 * the top for a letter; the other enumerations are mapped in code. A value that matches nothing
 * gives an empty text, a number, a fallback type or false, depending on the function.
 */
#include "Types.h"

namespace {

// name is decoded as Latin-1 and caption as UTF-8, so Polish letters such as "ę" belong in
// captions only.
struct TypInfo {
    const char *name;
    const char *caption;
    char letter;  // type-line letter, 0 for none
    char initial; // mini picture initial, 0 for none
};

// Rows must stand in the order of TTyp: the functions below use the enumerator's value as the row
// index and cast a row index back to TTyp. A row left out at the end would be filled with zeros
// and have a null name.
const TypInfo kTypes[TTypCount] = {
    {"tyELEKTROWOZ", "Elektrowozy", 'e', 0},
    {"tySPALINOWOZ", "Spalinowozy", 's', 0},
    {"tyPAROWOZ", "Parowozy", 'p', 0},
    {"tySZYNOBUS", "Szynobusy", 'a', 0},
    {"tyEZT", "EZT", 'z', 0},
    {"tyA", "Wagony A", 'A', 'A'},
    {"tyB", "Wagony B", 'B', 'B'},
    {"tyD", "Wagony D", 'D', 'D'},
    {"tyE", "Wagony E", 'E', 'E'},
    {"tyF", "Wagony F", 'F', 'F'},
    {"tyG", "Wagony G", 'G', 'G'},
    {"tyH", "Wagony H", 'H', 'H'},
    {"tyI", "Wagony I", 'I', 'I'},
    {"tyL", "Wagony L", 'L', 'L'},
    {"tyP", "Wagony P", 'P', 'P'},
    {"tyR", "Wagony R", 'R', 'R'},
    {"tyS", "Wagony S", 'S', 'S'},
    {"tyU", "Wagony U", 'U', 'U'},
    {"tyV", "Wagony V", 'V', 'V'},
    {"tyW", "Wagony W", 'W', 'W'},
    {"tyX", "Wagony X", 'X', 'X'},
    {"tyZ", "Wagony Z", 'Z', 'Z'},
    {"tyROBOCZY", "Robocze", 'r', 0},
    {"tyDREZYNA", "Drezyny", 'd', 0},
    {"tyTRAMWAJ", "Tramwaje", 't', 0},
    {"tySAMOCHOD", "Samochody", 'o', 0},
    {"tyAUTOBUS", "Autobusy", 'b', 0},
    {"tyCIEZAROWKA", "Ciężarówki", 'c', 0},
    {"tyOSOBA", "Ludzie", 'h', 0},
    {"tyZWIERZE", "Zwierzęta", 'f', 0},
    {"tyPROTOTYP", "Prototypy", 'x', 0},
    {"tyINNE", "Inne", 0, 0},
    {"tyUNKNOWN", "", '*', 0},
};

} // namespace

QStringList TTexErrors::names() const
{
    QStringList result;
    // The names come out in the order of this list, whatever the order in which the errors were
    // set.
    for (TTexError e : {teNoFile, teNoModel, teNoPhysics, teNoMultimedia})
        if (contains(e))
            result << Types::name(e);
    return result;
}

namespace Types {

QString name(TTyp t) { return QString::fromLatin1(kTypes[t].name); }

QString name(TCabOccupancy c)
{
    switch (c) {
    case coHeadDriver: return QStringLiteral("coHeadDriver");
    case coRearDriver: return QStringLiteral("coRearDriver");
    case coPassenger: return QStringLiteral("coPassenger");
    case coNobody: return QStringLiteral("coNobody");
    }
    return {};
}

QString name(TTexError e)
{
    switch (e) {
    case teNoFile: return QStringLiteral("teNoFile");
    case teNoModel: return QStringLiteral("teNoModel");
    case teNoPhysics: return QStringLiteral("teNoPhysics");
    case teNoMultimedia: return QStringLiteral("teNoMultimedia");
    }
    return {};
}

// Any value other than slSCN is named slDEPO.
QString name(TSelectedList s) { return s == slSCN ? QStringLiteral("slSCN") : QStringLiteral("slDEPO"); }

QString name(TIncludeType k)
{
    switch (k) {
    case itDefDisabled: return QStringLiteral("itDefDisabled");
    case itDefEnabled: return QStringLiteral("itDefEnabled");
    case itTerrain: return QStringLiteral("itTerrain");
    }
    // A kind without a name above is given as its number, so the result is not empty.
    return QString::number(int(k));
}

QString caption(TTyp t) { return QString::fromUtf8(kTypes[t].caption); }

TTyp typeFromLetter(QChar letter)
{
    // Letter case matters: 'A' gives tyA, but 'a' gives tySZYNOBUS. The first matching row wins,
    // so a letter used twice would hide the later type. The row with letter 0 is skipped; its
    // type, tyINNE, is the answer for letters found in no row.
    for (int i = 0; i < TTypCount; ++i)
        if (kTypes[i].letter && letter == QLatin1Char(kTypes[i].letter))
            return TTyp(i);
    return tyINNE;
}

// result is written only when a row matches, so the caller's value survives a false return. Only
// capitals are listed as initials: 'B' gives tyB, while 'b' finds nothing here although
// typeFromLetter knows it as tyAUTOBUS.
bool typeFromMiniInitial(QChar initial, TTyp &result)
{
    for (int i = 0; i < TTypCount; ++i)
        if (kTypes[i].initial && initial == QLatin1Char(kTypes[i].initial)) {
            result = TTyp(i);
            return true;
        }
    return false;
}

QString occupancyWord(TCabOccupancy c)
{
    switch (c) {
    case coHeadDriver: return QStringLiteral("headdriver");
    case coRearDriver: return QStringLiteral("reardriver");
    case coPassenger: return QStringLiteral("passenger");
    case coNobody: return QStringLiteral("nobody");
    }
    return {};
}

QString occupancyCaption(TCabOccupancy c)
{
    switch (c) {
    case coHeadDriver: return QStringLiteral("Maszynista (kabina A)");
    case coRearDriver: return QStringLiteral("Maszynista (kabina B)");
    case coPassenger: return QStringLiteral("Pasażer");
    case coNobody: return QStringLiteral("Brak obsady");
    }
    return {};
}

} // namespace Types
