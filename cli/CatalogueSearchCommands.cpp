/*
 * Adds two lookup commands to the command line, one listing catalogue entries that match a text
 * and one listing the model and livery grids. Both handlers take the same path: the arguments are
 * split into a name-to-value table, each value is checked, and after that the installation is
 * loaded, the catalogue code is asked and one JSON object is printed. Bad usage therefore ends
 * with exit code 2 before anything is read from the installation. The helpers report errors as
 * text, with an empty string meaning success, and the handlers turn that text into the usage
 * message.
 */
#include "TCli.h"

#include "core/TData.h"
#include "core/TUtil.h"
#include "formats/TDataLoader.h"
#include "trainsets/TCatalogueSearch.h"
#include "trainsets/TTextureBase.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <optional>

namespace {

// The ranges written here and in the error messages are plain text, while the checks use KindCount
// and FilterCount. When a kind or a filter is added, all of these places have to change together.
const char *const SearchHelp =
    "Usage: peronik-cli search --by K --text T [--types F] [--from YYYY-MM-DD --to YYYY-MM-DD]\n\n"
    "Lists the catalogue entries the search window \"Szukanie pojazdu\" lists, in its order.\n\n"
    "  --by K        search kind: 0 texture name, 1 mini name, 2 operator (whole name),\n"
    "                3 texture author, 4 photo author, 5 revision date, 6 model (whole name),\n"
    "                7 load, 8 home station\n"
    "  --text T      the text; letter case and Polish diacritics are ignored; shorter than\n"
    "                two characters it finds nothing (except by revision date)\n"
    "  --types F     0 all types (default), 1 electric locomotives, 2 diesel locomotives,\n"
    "                3 multiple units, 4 wagons\n"
    "  --from, --to  the revision range of kind 5, both days included (default: both 2010-01-01)\n\n"
    "Prints {\"Results\": [{\"Item\", \"Plik\", \"Model\"}]}: the list's text, the entry's livery name\n"
    "and the 0-based index of the model that matched (0 for kinds that test the entry).\n";

// As with the search help, the ranges 0-28 and 0-9 are repeated by hand here and in the error
// messages, while the checks use TypeItemCount and LiveryColumnCount.
const char *const TexbaseHelp =
    "Usage: peronik-cli texbase --type N [--mini NAME] [--sort C] [FILTERS]\n\n"
    "The two grids of the window \"Baza taboru\": the models of the type and the liveries of one\n"
    "model, exactly as the window shows them.\n\n"
    "  --type N      type item 0-28 (0 \"Elektrowozy\" ... 27 \"Ciężarówki\", 28 \"Inne\")\n"
    "  --mini NAME   the model row whose liveries are listed (default: the first row); a name\n"
    "                that is no row of the model grid lists no liveries\n"
    "  --sort C      livery column to sort by, 0-9 (default 0, the number, compared as text)\n"
    "Filters (each given one is checked; texts ignore letter case and Polish diacritics):\n"
    "  --tex T       texture name contains T      --minid T    alternative mini name contains T\n"
    "  --model T     model name contains T        --operator T operator equals T\n"
    "  --station T   home station contains T      --author T   texture author contains T\n"
    "  --photos T    photo author contains T\n"
    "  --rev-from YYYY-MM-DD, --rev-to YYYY-MM-DD  revision date on or after / on or before\n\n"
    "Prints {\"Models\": [[3 cells]], \"Liveries\": [[10 cells]]}; the picture column (3) is empty.\n";

// Writes the message and returns the exit code for bad usage, so a handler can report and leave in
// one return statement.
int usage(QTextStream &err, const char *command, const QString &message)
{
    err << "peronik-cli: " << command << ": " << message << " (see peronik-cli " << command << " --help)\n";
    return 2;
}

// Accepts a whole number from 0 up to but not including count. With a count of 9, "8" gives 8,
// while "9", "-1", "abc" and an empty text give no value.
std::optional<int> indexIn(const QString &text, int count)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= 0 && value < count ? std::optional<int>(value) : std::nullopt;
}

// The length check holds the text to exactly the ten characters of YYYY-MM-DD, whatever else the
// ISO parser would take. A day that does not exist, such as 2023-02-30, gives no value either.
std::optional<QDate> isoDate(const QString &text)
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() && text.size() == 10 ? std::optional<QDate>(date) : std::nullopt;
}

// Two date options, each left unset when not given; an error text for a date not written YYYY-MM-DD.
QString dateOptions(const QHash<QString, QString> &values, const char *first, std::optional<QDate> &firstDate,
                    const char *second, std::optional<QDate> &secondDate)
{
    // The pairs carry pointers to the caller's variables, so one loop body fills both dates under
    // the same rules. The first bad date ends the loop, and the second one is then not looked at.
    for (const auto &[name, date] : {std::pair{first, &firstDate}, std::pair{second, &secondDate}}) {
        const QString key = QLatin1String(name);
        if (!values.contains(key))
            continue;
        *date = isoDate(values.value(key));
        // The result was stored before this test, so after a failure the caller's date is unset,
        // not left at an earlier value.
        if (!*date)
            return QStringLiteral("%1 needs a date YYYY-MM-DD").arg(key);
    }
    return {};
}

// "--name value" and "--name=value" pairs; an error text for bad usage.
QString optionValues(const QStringList &args, const QStringList &names,
                     QHash<QString, QString> &values, bool &help)
{
    // Walks the arguments by index because an option written with a space uses up two of them. The
    // caller must look at help before the returned text and the values, as a help request leaves
    // the table partly filled.
    for (int i = 0; i < args.size(); ++i) {
        QString name = args[i];
        // Help ends the parsing at once, so mistakes after it are not reported, while a mistake
        // before it has already returned an error.
        if (name == u"--help" || name == u"-h") {
            help = true;
            return {};
        }
        QString value;
        // The split is at the first equals sign, so "--text=a=b" gives the name "--text" and the
        // value "a=b". "--text=" gives an empty value that still counts as given.
        const int equals = name.indexOf(QLatin1Char('='));
        const bool inline_ = name.startsWith(u"--") && equals > 0;
        if (inline_) {
            value = name.mid(equals + 1);
            name = name.left(equals);
        }
        if (!names.contains(name))
            return QStringLiteral("unknown argument %1").arg(name);
        if (!inline_) {
            if (i + 1 >= args.size())
                return QStringLiteral("%1 needs a value").arg(name);
            // The next argument is taken as the value whatever it looks like, so "--text --by"
            // searches for the text "--by". Advancing i keeps the loop from reading it again as a
            // name.
            value = args[++i];
        }
        // A repeated option is refused because insert would silently replace the first value.
        if (values.contains(name))
            return QStringLiteral("%1 given twice").arg(name);
        values.insert(name, value);
    }
    return {};
}

// toJson returns UTF-8 bytes; they are decoded to characters here, and the output encoding is left
// to the stream.
void printJson(QTextStream &out, const QJsonObject &object)
{
    out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

int search(const QStringList &args, QTextStream &out, QTextStream &err, TCliContext &ctx)
{
    QHash<QString, QString> v;
    bool help = false;
    const QString bad = optionValues(args,
                                     {"--by", "--text", "--types", "--from", "--to"}, v, help);
    if (help) {
        out << SearchHelp;
        return 0;
    }
    if (!bad.isEmpty())
        return usage(err, "search", bad);
    TCatalogueSearch::TQuery query;
    // A missing option is tested apart from a bad one, because value() gives an empty string for
    // an unknown key and the user would get the message about the range.
    if (!v.contains(QStringLiteral("--by")))
        return usage(err, "search", QStringLiteral("--by K is needed"));
    const auto kind = indexIn(v.value(QStringLiteral("--by")), TCatalogueSearch::KindCount);
    if (!kind)
        return usage(err, "search", QStringLiteral("--by needs a kind from 0 to 8"));
    // The cast relies on indexIn having kept the number below KindCount. A missing --text is no
    // error here: the query then simply carries an empty text.
    query.Kind = TCatalogueSearch::TKind(*kind);
    query.Text = v.value(QStringLiteral("--text"));
    if (v.contains(QStringLiteral("--types"))) {
        const auto filter = indexIn(v.value(QStringLiteral("--types")), TCatalogueSearch::FilterCount);
        if (!filter)
            return usage(err, "search", QStringLiteral("--types needs a filter item from 0 to 4"));
        query.Filter = TCatalogueSearch::TFilter(*filter);
    }
    // The dates are checked for every search kind, so a badly written --from is refused even when
    // the kind does not use dates.
    std::optional<QDate> from, to;
    if (const QString bad = dateOptions(v, "--from", from, "--to", to); !bad.isEmpty())
        return usage(err, "search", bad);
    // A date that was not given keeps the default the query was built with, and each end is
    // handled alone: --from without --to moves the start and leaves the end.
    query.From = from.value_or(query.From);
    query.To = to.value_or(query.To);

    // Loading waits until the whole command line has been accepted. It must come before the
    // search, which reads the entries from ctx.Data.
    TDataLoader::LoadData(ctx.Util->Context(), *ctx.Data);
    QJsonArray results;
    // The results are appended in the order Search returns them, with no sorting here. Each result
    // points to its entry, from which the livery name is taken.
    for (const TCatalogueSearch::TResult &r : TCatalogueSearch::Search(ctx.Data->Textures, query))
        results.append(QJsonObject{{QStringLiteral("Item"), r.Item},
                                   {QStringLiteral("Plik"), r.Texture->Plik},
                                   {QStringLiteral("Model"), r.Model}});
    printJson(out, QJsonObject{{QStringLiteral("Results"), results}});
    return 0;
}

int texbase(const QStringList &args, QTextStream &out, QTextStream &err, TCliContext &ctx)
{
    QHash<QString, QString> v;
    bool help = false;
    const QString bad = optionValues(args,
                                     {"--type", "--mini", "--sort", "--tex", "--minid", "--model", "--operator",
                                      "--station", "--rev-from", "--rev-to", "--author", "--photos"},
                                     v, help);
    if (help) {
        out << TexbaseHelp;
        return 0;
    }
    if (!bad.isEmpty())
        return usage(err, "texbase", bad);
    if (!v.contains(QStringLiteral("--type")))
        return usage(err, "texbase", QStringLiteral("--type N is needed"));
    const auto type = indexIn(v.value(QStringLiteral("--type")), TTextureBase::TypeItemCount);
    if (!type)
        return usage(err, "texbase", QStringLiteral("--type needs a type item from 0 to 28"));
    // Without --sort the grid is ordered by the number column; a given column replaces this after
    // its range check.
    int sortColumn = TTextureBase::tcNumber;
    if (v.contains(QStringLiteral("--sort"))) {
        const auto column = indexIn(v.value(QStringLiteral("--sort")), TTextureBase::LiveryColumnCount);
        if (!column)
            return usage(err, "texbase", QStringLiteral("--sort needs a column from 0 to 9"));
        sortColumn = *column;
    }
    TTextureBase::TFilters filters;
    // Keeps "not given" apart from "given but empty": without --operator the filter stays unset,
    // while "--operator=" sets it to an empty text.
    auto text = [&v](const char *name) {
        const QString key = QLatin1String(name);
        return v.contains(key) ? std::optional<QString>(v.value(key)) : std::nullopt;
    };
    filters.TexName = text("--tex");
    filters.Mini = text("--minid");
    filters.Model = text("--model");
    filters.Operator = text("--operator");
    filters.Station = text("--station");
    filters.Author = text("--author");
    filters.Photos = text("--photos");
    // The dates go straight into the filter fields, which stay unset for an option that was not
    // given.
    if (const QString bad = dateOptions(v, "--rev-from", filters.RevStart, "--rev-to", filters.RevEnd); !bad.isEmpty())
        return usage(err, "texbase", bad);

    TDataLoader::LoadData(ctx.Util->Context(), *ctx.Data);
    const QList<QStringList> models = TTextureBase::ModelRows(ctx.Data->Textures, *type, filters);
    QJsonArray modelRows;
    for (const QStringList &row : models)
        modelRows.append(QJsonArray::fromStringList(row));
    // The window shows the liveries of the selected model row; the first one until another is chosen.
    std::optional<QString> mini = text("--mini");
    // Cell 1 of a model row holds the mini name. If the filters leave no model row, mini stays
    // unset and the livery list is printed empty.
    if (!mini && !models.isEmpty())
        mini = models.constFirst()[1];
    QJsonArray liveryRows;
    if (mini) {
        // The name is looked up among the rows left after filtering, ignoring letter case. A model
        // that exists in the catalogue but was filtered out therefore lists no liveries, just like
        // an unknown name.
        const bool listed = std::any_of(models.cbegin(), models.cend(), [&](const QStringList &row) {
            return row[1].compare(*mini, Qt::CaseInsensitive) == 0;
        });
        TTextureBase::TPictureNames pictures(ctx.Util->Context());
        if (listed)
            for (const TTextureBase::TLivery &row :
                 TTextureBase::Liveries(pictures, ctx.Data->Textures, *mini, filters, sortColumn))
                liveryRows.append(QJsonArray::fromStringList(row.Cells));
    }
    printJson(out, QJsonObject{{QStringLiteral("Models"), modelRows}, {QStringLiteral("Liveries"), liveryRows}});
    return 0;
}

} // namespace

// Each entry gives the command's name, its argument summary, its description and the handler to
// call. The handlers are local to this file, so this registration is the way they are reached.
void RegisterCatalogueSearchCommands(TCli &cli)
{
    cli.Add({QStringLiteral("search"), QStringLiteral("--by K --text T [--types F] [--from D --to D]"),
             QStringLiteral("the entries the search window \"Szukanie pojazdu\" finds (search --help)"), search});
    cli.Add({QStringLiteral("texbase"), QStringLiteral("--type N [--mini NAME] [--sort C] [filters]"),
             QStringLiteral("the model and livery grids of \"Baza taboru\" (texbase --help)"), texbase});
}
