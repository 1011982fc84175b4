// Start-up loading against merely reading the same bytes, on a generated large installation.
//
//   bench_load DIR [--runs N]
//
// Reports, warm cache, the median of N runs of: reading every file that loading touches
// (catalogue files, physics files and their includes, scenarios, load weights) as raw bytes;
// LoadData; the ratio of the two; the same for a full parse of the largest scenario, beside the least
// any reader of it pays (finding its line ends, decoding it); and the process's peak memory.
#include "core/TData.h"
#include "core/TUtil.h"
#include "core/TextFiles.h"
#include "formats/TDataLoader.h"
#include "formats/TScenarioReader.h"
#include "platform/Platform.h"

#include "BenchArguments.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

QStringList filesLoadingReads(const QString &dir)
{
    QStringList files;
    QDirIterator dyn(dir + QStringLiteral("/dynamic"), QDir::Files, QDirIterator::Subdirectories);
    while (dyn.hasNext()) {
        const QString f = dyn.next();
        const QString lower = f.toLower();
        if (lower.endsWith(QLatin1String("/textures.txt")) || lower.endsWith(QLatin1String(".fiz")))
            files << f;
    }
    QDirIterator scn(dir + QStringLiteral("/scenery"), {QStringLiteral("*.scn")}, QDir::Files);
    while (scn.hasNext()) {
        const QString f = scn.next();
        if (!QFileInfo(f).fileName().startsWith(QLatin1Char('$')))
            files << f;
    }
    files << dir + QStringLiteral("/data/load_weights.txt");
    return files;
}

qint64 readAll(const QStringList &files)
{
    qint64 total = 0;
    for (const QString &f : files) {
        QFile file(f);
        if (file.open(QIODevice::ReadOnly))
            total += file.readAll().size();
    }
    return total;
}

template <typename F>
double timeMs(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const char *const usage = "usage: bench_load DIR [--runs N]\n"
                              "  DIR       an installation, e.g. one made by peronik-biginstall\n"
                              "  --runs N  runs of each measurement; the median is reported (default 5)\n"
                              "  --parse-only N  load once, then only parse the largest scenario N times\n"
                              "            and print the median (for profiling the parse)\n";
    TBenchArguments parsed;
    parsed.Options[QStringLiteral("--parse-only")] = QStringLiteral("0");
    if (const std::optional<int> exitCode = parsed.Parse(args, "bench_load", usage))
        return *exitCode;
    const QString dir = parsed.Dir;
    const int runs = parsed.Runs;

    const QStringList files = filesLoadingReads(dir);
    qint64 bytes = readAll(files); // warm the cache

    std::vector<double> raw, load, rawScn, parse, lineEnds, decode;
    qint64 lines = 0;
    std::vector<std::vector<double>> stages; // per stage of LoadData, in stage order
    size_t textures = 0, physics = 0, scenarios = 0;
    QString largest, largestPath;
    qint64 largestSize = -1;
    for (const QString &f : files)
        if (f.endsWith(QLatin1String(".scn")) && QFileInfo(f).size() > largestSize) {
            largestSize = QFileInfo(f).size();
            largest = QFileInfo(f).completeBaseName();
            largestPath = f;
        }

    if (const int parseOnly = parsed.Options[QStringLiteral("--parse-only")].toInt(); parseOnly > 0) {
        TUtil util(dir);
        TData data;
        TDataLoader::LoadData(util.Context(), data, {});
        std::vector<double> processor;
        for (const auto &s : data.Scenarios)
            if (s->Name == largest)
                for (int i = 0; i < parseOnly; ++i) {
                    // Processor time as well: on a busy machine it tells more than the clock.
                    const std::clock_t cpuFrom = std::clock();
                    parse.push_back(timeMs([&] { TScenarioReader::ParseScenario(util.Context(), data, *s); }));
                    processor.push_back(double(std::clock() - cpuFrom) * 1000.0 / CLOCKS_PER_SEC);
                }
        std::printf("largest scenario %s: full parse %.1f ms, processor %.1f ms (medians of %d)\n",
                    qPrintable(largest), Median(parse), Median(processor), parseOnly);
        return 0;
    }

    for (int i = 0; i < runs; ++i) {
        raw.push_back(timeMs([&] { bytes = readAll(files); }));
        TUtil util(dir);
        TData data;
        // The progress callback marks the start of each stage, so the gaps between calls are stage times.
        QElapsedTimer clock;
        std::vector<double> marks;
        clock.start();
        load.push_back(timeMs([&] {
            TDataLoader::LoadData(util.Context(), data, [&](const QString &) { marks.push_back(double(clock.nsecsElapsed()) / 1e6); });
        }));
        marks.push_back(double(clock.nsecsElapsed()) / 1e6);
        for (size_t s = 1; s < marks.size(); ++s) {
            if (stages.size() < s)
                stages.emplace_back();
            stages[s - 1].push_back(marks[s] - marks[s - 1]);
        }
        textures = data.Textures.size();
        physics = data.Physics.size();
        scenarios = data.Scenarios.size();
        for (const auto &s : data.Scenarios)
            if (s->Name == largest) {
                rawScn.push_back(timeMs([&] { readAll({s->Path}); }));
                parse.push_back(timeMs([&] { TScenarioReader::ParseScenario(util.Context(), data, *s); }));
            }
    }

    // What any reader of the whole scenario pays at least: reading it and finding every line end, and
    // decoding the text. Measured apart, so their large buffers do not disturb the parses above.
    for (int i = 0; i < runs && !largestPath.isEmpty(); ++i) {
        lineEnds.push_back(timeMs([&] {
            QFile file(largestPath);
            if (!file.open(QIODevice::ReadOnly))
                return;
            const QByteArray b = file.readAll();
            lines = 0;
            for (const char *p = b.constData(), *end = p + b.size();
                 (p = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)))); ++p)
                ++lines;
        }));
        decode.push_back(timeMs([&] {
            QString text;
            TextFiles::ReadText(largestPath, false, text);
        }));
    }

    const double rawMs = Median(raw), loadMs = Median(load);
    std::printf("installation: %s\n", qPrintable(dir));
    std::printf("files read: %lld (%.1f MB); catalogue entries %zu, physics records %zu, scenarios %zu\n",
                (long long)files.size(), double(bytes) / 1e6, textures, physics, scenarios);
    std::printf("raw read:      %8.1f ms\n", rawMs);
    std::printf("LoadData:      %8.1f ms   ratio %.2f (target <= 2)\n", loadMs, loadMs / rawMs);
    if (stages.size() == 4)
        std::printf("  stages:      catalogue %.1f ms, physics %.1f ms, scenarios %.1f ms, load weights %.1f ms\n",
                    Median(stages[0]), Median(stages[1]), Median(stages[2]), Median(stages[3]));
    if (!parse.empty()) {
        const double rs = Median(rawScn), ps = Median(parse);
        std::printf("largest scenario %s (%.1f MB): raw %.1f ms, full parse %.1f ms, ratio %.2f\n",
                    qPrintable(largest), double(largestSize) / 1e6, rs, ps, ps / rs);
        std::printf("  read + every line end (%lld lines): %.1f ms, ratio %.2f; read + decode: %.1f ms, ratio %.2f\n",
                    (long long)lines, Median(lineEnds), Median(lineEnds) / rs, Median(decode), Median(decode) / rs);
        std::printf("  full parse / read + decode: %.1f (target <= 15)\n", ps / Median(decode));
    }
    std::printf("peak memory:   %8.1f MB\n", double(Platform::peakMemoryBytes()) / 1e6);
    return 0;
}
