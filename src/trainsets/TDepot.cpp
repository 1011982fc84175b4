#include "TDepot.h"

#include "core/TError.h"
#include "core/TLog.h"
#include "formats/EntryText.h"
#include "core/TextFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString DepotFile = QStringLiteral("peronik\\magazyn.ini");

bool isSectionOpen(const TmwPasLex &lexer)
{
    return lexer.TokenID() == ptSquareOpen;
}

// The file to read, or an empty text when there is none.
QString depotSource(const TReadContext &context, const QString &Path)
{
    if (!Path.isEmpty())
        return QFileInfo(Path).isFile() ? Path : QString();
    for (const QString &name : {DepotFile, QStringLiteral("peronik.ini"), QStringLiteral("KORVADEN.INI")}) {
        const QString path = context.Path(name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

} // namespace

QString TDepot::UnreadableText()
{
    return QStringLiteral("Nie udało się odczytać magazynu (") + DepotFile
        + QStringLiteral("). Plik pozostaje bez zmian; dodanie, usunięcie lub zmiana nazwy składu w magazynie "
                         "zapisze w jego miejsce nowy plik.");
}

QString TDepot::DepotPath(const TReadContext &context)
{
    return context.Path(DepotFile);
}

bool TDepot::ReadDepot(const TReadContext &context, TData &data, const QString &Path)
{
    return ReadDepot(context, data, Path, data.Depot);
}

bool TDepot::ReadDepot(const TReadContext &context, const TData &data, const QString &Path, TDepotList &Into)
{
    const QString path = depotSource(context, Path);
    if (path.isEmpty())
        return true;
    QString text;
    // The launcher's own file, written in the code page: the "utf8" switch is for the simulator's
    // files and would garble every non-ASCII name here, and the next save would keep the damage.
    if (!TextFiles::ReadText(path, false, text)) {
        context.LogAdd(context.LabelStr(LOG_DEPO_PARSE_FAULT) + u' ' + QString::number(0));
        return false;
    }
    ReadDepotText(context, data, text, Into);
    return true;
}

void TDepot::ReadDepotText(const TReadContext &context, const TData &data, const QString &text, TDepotList &Into)
{
    TEntryReader reader(context, data, text);
    TDepot depot(reader);
    depot.ReadSections(Into);
}

// A vehicle entry: read from its "node" through its "enddynamic", or to the end of its line when it
// has none, so a faulty entry cannot run on into the next vehicle. An entry the reader cannot take
// whole (a fault, words left over, or fields its written form would not give back) keeps its text,
// so the next save writes it as it was instead of losing what could not be read. The tokenizer is
// left on the token behind the entry.
TVehicle TDepot::ReadVehicleEntry()
{
    const QString &text = m_reader.Text();
    const int from = Lexer.TokenPos();
    const int line = Lexer.LineNumber();
    int to = from;
    while (Lexer.TokenID() != ptNull && Lexer.TokenID() != ptCRLF) {
        to = Lexer.TokenPos() + Lexer.TokenLen();
        if (Lexer.TokenID() == ptIdentifier && Lexer.TokenView() == u"enddynamic")
            break;
        Lexer.Next();
    }
    const bool atLineEnd = Lexer.TokenID() == ptCRLF || Lexer.TokenID() == ptNull;
    if (atLineEnd)
        to = Lexer.TokenPos();
    QString entry = text.mid(from, to - from);
    while (!entry.isEmpty() && entry.back().unicode() <= 0x20)
        entry.chop(1);
    const TReadContext &context = m_reader.Context();

    // The entry's own lines are looked at before they reach the log: a vehicle missing from the
    // catalogue is read whole all the same.
    TLog lines;
    const TReadContext local(context.Dir(), context.Utf8(), lines, context.Messages());
    TEntryReader reader(local, m_reader.Data(), entry);
    TVehicle vehicle = reader.ParseDynamic(true);
    bool whole = true;
    for (const QString &logged : lines.Lines()) {
        context.LogAdd(logged);
        if (!logged.startsWith(QLatin1String("# Braki dla pojazdu: ")))
            whole = false;
    }
    TmwPasLex &lex = reader.Lexer;
    lex.NextNoJunk();
    whole = whole && lex.TokenID() == ptIdentifier && lex.TokenView() == u"enddynamic";
    lex.NextNoJunk();
    whole = whole && lex.TokenID() == ptNull;
    if (whole) {
        // What is written must come back as read: empty words, for one, would shift the fields.
        TLog ignored;
        const TReadContext quiet(context.Dir(), context.Utf8(), ignored, context.Messages());
        const QString written = VehicleToText(vehicle, true);
        TEntryReader again(quiet, m_reader.Data(), written);
        whole = VehicleToText(again.ParseDynamic(true), true) == written;
    }
    if (!whole) {
        vehicle.KeptText = entry;
        vehicle.KeptAs = VehicleToText(vehicle, true);
        context.LogAdd(context.LabelStr(LOG_DEPO_PARSE_FAULT) + u' ' + QString::number(line));
    }
    if (!atLineEnd)
        Lexer.SetRunPos(to); // on to the token behind "enddynamic"
    return vehicle;
}

void TDepot::ReadSections(TDepotList &Into)
{
    try {
        if (Lexer.IsJunk())
            Lexer.NextNoJunk();
        while (Lexer.TokenID() != ptNull) {
            if (!isSectionOpen(Lexer)) {
                Lexer.Next();
                continue;
            }
            Lexer.NextNoJunk();
            const QStringView head = Lexer.TokenView();
            if (Lexer.TokenID() != ptIdentifier || !head.contains(u"TRAINSET") || head.size() <= 8) {
                Lexer.NextNoJunk();
                continue;
            }

            auto train = std::make_unique<TTrain>();
            Lexer.Next();
            if (Lexer.TokenID() == ptEqual)
                train->TrainName = m_reader.ReadUntil({ptSquareClose}).mid(1);

            // Up to the next section, every "node" starts a vehicle entry, whatever key stands in
            // front of it; other words are passed over.
            Lexer.NextNoJunk();
            while (Lexer.TokenID() != ptNull && !isSectionOpen(Lexer)) {
                if (Lexer.TokenID() == ptIdentifier && Lexer.TokenView() == u"node")
                    train->Vehicles.push_back(ReadVehicleEntry());
                else
                    Lexer.NextNoJunk();
            }
            Into.push_back(std::move(train));
        }
    } catch (const std::exception &) {
        const TReadContext &context = m_reader.Context();
        context.LogAdd(context.LabelStr(LOG_DEPO_PARSE_FAULT) + u' ' + QString::number(Lexer.LineNumber()));
    }
}

QString TDepot::DepotEntry(const TVehicle &vehicle)
{
    const QString text = VehicleToText(vehicle, true);
    // A line the reader could not take whole goes back as it was, unless the vehicle was changed.
    return !vehicle.KeptText.isEmpty() && text == vehicle.KeptAs ? vehicle.KeptText : text;
}

QStringList TDepot::DepotLines(const TDepotList &depot)
{
    QStringList lines;
    // Sections are numbered as they are written: a skipped empty trainset leaves no gap, so the
    // numbers are the depot indexes the file reads back as and a second save writes the same file.
    qulonglong section = 0;
    for (size_t i = 0; i < depot.size(); ++i) {
        const TTrain &train = *depot[i];
        if (train.Vehicles.empty())
            continue;
        lines << QStringLiteral("[TRAINSET") + QString::number(section++) + u'=' + train.TrainName + u']';
        for (size_t v = 0; v < train.Vehicles.size(); ++v)
            lines << QStringLiteral("%1=").arg(qulonglong(v), 2, 10, QChar(u'0')) + DepotEntry(train.Vehicles[v]);
    }
    return lines;
}

bool TDepot::SaveDepot(const TReadContext &context, const TData &data)
{
    return SaveDepot(context, data.Depot, DepotPath(context));
}

bool TDepot::SaveDepot(const TReadContext &context, const TDepotList &depot, const QString &path)
{
    return SaveDepotLines(context, DepotLines(depot), path);
}

bool TDepot::SaveDepotLines(const TReadContext &context, const QStringList &lines, const QString &path)
{
    // The save helper would create a missing folder; the depot is only kept where the launcher's
    // folder already is.
    if (QFileInfo(path).dir().exists() && TextFiles::SaveLines(path, lines).isEmpty())
        return true;
    context.LogAdd(context.LabelStr(LOG_DEPO_SAVE_FAULT));
    return false;
}
