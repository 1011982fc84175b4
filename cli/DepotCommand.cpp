/*
 * Shows the depot of trainsets as JSON and can add, rename or remove trainsets first. The option
 * for the order is taken out of the arguments, the action and its argument count are checked, and
 * then the installation and the depot are read into ctx.Data. An action changes that list in
 * memory and has it saved, and the list is printed at the end. Trainset numbers refer to the
 * file's order, so they have to be used before any sorting. A depot that could not be read blocks
 * every action except showing it.
 */
#include "TCli.h"
#include "TJsonDump.h"

#include "core/TData.h"
#include "core/TUtil.h"
#include "formats/TDataLoader.h"
#include "trainsets/DepotRules.h"
#include "trainsets/TDepot.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <optional>

namespace {

const QString Command = QStringLiteral("depot");

const char *const DepotHelp =
    "Usage: peronik-cli depot [ACTION] [--sort name|vehicle]\n\n"
    "Shows the depot of trainsets (peronik\\magazyn.ini) as JSON, after an action that changes it.\n"
    "Trainsets are numbered from 0 in the file's order.\n\n"
    "Actions:\n"
    "  list               only show the depot (the default)\n"
    "  add-file FILE      add the trainsets of FILE (a file of trainsets in the depot's form)\n"
    "  rename I NAME      give trainset I a new name\n"
    "  remove I           remove trainset I\n\n"
    "Options:\n"
    "  --sort name|vehicle  order the list as the depot view does: by trainset name or by the\n"
    "                       name of the first vehicle\n"
    "  --help               this text\n\n"
    "Exit codes: 0 done, 1 the depot file could not be written, 2 bad usage.\n";

int usage(QTextStream &err, const QString &message)
{
    err << "peronik-cli: depot: " << message << '\n';
    return 2;
}

// index is written even when the result is false (text that is no number leaves 0 there), so it
// may be used only after true. With 3 trainsets, 0 to 2 are accepted.
bool parseIndex(const QString &text, int count, int &index)
{
    bool ok = false;
    index = text.toInt(&ok);
    return ok && index >= 0 && index < count;
}

// The depot as the depot list shows it: each trainset with its list text. A depot trainset is
// only a name and vehicles; the scenario fields it never fills are left out.
void printDepot(QTextStream &out, const TCliContext &ctx, const TDepotList &depot)
{
    QJsonArray list;
    for (const auto &train : depot) {
        // The full dump is made once per trainset and just three of its fields are copied, so
        // these keep the same form as in the scenario dump.
        const QJsonObject full = TJsonDump::Train(ctx.Util->Context(), *ctx.Data, *train);
        QJsonObject item;
        item.insert(QStringLiteral("TrainName"), train->TrainName);
        item.insert(QStringLiteral("Text"), DepotCaption(ctx.Util->Messages(), *train));
        for (const char *key : {"Caption", "Summary", "Vehicles"})
            item.insert(QLatin1String(key), full.value(QLatin1String(key)));
        list.append(item);
    }
    out << QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Indented));
}

// Turns the result of a save into the exit code, with the message on err when it failed.
int reportSave(const TCliContext &ctx, bool ok, QTextStream &err)
{
    if (ok)
        return 0;
    err << "peronik-cli: depot: " << ctx.Util->LabelStr(LOG_DEPO_SAVE_FAULT) << '\n';
    return 1;
}

int saved(const TCliContext &ctx, QTextStream &err)
{
    return reportSave(ctx, TDepot::SaveDepot(ctx.Util->Context(), *ctx.Data), err);
}

int depot(const QStringList &arguments, QTextStream &out, QTextStream &err, TCliContext &ctx)
{
    // Help is looked for in every position before anything else, so even "rename 0 --help" prints
    // the text and changes nothing.
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        out << DepotHelp;
        return 0;
    }
    QStringList args = arguments;
    std::optional<TDepotOrder> order;
    const qsizetype sortAt = args.indexOf(QStringLiteral("--sort"));
    if (sortAt >= 0) {
        // value() gives an empty string past the end, so a --sort in last place ends in the usage
        // error and not in a bad index.
        const QString how = args.value(sortAt + 1);
        if (how == QLatin1String("name"))
            order = TDepotOrder::ByTrainName;
        else if (how == QLatin1String("vehicle"))
            order = TDepotOrder::ByFirstVehicle;
        else
            return usage(err, QStringLiteral("--sort takes name or vehicle"));
        // The option and its value are removed together, which lets them stand anywhere: "--sort
        // name remove 2" becomes "remove 2". A second --sort would remain and be counted as an
        // ordinary argument.
        args.remove(sortAt, 2);
    }
    const QString action = args.isEmpty() ? QStringLiteral("list") : args.takeFirst();
    // The number of arguments each action needs, with -1 for an unknown action. The later code
    // reads args[0] and args[1] without further checks because of this.
    const int expected = action == QLatin1String("list")       ? 0
                         : action == QLatin1String("add-file") ? 1
                         : action == QLatin1String("remove")   ? 1
                         : action == QLatin1String("rename")   ? 2
                                                               : -1;
    if (expected < 0)
        return usage(err, QStringLiteral("unknown action ") + action);
    if (args.size() != expected)
        return usage(err, action + QStringLiteral(" takes ") + QString::number(expected) + QStringLiteral(" arguments"));

    TDataLoader::LoadData(ctx.Util->Context(), *ctx.Data);
    TDepotList &list = ctx.Data->Depot;
    // The catalogue is loaded before this, since the depot is read with ctx.Data at hand. The
    // result decides below whether the list may be saved again.
    const bool readable = TDepot::ReadDepot(ctx.Util->Context(), *ctx.Data, QString(), list);
    // Does nothing without --sort, so the branches can call it without a test and the file's order
    // is then kept.
    const auto sort = [&] {
        if (order)
            SortDepot(list, *order);
    };
    // A depot file that could not be read is never saved over: nothing here could tell the player first.
    if (!readable) {
        err << "peronik-cli: depot: the depot file could not be read; it was left as it is\n";
        if (action != QLatin1String("list"))
            return 1;
    }

    // For an unreadable depot this point is reached only by the list action, which still prints
    // what there is but ends with 1.
    int code = readable ? 0 : 1;
    if (action == QLatin1String("list")) {
        sort();
    } else if (action == QLatin1String("add-file")) {
        if (!QFileInfo(args[0]).isFile()) {
            err << "peronik-cli: depot: no such file " << args[0] << '\n';
            return 1;
        }
        // On failure the function leaves before the save, so the depot file keeps its contents.
        if (!TDepot::ReadDepot(ctx.Util->Context(), *ctx.Data, args[0], list)) {
            err << "peronik-cli: depot: " << args[0] << " could not be read; the depot was not changed\n";
            return 1;
        }
        sort();
        code = saved(ctx, err);
    } else {
        int index = -1;
        if (!parseIndex(args[0], int(list.size()), index))
            return usage(err, QStringLiteral("no depot trainset ") + args[0]);
        if (action == QLatin1String("remove")) {
            // The index is used first and the sorting follows, because the number counts in file
            // order; after sorting, the same number could mean another trainset. The result goes
            // directly to reportSave, without the separate save that renaming needs.
            code = reportSave(ctx, RemoveDepotTrain(ctx.Util->Context(), *ctx.Data, index), err);
            sort();
        } else {
            // The depot is saved only when the rename reports true; otherwise the file is not
            // written and the exit code stays 0.
            if (RenameDepotTrain(*list[size_t(index)], args[1]))
                code = saved(ctx, err);
            sort();
        }
    }
    // Also reached after a failed save, so the output then shows the changed list in memory while
    // the exit code is 1.
    printDepot(out, ctx, list);
    return code;
}

} // namespace

void RegisterDepotCommand(TCli &cli)
{
    cli.Add({Command,
             QStringLiteral("[list | add-file FILE | rename I NAME | remove I] [--sort name|vehicle]"),
             QStringLiteral("show or change the depot of trainsets (indexes 0-based, in file order; --sort orders "
                            "the list as the depot view does)"),
             depot});
}
