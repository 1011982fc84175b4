#pragma once

#include "TLexer.h"
#include "TTextureIndex.h"
#include "TWordPool.h"
#include "core/TData.h"
#include "core/TReadContext.h"

#include <QHash>

#include <memory>

// Reads trainset and vehicle entries ("trainset … endtrainset", "node … dynamic … enddynamic") at
// the tokenizer's current position and matches each vehicle with its catalogue entry in the store.
// Faults go to the context's log; the reader never changes the store.
class TEntryReader : public TLexer
{
public:
    TEntryReader(const TReadContext &context, const TData &data) : m_context(context), m_data(&data) {}
    TEntryReader(const TReadContext &context, const TData &data, QString text);

    // Keeps the text alive for the tokenizer and places it on the first token.
    void SetText(QString text);
    const QString &Text() const { return m_text; }

    std::unique_ptr<TTrain> ParseTrainset();
    TVehicle ParseDynamic(bool InTrainset);
    // False when a fault was logged.
    bool ParseSettings(TVehicle &vehicle) const;
    // False when no catalogue entry matched and the placeholder was given.
    bool FindTexture(TVehicle &vehicle) const;
    void ParseInt(const QString &word, int &field) const;
    void ParseFloat(const QString &word, double &field) const;

    // A trainset pasted as text (bare vehicle entries get a trainset around them); nullptr when the
    // text cannot be read at all.
    static std::unique_ptr<TTrain> ParseTrainFromClipBoard(const TReadContext &context, const TData &data,
                                                           const QString &text);

    const TReadContext &Context() const { return m_context; }
    const TData &Data() const { return *m_data; }

private:
    void logEntryFault(const QString &name, const QString &message) const;
    // ParseDynamic into a new vehicle.
    void parseDynamic(TVehicle &vehicle, bool InTrainset);
    // The next word of an entry after blanks, line breaks and comments: up to the next blank or line
    // break, and also up to a "//" comment glued to it. The simulator reads such a comment as a
    // comment; kept in the word, it would be written in front of the entry's next words and swallow
    // them in every text written from the entry.
    QStringView nextEntryWord() { return Lexer.NextEntryWord(); }
    // The word as a string shared with every equal word this reader met before: a scenario names the
    // same few folders, liveries, types and settings thousands of times.
    QString shared(QStringView word);
    // ParseSettings and FindTexture for a vehicle whose settings, folder, livery and type came from
    // shared(): equal words are one string, so each combination is worked out once per reader.
    void applySettings(TVehicle &vehicle);
    void applyTexture(TVehicle &vehicle);
    void logMissingTexture(const TVehicle &vehicle) const;

    // What the settings word decides, as ParseSettings leaves it on a new vehicle.
    struct TSettingsFields
    {
        int MaxLoad, Coupler, Sway, Flatness, FlatnessRand, FlatnessProb;
        QString Brake, BrakeState, BrakeAdjust;
        bool ThermoDynamic;
    };
    struct TTextureKey
    {
        const QChar *Dir, *Skin, *Type;
        friend bool operator==(const TTextureKey &, const TTextureKey &) = default;
        friend size_t qHash(const TTextureKey &key, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, key.Dir, key.Skin, key.Type);
        }
    };
    struct TTextureFound
    {
        TTexture *Texture;
        int ModelID;
        bool Matched;
    };

    TReadContext m_context;
    const TData *m_data;
    QString m_text;
    TWordPool m_words; // holds every shared word, so their addresses stay unique
    QHash<const QChar *, TSettingsFields> m_settings;
    QHash<TTextureKey, TTextureFound> m_textures;
    std::vector<TVehicle> m_vehicles; // the trainset being read; its room is kept for the next one
    mutable std::shared_ptr<const TTextureIndex> m_index; // of the store, once asked for
};
