#pragma once

#include "TDemoWriter.h"

#include <QString>
#include <QStringList>

// Generator of the small demo installation of the Velmora simulator: a Polish-themed world of
// vehicles, physics, scenarios, pictures and settings that exercises every reader of the
// launcher. The output is the same byte for byte on every run.
class TDemoInstallation
{
public:
    explicit TDemoInstallation(const QString &outputDir);

    // The simulator stand-in copied in as "rx18"; defaults to the one built with the generator.
    void SetStandIn(const QString &path) { m_standIn = path; }
    QString StandIn() const { return m_standIn; }
    static QString DefaultStandIn();

    // (Re)creates the installation; false with Error() when anything failed.
    bool Generate();
    QString Error() const { return m_error.isEmpty() ? m_writer.Error() : m_error; }
    int FilesWritten() const { return m_writer.FilesWritten(); }

    static QString MarkerName() { return QStringLiteral(".peronik-demo"); }
    static QStringList ScenarioFiles(); // what Generate() puts into scenery\, listed ones first

    // Writers shared with the large synthetic installation.
    static void WriteBaseFolders(TDemoWriter &writer);
    static void WriteLoadWeights(TDemoWriter &writer);
    static void WriteSettings(TDemoWriter &writer);
    static void WriteKeyboard(TDemoWriter &writer);
    static void WriteStandIn(TDemoWriter &writer, const QString &standIn);
    static QString TrackNodes(const QString &prefix, int count, quint64 seed);

    // The language files shipped with the program, as they are put beside it.
    static QStringList LanguageFiles();

private:
    bool WriteLanguageFiles();
    void WriteCatalogue();
    void WriteScenarios();
    void WriteScenarioFiles();
    void WritePictures();
    void WriteModelsAndSounds();

    TDemoWriter m_writer;
    QString m_standIn;
    QString m_error;
};
