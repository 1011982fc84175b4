#pragma once

#include <QList>
#include <QSize>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <memory>

class TUtil;
class TData;

// What every subcommand gets: the services object and the data store for the chosen installation.
struct TCliContext
{
    TUtil *Util = nullptr;
    TData *Data = nullptr;
    bool Seeded = false;
    quint64 Seed = 0;
};

struct TCliCommand
{
    QString Name;
    QString Usage;   // arguments after the name, e.g. "SCENARIO [--train N]"
    QString Summary; // one line for --help
    std::function<int(const QStringList &args, QTextStream &out, QTextStream &err, TCliContext &ctx)> Execute;
};

// The command-line tool in-process: global options, then a subcommand.
// Exit codes: 0 success, 1 installation or run-time failure, 2 bad usage.
class TCli
{
public:
    TCli();
    void Add(TCliCommand command);
    // arguments: without the program name. defaultDir: used without --dir.
    int Run(const QStringList &arguments, const QString &defaultDir, QTextStream &out, QTextStream &err);
    void PrintHelp(QTextStream &out) const;

private:
    std::vector<TCliCommand> m_commands;
};

// Registers every subcommand of peronik-cli.
void RegisterCommands(TCli &cli);
void RegisterStartCommand(TCli &cli);
void RegisterSettingsCommand(TCli &cli);
// The same with the resolution list taken from displayModes instead of the primary display.
void RegisterSettingsCommand(TCli &cli, std::function<QList<QSize>()> displayModes);
void RegisterDepotCommand(TCli &cli);
void RegisterKeyboardCommand(TCli &cli);
void RegisterRandomizeCommand(TCli &cli);
void RegisterCatalogueSearchCommands(TCli &cli);
void RegisterUpdateCommand(TCli &cli);
