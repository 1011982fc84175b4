#pragma once

#include "core/TData.h"
#include "core/TMessages.h"
#include "core/TReadContext.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// What the trainset lists, the trainset details and the vehicle strip show, without widgets.

struct TTrainListItem
{
    int Index = -1; // the trainset's index in its scenario (or depot) list
    QString Caption;
};

// Texts of the summary panel; all empty without a trainset.
struct TTrainSummaryTexts
{
    QString Mass;
    QString Length;
    QString Count;
    QString Brutto;
};

namespace TTrainListing {

// Filters of the scenario lists: "Tylko do prowadzenia" and "Pokazuj pociągi AI".
bool Listed(const TTrain &train, bool OnlyForDriving, bool ShowAI);
// The listed trainsets in their order; each item keeps the trainset's index, so gaps stay visible.
QList<TTrainListItem> ListItems(const TMessages &messages, const std::vector<std::unique_ptr<TTrain>> &trains, bool OnlyForDriving,
                                bool ShowAI);

// Vehicle selected when a trainset is shown: the last one when the trainset is driven from its end,
// else the first; -1 for an empty trainset.
int InitialVehicle(const TTrain &train);

// Lines of the mission memo.
QStringList MissionLines(const TMessages &messages, const TTrain &train);
// Native path of the timetable file to show (by TimeTable, else by the trainset's name); empty
// when neither exists. Names that would lead out of the installation are not followed.
QString TimetableFile(const TReadContext &context, const TTrain &train);
// Timetable text as the memo shows it (lines joined by "\n"); empty without a file.
QString TimetableText(const TReadContext &context, const TTrain &train);
// Picture of the scenario browser while the trainset is shown.
QString TrainPicture(const TTrain &train, const TScenario *scn);
// "Tor początkowy:" value, also its hint.
QString TrackText(const TTrain &train);
TTrainSummaryTexts SummaryTexts(const TReadContext &context, const TData &data, const TTrain *train);

// Hint over a vehicle's picture: "Numer wagonu: 12"; empty for a vehicle without a number.
QString CarNumberHint(const TMessages &messages, const TVehicle &vehicle);
// The strip marks a vehicle as turned only for the offset the editor writes.
bool IsTurned(const TVehicle &vehicle);
// A turned vehicle's picture is mirrored unless it has no category.
bool MirrorsPicture(const TVehicle &vehicle);

// Selection frame: yellow around a vehicle with a driver or a passenger, lime green around an
// empty one; a 3-pixel pen.
QColor FrameColor(TCabOccupancy occupancy);
constexpr int FramePenWidth = 3;
// Frame around a picture: one pixel wider on each side, three pixels taller.
QRect FrameRect(const QRect &picture);

// Picture sizes: the mini bitmap's width scaled, at most 30 pixels high scaled.
int PictureWidth(int bitmapWidth, int MiniFactor);
int PictureHeight(int MiniFactor);
// Left edges of the pictures placed left to right, first vehicle leftmost.
QList<int> PictureLefts(const QList<int> &widths);
// Vehicle whose picture covers x, -1 outside every picture.
int VehicleAt(const QList<int> &widths, int x);

} // namespace TTrainListing
