/*
 * Turns trainsets into the captions, texts, indexes and pixel positions that the trainset lists,
 * the details and the vehicle strip display. The functions keep no state and leave the trainsets
 * they are given unchanged. Caption, mass and drivability rules come from TrainRules, and the code
 * here filters, formats and picks fallbacks. The strip functions share one layout, with pictures
 * packed from x = 0 by their widths, so placing and hit testing must be given the same width list.
 */
#include "TTrainListing.h"

#include "TrainRules.h"
#include "core/Numbers.h"
#include "core/TextFiles.h"
#include "platform/Platform.h"

#include <QFileInfo>

namespace TTrainListing {

bool Listed(const TTrain &train, bool OnlyForDriving, bool ShowAI)
{
    return (!OnlyForDriving || IsDrivable(train)) && (ShowAI || !train.AI);
}

QList<TTrainListItem> ListItems(const TMessages &messages, const std::vector<std::unique_ptr<TTrain>> &trains, bool OnlyForDriving,
                                bool ShowAI)
{
    QList<TTrainListItem> items;
    for (size_t i = 0; i < trains.size(); ++i) {
        const TTrain &train = *trains[i];
        if (Listed(train, OnlyForDriving, ShowAI))
            items.append({int(i), TrainCaption(messages, train)});
    }
    return items;
}

int InitialVehicle(const TTrain &train)
{
    if (train.Vehicles.empty())
        return -1;
    const TCabOccupancy last = train.Vehicles.back().CabOccupancy;
    // Five vehicles with a driver in the last one give 4; a passenger or nobody there gives 0.
    return last == coPassenger || last == coNobody ? 0 : int(train.Vehicles.size()) - 1;
}

QStringList MissionLines(const TMessages &messages, const TTrain &train)
{
    QStringList lines;
    if (train.AI)
        lines << messages.LabelStr(LAB_AI_TRAIN);
    lines << train.Desc;
    return lines;
}

namespace {

QString existingSceneryFile(const TReadContext &context, const QString &name)
{
    if (name.isEmpty())
        return QString();
    const QString path = context.Path(QStringLiteral("scenery\\") + name + QStringLiteral(".txt"));
    // The name comes from the scenario file; it must not lead out of the installation.
    if (!Platform::isInside(context.Dir(), path) || !QFileInfo(path).isFile())
        return QString();
    return path;
}

} // namespace

QString TimetableFile(const TReadContext &context, const TTrain &train)
{
    const QString byTimetable = existingSceneryFile(context, train.TimeTable);
    // A TimeTable name whose file is missing falls through to TrainName just as an empty name
    // does.
    return byTimetable.isEmpty() ? existingSceneryFile(context, train.TrainName) : byTimetable;
}

QString TimetableText(const TReadContext &context, const TTrain &train)
{
    const QString path = TimetableFile(context, train);
    QString text;
    // A failed read gives the same empty text as a missing file.
    if (path.isEmpty() || !TextFiles::ReadText(path, context.Utf8(), text))
        return QString();
    return TextFiles::SplitLines(text).join(QLatin1Char('\n'));
}

QString TrainPicture(const TTrain &train, const TScenario *scn)
{
    if (!train.Mini.isEmpty())
        return train.Mini;
    return scn ? scn->Image : QString();
}

QString TrackText(const TTrain &train)
{
    if (train.Vel > 0)
        return train.Track + QStringLiteral(" (") + Numbers::FloatToStr(train.Vel) + QStringLiteral("km/h)");
    return train.Track;
}

TTrainSummaryTexts SummaryTexts(const TReadContext &context, const TData &data, const TTrain *train)
{
    TTrainSummaryTexts texts;
    if (!train)
        return texts;
    // This pass leaves out driven locomotives. With wagons of 150000 and a driven locomotive of
    // 80000 it yields 150000, which is below the limit, so the second pass runs and the Mass text
    // is made from 230000 / 1000 = 230. Length is the same in both passes.
    TTrainSummary s = TrainSummary(context, data, train, false);
    // A light trainset (mostly its driven vehicles) is summed whole.
    if (s.Mass < 200000)
        s = TrainSummary(context, data, train, true);
    texts.Count = QString::number(train->Vehicles.size());
    if (s.Length > 0)
        texts.Length = Numbers::FloatToStr(s.Length);
    // Without any counted mass both texts stay empty instead of showing a zero.
    if (s.Mass > 0) {
        texts.Mass = Numbers::FloatToStr(s.Mass / 1000);
        texts.Brutto = Numbers::FloatToStr((s.Mass + s.Load) / 1000);
    }
    return texts;
}

QString CarNumberHint(const TMessages &messages, const TVehicle &vehicle)
{
    if (vehicle.Number < 1)
        return QString();
    return messages.LabelStr(LAB_CAR_NO) + QLatin1Char(' ') + QString::number(vehicle.Number);
}

bool IsTurned(const TVehicle &vehicle) { return vehicle.Dist == -1; }

bool MirrorsPicture(const TVehicle &vehicle)
{
    const TTyp typ = vehicle.Texture ? vehicle.Texture->Typ : tyUNKNOWN;
    return IsTurned(vehicle) && typ != tyUNKNOWN;
}

QColor FrameColor(TCabOccupancy occupancy)
{
    return occupancy == coNobody ? QColor(50, 205, 50) : QColor(255, 255, 0);
}

QRect FrameRect(const QRect &picture)
{
    // A picture at (10, 0) sized 100 x 30 gets a frame at (9, 0) sized 102 x 33.
    return QRect(picture.left() - 1, picture.top(), picture.width() + 2, picture.height() + 3);
}

int PictureWidth(int bitmapWidth, int MiniFactor) { return qMax(0, bitmapWidth) * MiniFactor; }

int PictureHeight(int MiniFactor) { return 30 * MiniFactor; }

QList<int> PictureLefts(const QList<int> &widths)
{
    // Widths 40, 30 and 50 give the left edges 0, 40 and 70.
    QList<int> lefts;
    lefts.reserve(widths.size());
    int x = 0;
    for (int w : widths) {
        lefts << x;
        x += w;
    }
    return lefts;
}

int VehicleAt(const QList<int> &widths, int x)
{
    int left = 0;
    for (int i = 0; i < widths.size(); ++i) {
        // The left edge belongs to the picture and the right edge does not: with widths 40 and 30,
        // x = 40 hits the second picture. A picture of width 0 covers no x.
        if (x >= left && x < left + widths[i])
            return i;
        left += widths[i];
    }
    return -1;
}

} // namespace TTrainListing
