/*
 * Turns the store's scenarios into a tree model, converts between list positions and scenario
 * values for cloud cover and season, and composes the texts of the information page. PlanTree
 * drives the tree work: it builds the nodes, picks the selection while they are unsorted, sorts
 * the top level and then moves the selection to its new position. Nodes are addressed by index
 * paths, because pointers into the nested vectors would not survive their growth. No call leaves
 * state behind for the next one.
 */
#include "TScenarioView.h"


#include <QCollator>

#include <algorithm>
#include <functional>
#include <iterator>

namespace {

struct TOvercastRow
{
    const char16_t *Caption;
    double Value; // written when the item is chosen
    double From;  // the smallest value shown as this item (the first item takes every negative one)
};

// Rows from the second on must keep ascending From values, because OvercastIndex takes the last
// row that matches. Each Value also maps back to its own row: 0.7 is at least 0.6 but below 0.9,
// so it shows as row 3 again.
const TOvercastRow OvercastRows[] = {
    {u"Losowe", -1.5, 0},
    {u"Bezchmurnie", 0.0, 0.0},
    {u"Małe zachmurzenie", 0.3, 0.3},
    {u"Intensywne", 0.7, 0.6},
    {u"Pełne", 1.0, 0.9},
    {u"Lekkie opady", 1.1, 1.1},
    {u"Duże opady", 1.5, 1.4},
};
constexpr int OvercastCount = int(std::size(OvercastRows));

struct TSeasonRow
{
    const char16_t *Caption;
    int Day; // 0: today's day of the year
};

// SeasonRanges refers to these rows by position, so reordering them means changing its Index
// values too. Each fixed day lies inside its own season's range, for example 113 in 66 to 158.
const TSeasonRow SeasonRows[] = {
    {u"Aktualna data", 0}, {u"Wiosna", 113}, {u"Lato", 204}, {u"Jesień", 297}, {u"Zima", 15},
};
constexpr int SeasonCount = int(std::size(SeasonRows));

struct TSeasonRange
{
    int First;
    int Last;
    int Index;
};

// Both ends are inclusive and the ranges join without gaps from 0 to 366. Winter needs two entries
// because it runs across the turn of the year.
const TSeasonRange SeasonRanges[] = {
    {0, 65, 4}, {66, 158, 1}, {159, 252, 2}, {253, 341, 3}, {342, 366, 4},
};

// Group names are sorted as a Polish reader expects, whatever the user's locale.
const QCollator &groupCollator()
{
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Polish, QLocale::Poland));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

// Depth-first over all levels, parents before their children: the tree's order.
bool visit(const std::vector<TScenarioNode> &nodes, TNodePath &path,
           const std::function<bool(const TScenarioNode &, const TNodePath &)> &stop)
{
    for (int i = 0; i < int(nodes.size()); ++i) {
        path.push_back(i);
        // A hit returns before the pop_back below, so path still holds the full way to the found
        // node. The node is tested before its children, which gives the tree order.
        if (stop(nodes[i], path) || visit(nodes[i].Children, path, stop))
            return true;
        path.pop_back();
    }
    return false;
}

TNodePath findNode(const std::vector<TScenarioNode> &nodes,
                   const std::function<bool(const TScenarioNode &)> &match)
{
    TNodePath path;
    if (visit(nodes, path, [&](const TScenarioNode &node, const TNodePath &) { return match(node); }))
        return path;
    return {};
}

TScenarioNode *mutableNodeAt(std::vector<TScenarioNode> &nodes, const TNodePath &path)
{
    // Casting const away is sound here because the caller passed the nodes as non-const.
    return const_cast<TScenarioNode *>(TScenarioView::NodeAt(nodes, path));
}

} // namespace

std::vector<TScenarioNode> TScenarioView::BuildNodes(const std::vector<std::unique_ptr<TScenario>> &scenarios,
                                                     bool HideArchival)
{
    std::vector<TScenarioNode> nodes;
    for (const auto &scn : scenarios) {
        if (HideArchival && scn->Old)
            continue;
        TScenarioNode node{scn->Name, scn.get(), {}};
        // An ID of "-" means no group: the scenario goes to the top level.
        if (scn->ID == u"-") {
            nodes.push_back(std::move(node));
            continue;
        }
        // The first node of that text anywhere in the tree takes the scenario, whatever it is.
        TNodePath parent = findNode(nodes, [&](const TScenarioNode &n) { return n.Text == scn->ID; });
        if (parent.empty()) {
            // A group is created when its first shown scenario needs it, so hiding the archival
            // ones leaves no empty groups. With A (ID "-"), B and C (both ID "G") the result is A,
            // G{B, C}.
            nodes.push_back(TScenarioNode{scn->ID, nullptr, {}});
            parent = {int(nodes.size()) - 1};
        }
        // The node is looked up by path only now, as the push_back above may have moved the whole
        // vector.
        mutableNodeAt(nodes, parent)->Children.push_back(std::move(node));
    }
    return nodes;
}

TNodePath TScenarioView::InitialNode(const std::vector<TScenarioNode> &nodes, const QString &InitSCN)
{
    if (nodes.empty())
        return {};
    if (!InitSCN.isEmpty()) {
        TNodePath path = findNode(nodes, [&](const TScenarioNode &n) {
            return n.Text.compare(InitSCN, Qt::CaseInsensitive) == 0;
        });
        // An unknown name falls through to the default choice below.
        if (!path.empty())
            return path;
    }
    if (nodes.front().Scenario)
        return {0};
    // The second node in tree order: the first child of the first node, or the second top node.
    if (!nodes.front().Children.empty())
        return nodes.front().Children.front().Scenario ? TNodePath{0, 0} : TNodePath{};
    if (nodes.size() > 1 && nodes[1].Scenario)
        return {1};
    return {};
}

int TScenarioView::tvSCNCompare(const TScenarioNode &Node1, const TScenarioNode &Node2)
{
    // Two groups both carry a null scenario, so this test is also what sends them to the
    // alphabetical comparison.
    if (Node1.Scenario == Node2.Scenario)
        return groupCollator().compare(Node1.Text, Node2.Text);
    return Node1.Scenario ? -1 : 1;
}

std::vector<int> TScenarioView::SortTopLevel(std::vector<TScenarioNode> &nodes)
{
    std::vector<int> order(nodes.size());
    for (int i = 0; i < int(order.size()); ++i)
        order[i] = i;
    // Two scenarios must count as equal here: tvSCNCompare would give -1 both ways, which is no
    // valid ordering for a sort. The stable sort then keeps their sequence. Top nodes "b", S1,
    // "A", S2 (S1 and S2 scenarios) become S1, S2, "A", "b", and order is {1, 3, 2, 0}.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const TScenarioNode &x = nodes[a];
        const TScenarioNode &y = nodes[b];
        if (x.Scenario && y.Scenario)
            return false; // the store's order
        return tvSCNCompare(x, y) < 0;
    });
    std::vector<TScenarioNode> sorted;
    sorted.reserve(nodes.size());
    for (int old : order)
        sorted.push_back(std::move(nodes[old]));
    nodes = std::move(sorted);
    return order;
}

TScenarioTree TScenarioView::PlanTree(const std::vector<std::unique_ptr<TScenario>> &scenarios, bool HideArchival,
                                      const QString &InitSCN)
{
    TScenarioTree tree;
    tree.Nodes = BuildNodes(scenarios, HideArchival);
    tree.Selected = InitialNode(tree.Nodes, InitSCN);
    const std::vector<int> order = SortTopLevel(tree.Nodes);
    // Only the first step of the path changes, since children are not sorted. With order {1, 3, 2,
    // 0} a selection of {0, 1} becomes {3, 1}.
    if (!tree.Selected.empty())
        tree.Selected.front() = int(std::find(order.begin(), order.end(), tree.Selected.front()) - order.begin());
    return tree;
}

// Gives nullptr for an empty path and for an index outside its level. The pointer holds only until
// the vectors are changed.
const TScenarioNode *TScenarioView::NodeAt(const std::vector<TScenarioNode> &nodes, const TNodePath &path)
{
    const std::vector<TScenarioNode> *level = &nodes;
    const TScenarioNode *node = nullptr;
    for (int index : path) {
        if (index < 0 || index >= int(level->size()))
            return nullptr;
        node = &(*level)[index];
        level = &node->Children;
    }
    return node;
}

QStringList TScenarioView::OvercastItems()
{
    QStringList items;
    for (const TOvercastRow &row : OvercastRows)
        items << QString::fromUtf16(row.Caption);
    return items;
}

double TScenarioView::OvercastValue(int index)
{
    return index >= 0 && index < OvercastCount ? OvercastRows[index].Value : 0.0;
}

// Keeps the last row whose From is reached: 0.2 gives 1, 0.65 gives 3, and anything from 1.4 up
// gives 6.
int TScenarioView::OvercastIndex(double value)
{
    if (value < 0)
        return 0;
    int index = 1;
    for (int i = 1; i < OvercastCount; ++i)
        if (value >= OvercastRows[i].From)
            index = i;
    return index;
}

QStringList TScenarioView::SeasonItems()
{
    QStringList items;
    for (const TSeasonRow &row : SeasonRows)
        items << QString::fromUtf16(row.Caption);
    return items;
}

// The "today" item is resolved to a real day here, and SeasonIndex has no range for item 0.
// Choosing it on day 200 therefore shows as item 2 when the day is read back.
int TScenarioView::SeasonDay(int index, const QDate &today)
{
    if (index < 0 || index >= SeasonCount)
        return -1;
    return SeasonRows[index].Day > 0 ? SeasonRows[index].Day : today.dayOfYear();
}

int TScenarioView::SeasonIndex(int day)
{
    for (const TSeasonRange &range : SeasonRanges)
        if (day >= range.First && day <= range.Last)
            return range.Index;
    return -1;
}

// In "pl scenery\doc.pdf Caption" both searches find the blank at 18, so the path is the 15
// characters from 3 and the caption starts at 19. Without a blank to end it the path stays empty.
TAttachment TScenarioView::ParseAttachment(const QString &entry)
{
    // Positions below count from 0: the path starts at the fourth character.
    const int pathEnd = entry.indexOf(u' ', 3);
    const int captionBlank = entry.indexOf(u' ', 9);
    TAttachment attachment;
    attachment.Path = pathEnd < 0 ? QString() : entry.mid(3, pathEnd - 3);
    attachment.Caption = entry.mid(captionBlank + 1); // no such blank: the whole entry
    return attachment;
}

QString TScenarioView::OptionalItemText(const TInclude &include)
{
    return include.Desc + QStringLiteral(" (") + include.Path + u')';
}

QString TScenarioView::TemperatureText(int degrees)
{
    return QString::number(degrees) + QStringLiteral("°C");
}

// ReaderErrors finds a reading by this exact text apart from case, so it must stay the same as the
// line the reader logs.
QString TScenarioView::ParseHeader(const TMessages &messages, const QString &Name)
{
    return QStringLiteral("-> ") + messages.LabelStr(LOG_PARSE_SCN) + u' ' + Name;
}

QStringList TScenarioView::ReaderErrors(const TMessages &messages, const QStringList &log, const QString &Name)
{
    const QString header = ParseHeader(messages, Name);
    QStringList lines;
    // Searches backwards, so the latest reading is met first. Its messages are the unbroken run of
    // "#" lines right after the header: for header, "#a", header, "#b", "x", "#c" the result is
    // just "b".
    for (int i = int(log.size()) - 1; i >= 0; --i) {
        if (log[i].compare(header, Qt::CaseInsensitive) != 0)
            continue;
        for (int j = i + 1; j < int(log.size()) && log[j].startsWith(u'#'); ++j)
            lines << log[j].mid(1);
        // Stops even when this reading left no messages, otherwise those of an earlier reading
        // would show up as current.
        break;
    }
    return lines;
}

QStringList TScenarioView::CatalogueProblems(const TMessages &messages, const TScenario &scn)
{
    // The order is the priority: a vehicle with several of these errors is reported under the
    // first one listed.
    static const std::pair<TTexError, TLabels> flags[] = {
        {teNoFile, LOG_NO_FILE}, {teNoModel, LOG_NO_MODEL}, {teNoPhysics, LOG_NO_PHYSICS},
        {teNoMultimedia, LOG_NO_MULTIMEDIA}};
    QStringList lines;
    for (const auto &train : scn.Trains) {
        for (const TVehicle &vehicle : train->Vehicles) {
            // A vehicle without a catalogue entry has no error set to look into.
            if (!vehicle.Texture)
                continue;
            for (const auto &[flag, label] : flags) {
                if (vehicle.Texture->Errors.contains(flag)) {
                    lines << vehicle.ReplacableSkin + QStringLiteral(" - ") + messages.LabelStr(label);
                    break;
                }
            }
        }
    }
    return lines;
}

QStringList TScenarioView::InfoLines(const TMessages &messages, const QStringList &log, const TScenario &scn)
{
    return ReaderErrors(messages, log, scn.Name) + CatalogueProblems(messages, scn);
}
