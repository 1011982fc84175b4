// The full parse of a scenario and the generated copy a start writes from it. The copy must be
// well-formed whatever the source: read again, it gives back the same trainsets and singly placed
// vehicles; and generating from the copy gives the copy again.
#include "FuzzSupport.h"

#include "core/TRandom.h"
#include "formats/EntryText.h"
#include "formats/TScenarioReader.h"
#include "launch/TScenarioGenerator.h"

namespace {

QString entries(const TScenario &scn)
{
    QStringList lines;
    for (const auto &train : scn.Trains) {
        // Names and tracks are compared by the second generation: an empty one is written as "none".
        lines << QStringLiteral("trainset");
        lines << TrainToText(train->Vehicles);
    }
    for (const TVehicle &vehicle : scn.Vehicles)
        lines << VehicleToText(vehicle, false);
    return lines.join(u'\n');
}

void parse(FuzzSupport::TEnv &env, TScenario &scn, const QByteArray &bytes)
{
    const FuzzSupport::TMemoryFile file(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    scn.Path = file.Path();
    scn.Name = QStringLiteral("fuzz");
    TRandom::instance().Seed(1);
    TScenarioReader::ParseScenario(env.Context, env.Data, scn);
}

QStringList generate(FuzzSupport::TEnv &env, TScenario &scn)
{
    TStartChoices choices;
    // Nothing exists: terrain elements are always included.
    return TScenarioGenerator::Generate(env.Context, scn, choices, [](const QString &) { return false; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::TEnv env;
    TScenario scn;
    parse(env, scn, FuzzSupport::Bytes(data, size));
    if (FuzzSupport::HasFaults(env.Log.Lines()))
        return 0; // the round trip is promised for what the reader takes whole
    const QString read = entries(scn);
    const QStringList generated = generate(env, scn);
    const QString first = TextFiles::JoinLines(generated);

    TScenario again;
    parse(env, again, TextFiles::EncodeSingleByte(first));
    // Names become unique on a start: compare after the generator has had its say on the copy too.
    const QStringList regenerated = generate(env, again);
    FuzzSupport::ExpectSame("generated scenario: trainsets", read, entries(again));
    FuzzSupport::ExpectSame("generated scenario", first, TextFiles::JoinLines(regenerated));
    return 0;
}
