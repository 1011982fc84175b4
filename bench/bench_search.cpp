// Rebuilding the search window's result list and the texture base window's two grids over the
// catalogue of an installation (the large generated one: peronik-biginstall DIR).
//
//   bench_search DIR [--runs N]
//
// Reports, in milliseconds, the median and the slowest of N runs of:
//   - one search rebuild for each search kind with a two-character text (the shortest that
//     searches, so the one with the most results), the revision date over a range that holds every entry;
//     first the search alone, then the window's rebuild (the search and the list filled);
//   - one texture-base rebuild (model grid plus the livery grid of its first model) for the type
//     with the most models, alone and in the window, and a rebuild with three filters checked;
//   - painting the livery grid: the first painting (mini pictures read) and a repaint (no file read).
#include "core/TData.h"
#include "core/TUtil.h"
#include "formats/TDataLoader.h"
#include "settings/TSettings.h"
#include "trainsets/TCatalogueSearch.h"
#include "trainsets/TTextureBase.h"
#include "ui/browsers/TCatalogueBrowser.h"
#include "ui/browsers/TfrmSearch.h"
#include "ui/browsers/TfrmTextureBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QTableView>
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Wall time, and the processor time of this thread: on a machine shared with other work the wall
// time of a run includes the time the thread waited for a core.
struct TTimes
{
    double Median = 0;
    double Max = 0;
    double CpuMedian = 0;
    double CpuMax = 0;
};

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

TTimes measure(int runs, const std::function<void()> &body)
{
    std::vector<double> wall, cpu;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        const double cpuStart = threadCpuMs();
        timer.start();
        body();
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        cpu.push_back(threadCpuMs() - cpuStart);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[wall.size() / 2], wall.back(), cpu[cpu.size() / 2], cpu.back()};
}

TTimes worst(const TTimes &a, const TTimes &b)
{
    return {std::max(a.Median, b.Median), std::max(a.Max, b.Max), std::max(a.CpuMedian, b.CpuMedian),
            std::max(a.CpuMax, b.CpuMax)};
}

void report(const QString &what, const TTimes &t, int count = -1)
{
    std::printf("  %s %6.2f %6.2f  %6.2f %6.2f", what.leftJustified(44).toUtf8().constData(), t.Median, t.Max,
                t.CpuMedian, t.CpuMax);
    if (count >= 0)
        std::printf("  (%d rows)", count);
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString dir;
    int runs = 21;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else
            dir = QString::fromLocal8Bit(argv[i]);
    }
    if (dir.isEmpty() || !QFileInfo(dir).isDir()) {
        std::fprintf(stderr, "usage: bench_search DIR [--runs N]   (DIR: peronik-biginstall DIR)\n");
        return 2;
    }

    TUtil util(dir);
    TData data;
    TDataLoader::LoadData(util.Context(), data);
    std::printf("catalogue: %zu entries; %d runs each\n", data.Textures.size() - 1, runs);
    std::printf("  milliseconds: %-30s wall: median max   processor: median max\n", "");

    // Two characters that occur the most in each searched field: the worst case of typing.
    const struct
    {
        TCatalogueSearch::TKind Kind;
        const char *Text;
    } searches[] = {
        {TCatalogueSearch::skTextureName, "0-"},   {TCatalogueSearch::skMiniName, "_1"},
        {TCatalogueSearch::skOperator, "PKP Cargo"}, {TCatalogueSearch::skTextureAuthor, "au"},
        {TCatalogueSearch::skPhotoAuthor, "ut"},   {TCatalogueSearch::skRevisionYear, ""},
        {TCatalogueSearch::skModel, "ep07_101"},   {TCatalogueSearch::skLoad, "we"},
        {TCatalogueSearch::skHomeStation, "ow"},
    };
    const QStringList kinds = TCatalogueSearch::KindCaptions();
    std::printf("search rebuild, search alone:\n");
    TTimes worstSearch;
    for (const auto &s : searches) {
        TCatalogueSearch::TQuery query;
        query.Kind = s.Kind;
        query.Text = QString::fromUtf8(s.Text);
        query.From = TCatalogueSearch::DayZero();
        query.To = QDate(2024, 12, 31);
        int count = 0;
        const TTimes t = measure(runs, [&] { count = int(TCatalogueSearch::Search(data.Textures, query).size()); });
        report(kinds[s.Kind], t, count);
        worstSearch = worst(worstSearch, t);
    }

    TSettings settings(util);
    QWidget owner;
    TCatalogueBrowser catalogue(settings, &owner);
    std::printf("search rebuild in the window (list filled):\n");
    TTimes worstWindow;
    {
        TfrmSearch window(data, catalogue);
        window.show();
        auto *kind = window.findChild<QComboBox *>(QStringLiteral("cbSearchType"));
        auto *text = window.findChild<QLineEdit *>(QStringLiteral("edText"));
        auto *from = window.findChild<QDateEdit *>(QStringLiteral("dtRevStart"));
        auto *to = window.findChild<QDateEdit *>(QStringLiteral("dtRevEnd"));
        from->setDate(TCatalogueSearch::DayZero());
        to->setDate(QDate(2024, 12, 31));
        for (const auto &s : searches) {
            kind->setCurrentIndex(s.Kind);
            text->setText(QString::fromUtf8(s.Text));
            const TTimes t = measure(runs, [&] {
                window.edTextChange();
                QApplication::processEvents();
            });
            report(kinds[s.Kind], t, int(window.Results().size()));
            worstWindow = worst(worstWindow, t);
        }
    }

    // The type with the most model rows.
    int type = 0;
    qsizetype most = -1;
    for (int item = 0; item < TTextureBase::TypeItemCount; ++item) {
        const qsizetype rows = TTextureBase::ModelRows(data.Textures, item, {}).size();
        if (rows > most) {
            most = rows;
            type = item;
        }
    }
    const QString typeName = TTextureBase::TypeCaptions()[type];
    std::printf("texture base rebuild, type \"%s\" (%lld models):\n", typeName.toUtf8().constData(), qlonglong(most));
    TTextureBase::TPictureNames pictures(util.Context());
    int liveries = 0;
    const TTimes baseAlone = measure(runs, [&] {
        const QList<QStringList> rows = TTextureBase::ModelRows(data.Textures, type, {});
        liveries = rows.isEmpty() ? 0 : int(TTextureBase::Liveries(pictures, data.Textures, rows[0][1], {}).size());
    });
    report(QStringLiteral("model grid and livery grid, alone"), baseAlone, liveries);
    // Filters that let much through, so that every pair is tested against all three.
    TTextureBase::TFilters filters;
    filters.TexName = QStringLiteral("0");
    filters.Author = QStringLiteral("au");
    filters.RevStart = QDate(1899, 12, 30);
    const TTimes filtered = measure(runs, [&] {
        const QList<QStringList> rows = TTextureBase::ModelRows(data.Textures, type, filters);
        if (!rows.isEmpty())
            TTextureBase::Liveries(pictures, data.Textures, rows[0][1], filters);
    });
    report(QStringLiteral("with three filters checked, alone"), filtered);

    TTimes baseWindow, paintFirst, paintAgain;
    {
        TfrmTextureBase window(util, data, catalogue);
        window.show();
        auto *types = window.findChild<QListWidget *>(QStringLiteral("lbTypes"));
        auto *grid = window.findChild<QTableView *>(QStringLiteral("sgDepo"));
        types->setCurrentRow(type);
        baseWindow = measure(runs, [&] {
            window.lbTypesClick();
            QApplication::processEvents();
        });
        report(QStringLiteral("model grid and livery grid in the window"), baseWindow);
        paintFirst = measure(1, [&] { grid->viewport()->grab(); });
        paintAgain = measure(runs, [&] { grid->viewport()->grab(); });
        report(QStringLiteral("painting the livery grid, first time"), paintFirst);
        report(QStringLiteral("painting it again (pictures from memory)"), paintAgain);
        std::printf("  mini pictures read: %d\n", window.CachedPictures());
    }

    const TTimes search = worst(worstSearch, worstWindow);
    const TTimes base = worst(worst(baseAlone, filtered), baseWindow);
    std::printf("slowest search rebuild: median %.2f ms, processor time at most %.2f ms\n", search.Median, search.CpuMax);
    std::printf("slowest texture-base rebuild: median %.2f ms, processor time at most %.2f ms\n", base.Median,
                base.CpuMax);
    const bool within = std::max(search.Median, base.Median) <= 16 && std::max(search.CpuMax, base.CpuMax) <= 16;
    std::printf("%s one frame (16 ms)\n", within ? "within" : "NOT within");
    return 0;
}
