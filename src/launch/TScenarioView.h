#pragma once

#include "core/TMessages.h"

#include "core/TScenario.h"

#include <QDate>
#include <QStringList>

#include <memory>
#include <vector>

// One node of the scenario tree: a scenario, or a group named by the scenarios' ID (no scenario).
// A scenario node may hold children too, when its name equals a later scenario's ID.
struct TScenarioNode
{
    QString Text;
    TScenario *Scenario = nullptr;
    std::vector<TScenarioNode> Children;
};

// A node's place: child indexes from the top level down; empty for none.
using TNodePath = std::vector<int>;

// What the tree shows: the sorted nodes and the node to select after a rebuild.
struct TScenarioTree
{
    std::vector<TScenarioNode> Nodes;
    TNodePath Selected;
};

// One attached document of a scenario ("$f" header line).
struct TAttachment
{
    QString Path; // relative to the installation directory
    QString Caption;
};

// The rules of the scenario browser, kept apart from its widgets: the tree, the overcast and
// season lists, the attachment entries and the problem lines of the information page.
class TScenarioView
{
public:
    // The nodes in the order they are added (before sorting), scenarios in the store's order.
    static std::vector<TScenarioNode> BuildNodes(const std::vector<std::unique_ptr<TScenario>> &scenarios,
                                                 bool HideArchival);
    // Over the unsorted nodes: the first node named InitSCN ignoring case; else the first node when
    // it carries a scenario, else the second node (in tree order) when it does.
    static TNodePath InitialNode(const std::vector<TScenarioNode> &nodes, const QString &InitSCN);
    // Negative, zero or positive: scenarios before groups, groups alphabetically ignoring case.
    // Two scenario nodes give -1 either way round; sorting keeps their order instead.
    static int tvSCNCompare(const TScenarioNode &Node1, const TScenarioNode &Node2);
    // Sorts the top level (children keep their order); element i of the result is the old
    // position of the node now at i.
    static std::vector<int> SortTopLevel(std::vector<TScenarioNode> &nodes);
    // Everything a rebuild of the tree needs.
    static TScenarioTree PlanTree(const std::vector<std::unique_ptr<TScenario>> &scenarios, bool HideArchival,
                                  const QString &InitSCN);
    static const TScenarioNode *NodeAt(const std::vector<TScenarioNode> &nodes, const TNodePath &path);

    // Cloud cover list: items, the value each writes, the item each value shows.
    static QStringList OvercastItems();
    static double OvercastValue(int index); // 0 for an index outside the list
    static int OvercastIndex(double value);

    // Season list: items, the day each sets ("Aktualna data": today), the item a day selects
    // (-1 for a day outside every range).
    static QStringList SeasonItems();
    static int SeasonDay(int index, const QDate &today);
    static int SeasonIndex(int day);

    // "pl scenery\doc.pdf Caption": the path from the fourth character up to the next blank,
    // the caption after the first blank at or after the tenth character.
    static TAttachment ParseAttachment(const QString &entry);

    // The line of the optional element list.
    static QString OptionalItemText(const TInclude &include);
    static QString TemperatureText(int degrees);

    // The log line the scenario reader writes before it reads the named scenario.
    static QString ParseHeader(const TMessages &messages, const QString &Name);
    // The reader's messages of the latest reading of the scenario, without their first "#".
    static QStringList ReaderErrors(const TMessages &messages, const QStringList &log, const QString &Name);
    // One line per trainset vehicle whose catalogue entry has a problem (the first one only).
    static QStringList CatalogueProblems(const TMessages &messages, const TScenario &scn);
    // Both, as the information page shows them.
    static QStringList InfoLines(const TMessages &messages, const QStringList &log, const TScenario &scn);
};
