#include "TCli.h"

#include "core/TData.h"
#include "core/TUtil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

void printJson(QTextStream &out, const QJsonValue &value)
{
    const QJsonDocument doc = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    out << QString::fromUtf8(doc.toJson(QJsonDocument::Indented));
}

int labels(const QStringList &args, QTextStream &out, QTextStream &err, TCliContext &ctx)
{
    if (!args.isEmpty()) {
        err << "peronik-cli: labels takes no arguments\n";
        return 2;
    }
    ctx.Util->FillLangLabels();
    QJsonArray list;
    for (int i = 0; i < TLabelsCount; ++i) {
        TLabelEntry &entry = ctx.Util->Label(TLabels(i));
        list.append(QJsonObject{{QStringLiteral("Ident"), entry.Ident}, {QStringLiteral("Text"), entry.Text}});
    }
    printJson(out, list);
    return 0;
}

} // namespace

void RegisterCommands(TCli &cli)
{
    cli.Add({QStringLiteral("labels"), QString(), QStringLiteral("the message table (identifier and text)"), labels});
}
