#pragma once

#include "TDemoWriter.h"

#include <QList>
#include <QString>

class TDemoRandom;

// A large synthetic installation for benchmarks: thousands of catalogue entries, physics files of
// the size real ones have, hundreds of scenarios of which a few run to several megabytes. Every
// count is multiplied by the scale; the same scale gives the same bytes.
class TBigInstallation
{
public:
    explicit TBigInstallation(const QString &outputDir, double scale = 1.0);

    void SetStandIn(const QString &path) { m_standIn = path; } // copied in as "rx18" when it exists
    bool Generate();
    QString Error() const { return m_writer.Error(); }
    int FilesWritten() const { return m_writer.FilesWritten(); }
    qint64 BytesWritten() const { return m_writer.BytesWritten(); }

    static QString MarkerName() { return QStringLiteral(".peronik-biginstall"); }

    // Counts at this scale.
    int Folders() const;
    int Scenarios() const;
    int HugeScenarios() const;

    struct Vehicle
    {
        QString Dir;    // below dynamic, with backslashes as scenarios write it
        QString Livery; // as the catalogue names it, extension removed
        QString Model;
        char Kind = 'c'; // 'l' locomotive, 'u' part of a multi-part unit, 'c' car
        int Part = 0;    // position in its unit
        int Parts = 1;
        QString Load;    // a load kind the vehicle accepts, empty for none
        int MaxLoad = 0;
    };

private:
    int Scaled(int count) const;
    void WriteCatalogue();
    void WriteScenarios();
    QString ScenarioText(int index, bool huge);
    QString TrainsetText(TDemoRandom &random, int number, int cars);

    TDemoWriter m_writer;
    double m_scale;
    QString m_standIn;
    QList<Vehicle> m_locos;
    QList<Vehicle> m_cars;
    QList<QList<Vehicle>> m_units;
};
