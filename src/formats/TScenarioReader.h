#pragma once

#include "TLexer.h"
#include "core/TData.h"
#include "core/TReadContext.h"

#include <memory>

// Scenarios ("scenery\*.scn"): the header comments in front of "FirstInit" for the list, and the
// full parse of one scenario (configuration, atmosphere, time, optional elements, trainsets and
// singly placed vehicles).
class TScenarioReader : public TLexer
{
public:
    // Every scenario header of the installation into the store, in name order.
    static void ReadScenarioList(const TReadContext &context, TData &data);
    // One scenario's header; throws TError when the file cannot be read.
    static std::unique_ptr<TScenario> ReadScenarioHeader(const TReadContext &context, const QString &path);
    // The whole scenario file into SCN; vehicles are matched with the store's catalogue.
    static void ParseScenario(const TReadContext &context, const TData &data, TScenario &SCN);
    // The trainsets and vehicles of an entry text into SCN.
    static void ParseEntries(const TReadContext &context, const TData &data, TScenario &SCN, const QString &text);
    static TInclude MakeInclude(const QString &name, const QString &comment);

    explicit TScenarioReader(const TReadContext &context) : m_context(context) {}
    TScenarioReader(const TReadContext &context, QString text);
    void SetText(QString text);
    // The "config … endconfig" and "atmo … endatmo" blocks at the current token.
    void ParseConfig(TConfig &config);
    void ParseAtmo(TConfig &config);

private:
    TReadContext m_context;
    QString m_text;
};
