#pragma once

#include "formats/TEntryReader.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

using TDepotList = std::vector<std::unique_ptr<TTrain>>;

// The depot file "peronik\magazyn.ini": sections [TRAINSETn=name] with one numbered vehicle entry
// per line. Reading is tolerant of anything older launchers or hands left in the file. Vehicles are
// matched with the catalogue of the store given.
class TDepot
{
public:
    // Appends the trainsets of a depot file to the store's depot. An empty path takes the first
    // existing of the launcher's depot file and the older launchers' files; a missing file adds nothing.
    // False when the file exists but could not be read (logged): it must not be saved over then.
    static bool ReadDepot(const TReadContext &context, TData &data, const QString &Path);
    // The same into a list of the caller's (the loader fills its own list until the hand-over).
    static bool ReadDepot(const TReadContext &context, const TData &data, const QString &Path, TDepotList &Into);
    // Appends the trainsets of a depot text.
    static void ReadDepotText(const TReadContext &context, const TData &data, const QString &text,
                              TDepotList &Into);

    // A vehicle line's text behind its key.
    static QString DepotEntry(const TVehicle &vehicle);
    // The lines of the depot file for a depot list; trainsets without vehicles are left out.
    static QStringList DepotLines(const TDepotList &depot);
    // Writes the store's depot over the depot file. On failure logs LOG_DEPO_SAVE_FAULT, leaves the
    // old file as it was and returns false.
    static bool SaveDepot(const TReadContext &context, const TData &data);
    static bool SaveDepot(const TReadContext &context, const TDepotList &depot, const QString &path);
    // Writes lines made by DepotLines, with the same failure handling.
    static bool SaveDepotLines(const TReadContext &context, const QStringList &lines, const QString &path);

    static QString DepotPath(const TReadContext &context); // native path of the launcher's depot file
    // What the player is told when the depot file could not be read.
    static QString UnreadableText();

private:
    explicit TDepot(TEntryReader &reader) : m_reader(reader), Lexer(reader.Lexer) {}
    void ReadSections(TDepotList &Into);
    TVehicle ReadVehicleEntry();

    TEntryReader &m_reader;
    TmwPasLex &Lexer;
};
