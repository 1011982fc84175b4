// Choosing a scenario in the main window: the time from making the largest scenario of an installation
// the current node of the scenario tree (as a click or an arrow key does) until its trainset list has
// items and has painted itself, offscreen.
//
//   bench_scenario_click DIR [--runs N]
//
// Each run chooses another scenario first, so the largest is read again every time. Reports the median,
// the fastest and the slowest run, and the part spent reading the scenario.
#include "core/TData.h"
#include "core/TUtil.h"
#include "formats/TDataLoader.h"
#include "formats/TScenarioReader.h"
#include "ui/main/TMain.h"

#include "BenchArguments.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Counts the paint events of a widget.
class TPaintCounter : public QObject
{
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return QObject::eventFilter(watched, event);
    }
};

// The node of the scenario tree that shows this scenario (its pointer is the item's data).
QTreeWidgetItem *nodeOf(QTreeWidget *tree, const TScenario *scenario)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).value<void *>() == scenario)
            return *it;
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const char *const usage = "usage: bench_scenario_click DIR [--runs N]\n"
                              "  DIR       an installation, e.g. one made by peronik-biginstall\n"
                              "  --runs N  runs; the median is reported (default 5)\n";
    TBenchArguments parsed;
    if (const std::optional<int> exitCode = parsed.Parse(app.arguments(), "bench_scenario_click", usage))
        return *exitCode;

    TUtil util(QDir(parsed.Dir).absolutePath() + QLatin1Char('/'));
    TData data;
    TDataLoader::LoadData(util.Context(), data, {});
    const TScenario *largest = nullptr;
    const TScenario *other = nullptr;
    for (const auto &s : data.Scenarios) {
        if (!largest || QFileInfo(s->Path).size() > QFileInfo(largest->Path).size())
            largest = s.get();
    }
    for (const auto &s : data.Scenarios)
        if (s.get() != largest && (!other || QFileInfo(s->Path).size() < QFileInfo(other->Path).size()))
            other = s.get();
    if (!largest || !other) {
        std::fprintf(stderr, "bench_scenario_click: the installation needs two scenarios\n");
        return 1;
    }

    TMain main;
    main.show();
    QApplication::processEvents();
    auto *tree = main.findChild<QTreeWidget *>(QStringLiteral("tvSCN"));
    auto *list = main.findChild<QListWidget *>(QStringLiteral("lbTrains"));
    QTreeWidgetItem *target = tree ? nodeOf(tree, largest) : nullptr;
    QTreeWidgetItem *away = tree ? nodeOf(tree, other) : nullptr;
    if (!list || !target || !away) {
        std::fprintf(stderr, "bench_scenario_click: the scenario tree or the trainset list was not found\n");
        return 1;
    }
    TPaintCounter paints;
    list->viewport()->installEventFilter(&paints);

    std::vector<double> shown, chosen, parse;
    for (int i = 0; i < parsed.Runs; ++i) {
        tree->setCurrentItem(away);
        QApplication::processEvents();
        paints.Paints = 0;
        QElapsedTimer clock;
        clock.start();
        tree->setCurrentItem(target);
        chosen.push_back(double(clock.nsecsElapsed()) / 1e6);
        while ((list->count() == 0 || paints.Paints == 0) && clock.elapsed() < 60000)
            QApplication::processEvents();
        shown.push_back(double(clock.nsecsElapsed()) / 1e6);
        // The reading alone, for comparison.
        TScenario copy;
        copy.Path = largest->Path;
        copy.Name = largest->Name;
        QElapsedTimer read;
        read.start();
        TScenarioReader::ParseScenario(util.Context(), data, copy);
        parse.push_back(double(read.nsecsElapsed()) / 1e6);
    }
    std::printf("installation: %s\n", qPrintable(parsed.Dir));
    std::printf("largest scenario %s (%.1f MB, %d rows in the trainset list)\n", qPrintable(largest->Name),
                double(QFileInfo(largest->Path).size()) / 1e6, list->count());
    std::printf("choice to painted list: median %.1f ms (fastest %.1f, slowest %.1f; target <= 100)\n", Median(shown),
                *std::min_element(shown.begin(), shown.end()), *std::max_element(shown.begin(), shown.end()));
    std::printf("  of which the choice itself (reading and filling): %.1f ms; the reading alone: %.1f ms\n",
                Median(chosen), Median(parse));
    return 0;
}
