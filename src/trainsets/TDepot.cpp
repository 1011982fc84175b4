#include "TDepot.h"

#include "core/TError.h"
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

QString TDepot::DepotPath(const TReadContext &context)
{
    return context.Path(DepotFile);
}

void TDepot::ReadDepot(const TReadContext &context, TData &data, const QString &Path)
{
    ReadDepot(context, data, Path, data.Depot);
}

void TDepot::ReadDepot(const TReadContext &context, const TData &data, const QString &Path, TDepotList &Into)
{
    const QString path = depotSource(context, Path);
    if (path.isEmpty())
        return;
    QString text;
    // The launcher's own file, written in the code page: the "utf8" switch is for the simulator's
    // files and would garble every non-ASCII name here, and the next save would keep the damage.
    if (!TextFiles::ReadText(path, false, text)) {
        context.LogAdd(context.LabelStr(LOG_DEPO_PARSE_FAULT) + u' ' + QString::number(0));
        return;
    }
    ReadDepotText(context, data, text, Into);
}

void TDepot::ReadDepotText(const TReadContext &context, const TData &data, const QString &text, TDepotList &Into)
{
    TEntryReader reader(context, data, text);
    TDepot depot(reader);
    depot.ReadSections(Into);
}

void TDepot::NextIdentifierOrSection()
{
    do
        Lexer.Next();
    while (Lexer.TokenID() != ptIdentifier && Lexer.TokenID() != ptSquareOpen && Lexer.TokenID() != ptNull);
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

            Lexer.NextNoJunk();
            if (!isSectionOpen(Lexer))
                NextIdentifierOrSection();
            while (Lexer.TokenID() == ptIdentifier && Lexer.TokenView() == u"node") {
                train->Vehicles.push_back(m_reader.ParseDynamic(true));
                NextIdentifierOrSection(); // the entry's closing word
                if (isSectionOpen(Lexer))
                    break;
                Lexer.NextNoJunk();
                if (!isSectionOpen(Lexer))
                    NextIdentifierOrSection();
            }
            Into.push_back(std::move(train));
        }
    } catch (const std::exception &) {
        const TReadContext &context = m_reader.Context();
        context.LogAdd(context.LabelStr(LOG_DEPO_PARSE_FAULT) + u' ' + QString::number(Lexer.LineNumber()));
    }
}

QStringList TDepot::DepotLines(const TDepotList &depot)
{
    QStringList lines;
    for (size_t i = 0; i < depot.size(); ++i) {
        const TTrain &train = *depot[i];
        if (train.Vehicles.empty())
            continue;
        lines << QStringLiteral("[TRAINSET") + QString::number(qulonglong(i)) + u'=' + train.TrainName + u']';
        for (size_t v = 0; v < train.Vehicles.size(); ++v)
            lines << QStringLiteral("%1=").arg(qulonglong(v), 2, 10, QChar(u'0')) + VehicleToText(train.Vehicles[v], true);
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
