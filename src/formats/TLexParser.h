#pragma once

#include "TLexer.h"
#include "core/TData.h"

#include <functional>
#include <memory>

// The reader of the simulator's data: catalogue, physics, load weights, scenarios and the
// trainset entries inside them. The class operations create reader objects of their own; the
// instance operations work on the current position of this reader's tokenizer.
class TLexParser : public TLexer
{
public:
    TLexParser() = default;
    explicit TLexParser(QString text) { SetText(std::move(text)); }

    // Keeps the text alive for the tokenizer and places it on the first token.
    void SetText(QString text);
    const QString &Text() const { return m_text; }

    // Start-up loading in four stages; progress receives each stage's caption before it runs.
    using TProgress = std::function<void(const QString &caption)>;
    static void LoadData(const TProgress &progress = {});

    // Vehicle catalogue.
    static void ReadCatalogue();
    // entryDir: the file's directory below "dynamic\" (group + "\" + vehicle folder).
    static void ReadCatalogueFile(const QString &path, const QString &entryDir);
    void ParseModels(TTexture &texture);
    static void ParseTextureDescription(TTexture &texture);
    static TPhysics *FindPhysics(const QString &dir, const QString &name);

    // Physics and load weights.
    static void ReadPhysics();
    static void ReadPhysicsFile(TPhysics &Phys, const QString &IncludePath, const QStringList *Params);
    static void ReadLoadWeights();

    // Scenarios.
    static void ReadScenarioList();
    static std::unique_ptr<TScenario> ReadScenarioHeader(const QString &path);
    static void ParseScenario(TScenario &SCN);
    void ParseConfig(TConfig &config);
    void ParseAtmo(TConfig &config);
    static TInclude MakeInclude(const QString &name, const QString &comment);
    static void ParseEntries(TScenario &SCN, const QString &text);

    // Trainset and vehicle entries.
    std::unique_ptr<TTrain> ParseTrainset();
    TVehicle ParseDynamic(bool InTrainset);
    void ParseSettings(TVehicle &vehicle);
    static void FindTexture(TVehicle &vehicle);
    static void ParseInt(const QString &word, int &field);
    static void ParseFloat(const QString &word, double &field);
    static std::unique_ptr<TTrain> ParseTrainFromClipBoard(const QString &text);

    // The scenario text in front of "FirstInit" with the chosen weather and time written in.
    static QString ChangeConfig(const QString &text, const TConfig &config);

private:
    QString m_text;
};

// Writers of the entry text.
QString VehicleToText(const TVehicle &vehicle, bool InTrainset);
QStringList TrainToText(const std::vector<TVehicle> &vehicles);
