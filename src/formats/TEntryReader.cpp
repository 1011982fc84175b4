#include "TEntryReader.h"

#include "LiveryName.h"
#include "ReaderText.h"
#include "TTextureIndex.h"
#include "core/Numbers.h"
#include "core/TError.h"

#include <algorithm>
#include <climits>

using ReaderText::ErrorMessage;
using ReaderText::SameText;

namespace {

// A word as a string over the text itself: numbers are only converted, never kept.
QString asNumber(QStringView word)
{
    return QString::fromRawData(reinterpret_cast<const QChar *>(word.data()), word.size());
}

// The word from the current token on; a "//" comment glued to the number is no part of it.
QString numberWord(TLexer &reader)
{
    return asNumber(reader.ReadUntilView({ptCRLF, ptSpace, ptSlashesComment}));
}

// TokenView().contains(u"node") without a library call for each of a trainset's many words.
bool containsNode(QStringView t)
{
    for (qsizetype i = 0; i + 4 <= t.size(); ++i)
        if (t[i] == u'n' && t[i + 1] == u'o' && t[i + 2] == u'd' && t[i + 3] == u'e')
            return true;
    return false;
}

// The run of decimal digits starting at index from (empty when there is none).
QString digitsFrom(const QString &text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
        ++end;
    return from < text.size() ? text.mid(from, end - from) : QString();
}

bool setOccupancy(QStringView word, TCabOccupancy &occupancy)
{
    if (SameText(word, u"headdriver"))
        occupancy = coHeadDriver;
    else if (SameText(word, u"reardriver"))
        occupancy = coRearDriver;
    else if (SameText(word, u"nobody") || SameText(word, u"connected"))
        occupancy = coNobody;
    else if (SameText(word, u"passenger"))
        occupancy = coPassenger;
    else
        return false;
    return true;
}

// QStringView::indexOf(QChar) without the general substring search it goes through.
qsizetype indexOfChar(QStringView text, char16_t c)
{
    const auto found = std::find(text.utf16(), text.utf16() + text.size(), c);
    return found == text.utf16() + text.size() ? -1 : found - text.utf16();
}

void applyTrainMarkers(TTrain &train, QStringView comment)
{
    // Every marker holds a "$": most comments are passed over at that.
    if (indexOfChar(comment, u'$') < 0)
        return;
    if (comment.contains(u"//$o")) {
        if (comment.indexOf(u'-') == 5) {
            train.AI = true;
            train.Desc = comment.mid(6).toString();
        } else {
            train.Desc = comment.mid(5).toString();
        }
    }
    if (comment.contains(u"//$r"))
        train.TimeTable = comment.mid(5).toString();
    if (comment.contains(u"//$il"))
        train.Logo = comment.mid(6).toString();
    if (comment.contains(u"//$it"))
        train.Mini = comment.mid(6).toString();
    if (comment.contains(u"//$decor"))
        train.Irrelevant = true;
}

} // namespace

TEntryReader::TEntryReader(const TReadContext &context, const TData &data, QString text)
    : m_context(context), m_data(&data)
{
    SetText(std::move(text));
}

void TEntryReader::SetText(QString text)
{
    m_text = std::move(text);
    Lexer.SetOrigin(m_text);
}

void TEntryReader::logEntryFault(const QString &name, const QString &message) const
{
    m_context.LogAdd(QStringLiteral("# Błąd parsowania wpisu pojazdu ") + name + QStringLiteral(" . Szczegóły błędu: ")
                     + message);
}

std::unique_ptr<TTrain> TEntryReader::ParseTrainset()
{
    auto train = std::make_unique<TTrain>();
    try {
        train->TrainName = nextEntryWord().toString();
        train->Track = nextEntryWord().toString();
        ParseFloat(asNumber(nextEntryWord()), train->Dist);
        ParseFloat(asNumber(nextEntryWord()), train->Vel);
        // Gathered apart and moved over at the end, so the trainset's list is allocated once.
        m_vehicles.clear();
        struct TMoveOver
        {
            std::vector<TVehicle> &from, &to;
            ~TMoveOver()
            {
                to.reserve(from.size());
                std::move(from.begin(), from.end(), std::back_inserter(to));
                from.clear();
            }
        } moveOver{m_vehicles, train->Vehicles};
        while (Lexer.TokenID() != ptNull && !SameText(Lexer.TokenView(), u"endtrainset")) {
            if (Lexer.TokenID() == ptSlash)
                SkipBlockComment();
            else if (Lexer.TokenID() == ptIdentifier && containsNode(Lexer.TokenView()))
                parseDynamic(m_vehicles.emplace_back(), true); // read where it is kept
            // Only a "//" comment can hold a marker.
            if (Lexer.TokenID() == ptSlashesComment)
                applyTrainMarkers(*train, Lexer.TokenView());
            Lexer.NextNoSpace();
        }
    } catch (const std::exception &e) {
        m_context.LogAdd(QStringLiteral("# Błąd parsowania składu. Szczegóły błędu: ") + ErrorMessage(e));
    }
    return train;
}

QString TEntryReader::shared(QStringView word)
{
    return m_words.Shared(word);
}

TVehicle TEntryReader::ParseDynamic(bool InTrainset)
{
    TVehicle vehicle;
    parseDynamic(vehicle, InTrainset);
    return vehicle;
}

void TEntryReader::parseDynamic(TVehicle &vehicle, bool InTrainset)
{
    // "No limit" unless an "L" word follows; left at 0 a singly placed vehicle would be written
    // back with a limit of zero.
    vehicle.MaxLoad = -1;
    try {
        ParseFloat(asNumber(nextEntryWord()), vehicle.MinDist);
        ParseFloat(asNumber(nextEntryWord()), vehicle.MaxDist);
        vehicle.Name = nextEntryWord().toString();
        const qsizetype hash = vehicle.Name.indexOf(u'#');
        if (hash >= 0) {
            vehicle.Number = Numbers::StrToInt(vehicle.Name.mid(hash + 1));
            vehicle.Name.truncate(hash);
        }

        Lexer.NextID(ptIdentifier);
        if (!SameText(Lexer.TokenView(), u"dynamic"))
            m_context.LogAdd(QStringLiteral("# Błąd składniowy wpisu pojazdu ") + vehicle.Name + QStringLiteral(", wyrażenie ")
                    + Lexer.Token());

        const QStringView dir = nextEntryWord();
        // Directories are kept with backslashes. Every "/" is turned: turning the first only, each later
        // reading of a written entry would turn one more, and no save would keep the entry as it was.
        if (indexOfChar(dir, u'/') >= 0) {
            QString replaced = dir.toString();
            replaced.replace(u'/', u'\\');
            vehicle.Dir = shared(replaced);
        } else {
            vehicle.Dir = shared(dir);
        }
        vehicle.ReplacableSkin = shared(LiveryName::WithoutExtension(nextEntryWord()));
        vehicle.TypeChk = shared(nextEntryWord());
        if (!InTrainset)
            vehicle.PathName = shared(nextEntryWord());

        ParseFloat(asNumber(nextEntryWord()), vehicle.Dist);
        Lexer.NextNoJunk();
        setOccupancy(Lexer.TokenView(), vehicle.CabOccupancy);

        if (InTrainset) {
            vehicle.Settings = shared(nextEntryWord());
            applySettings(vehicle);
        } else {
            ParseFloat(asNumber(nextEntryWord()), vehicle.Vel);
        }

        Lexer.NextNoJunk();
        if (Lexer.TokenView().startsWith(u'L')) {
            ParseInt(Lexer.TokenView().mid(1).toString(), vehicle.MaxLoad);
            Lexer.NextNoJunk();
        }
        ParseInt(numberWord(*this), vehicle.Loadquantity);
        if (vehicle.Loadquantity > 0)
            vehicle.LoadType = shared(nextEntryWord());

        applyTexture(vehicle);
    } catch (const std::exception &e) {
        logEntryFault(vehicle.Name, ErrorMessage(e));
    }
}

void TEntryReader::applySettings(TVehicle &vehicle)
{
    const auto known = m_settings.constFind(vehicle.Settings.constData());
    if (known != m_settings.cend()) {
        const TSettingsFields &f = *known;
        vehicle.MaxLoad = f.MaxLoad;
        vehicle.Coupler = f.Coupler;
        vehicle.Sway = f.Sway;
        vehicle.Flatness = f.Flatness;
        vehicle.FlatnessRand = f.FlatnessRand;
        vehicle.FlatnessProb = f.FlatnessProb;
        vehicle.Brake = f.Brake;
        vehicle.BrakeState = f.BrakeState;
        vehicle.BrakeAdjust = f.BrakeAdjust;
        vehicle.ThermoDynamic = f.ThermoDynamic;
        return;
    }
    // A word that logs a fault is worked out again each time, so each vehicle gets its own line.
    if (ParseSettings(vehicle))
        m_settings.insert(vehicle.Settings.constData(),
                          {vehicle.MaxLoad, vehicle.Coupler, vehicle.Sway, vehicle.Flatness, vehicle.FlatnessRand,
                           vehicle.FlatnessProb, vehicle.Brake, vehicle.BrakeState, vehicle.BrakeAdjust,
                           vehicle.ThermoDynamic});
}

void TEntryReader::applyTexture(TVehicle &vehicle)
{
    const TTextureKey key{vehicle.Dir.constData(), vehicle.ReplacableSkin.constData(), vehicle.TypeChk.constData()};
    const auto known = m_textures.constFind(key);
    if (known == m_textures.cend()) {
        const bool matched = FindTexture(vehicle);
        m_textures.insert(key, {vehicle.Texture, vehicle.ModelID, matched});
        return;
    }
    vehicle.Texture = known->Texture;
    vehicle.ModelID = known->ModelID;
    if (!known->Matched && vehicle.ReplacableSkin != u"none")
        logMissingTexture(vehicle);
}

void TEntryReader::logMissingTexture(const TVehicle &vehicle) const
{
    m_context.LogAdd(QStringLiteral("# Braki dla pojazdu: ") + vehicle.Name + QStringLiteral(" tekstura: ")
                     + vehicle.ReplacableSkin + QStringLiteral(" [") + vehicle.TypeChk + u']');
}

bool TEntryReader::ParseSettings(TVehicle &vehicle) const
{
    vehicle.MaxLoad = -1;
    const QString &S = vehicle.Settings;
    try {
        const qsizetype p = S.indexOf(u'.');
        if (p < 0) {
            vehicle.Coupler = Numbers::StrToInt(S);
        } else {
            vehicle.Coupler = Numbers::StrToInt(S.left(p));
            vehicle.Sway = vehicle.Flatness = vehicle.FlatnessRand = vehicle.FlatnessProb = -1;
            bool inBrake = false;
            bool inWheels = false;
            for (qsizetype i = p + 1; i < S.size(); ++i) {
                const QChar c = S[i];
                const QChar n = i + 1 < S.size() ? S[i + 1] : QChar();
                if (c == u'.') {
                    inBrake = false;
                    inWheels = false;
                } else if (c == u'B') {
                    inBrake = true;
                    // A "B" with no letter behind it names no brake, and the entry is written without
                    // one: what an earlier "B" set goes with it, or it would be written back in a
                    // section that reads differently.
                    if (n.isNull() || n == u'.') {
                        vehicle.Brake.clear();
                        vehicle.BrakeState.clear();
                        vehicle.BrakeAdjust.clear();
                    } else {
                        vehicle.Brake = QString(n);
                    }
                } else if (c == u'W') {
                    inWheels = true;
                } else if (c == u'T' && !inBrake && !inWheels) {
                    vehicle.ThermoDynamic = n == u'A';
                }

                if (inBrake) {
                    if (c == u'0' || c == u'1')
                        vehicle.BrakeState = c;
                    else if (c == u'T' || c == u'H' || c == u'F')
                        vehicle.BrakeAdjust = c;
                } else if (inWheels) {
                    int *field = n == u'H'   ? &vehicle.Sway
                                 : n == u'F' ? &vehicle.Flatness
                                 : n == u'R' ? &vehicle.FlatnessRand
                                 : n == u'P' ? &vehicle.FlatnessProb
                                             : nullptr;
                    if (field)
                        *field = Numbers::StrToInt(digitsFrom(S, i + 2));
                }
            }
        }
        if (vehicle.Coupler < 0) {
            const qint64 flags = 128 - qint64(vehicle.Coupler);
            vehicle.Coupler = flags > INT_MAX ? INT_MAX : int(flags);
        }
    } catch (const std::exception &e) {
        logEntryFault(vehicle.Name, ErrorMessage(e));
        return false;
    }
    return true;
}

bool TEntryReader::FindTexture(TVehicle &vehicle) const
{
    const TData &data = *m_data;
    vehicle.Texture = nullptr;
    const bool anyLivery = vehicle.ReplacableSkin == u"none";
    // Asked for once per reader: the store does not change while it reads, and threads reading at
    // the same time would otherwise queue for the shared index at every vehicle.
    if (!m_index)
        m_index = TTextureIndex::Of(data);
    const TTextureIndex *const index = m_index.get();
    for (const int i : index->Entries(vehicle.Dir)) {
        TTexture *texture = data.Textures[size_t(i)].get();
        if (!anyLivery && !SameText(texture->Plik, vehicle.ReplacableSkin))
            continue;
        if (!SameText(texture->Dir, vehicle.Dir))
            continue;
        for (size_t m = 0; m < texture->Models.size(); ++m) {
            if (SameText(texture->Models[m].Model, vehicle.TypeChk)) {
                vehicle.Texture = texture;
                vehicle.ModelID = int(m);
                return true;
            }
        }
    }
    vehicle.Texture = data.Placeholder();
    vehicle.ModelID = 0; // the placeholder has a single model
    if (!anyLivery)
        logMissingTexture(vehicle);
    return false;
}

void TEntryReader::ParseInt(const QString &word, int &field) const
{
    int value = 0;
    if (Numbers::TryStrToInt(word, value)) {
        field = value;
        return;
    }
    // Keep what the digits in front of the first bad character say.
    qsizetype i = 0;
    while (i < word.size() && (word[i] == u' ' || word[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < word.size() && (word[i] == u'+' || word[i] == u'-'))
        negative = word[i++] == u'-';
    qint64 partial = 0;
    for (; i < word.size() && word[i] >= u'0' && word[i] <= u'9'; ++i) {
        const qint64 next = partial * 10 + (word[i].unicode() - u'0');
        if (next > qint64(INT_MAX))
            break;
        partial = next;
    }
    field = int(negative ? -partial : partial);
    m_context.LogAdd(QStringLiteral("# Błąd podczas parsowania wyrażenia ") + word + QStringLiteral(" (str->int))"));
}

void TEntryReader::ParseFloat(const QString &word, double &field) const
{
    double value = 0;
    if (Numbers::TryStrToFloat(word, value))
        field = value;
    else
        m_context.LogAdd(QStringLiteral("# Błąd podczas parsowania wyrażenia ") + word + QStringLiteral(" (str->single))"));
}

std::unique_ptr<TTrain> TEntryReader::ParseTrainFromClipBoard(const TReadContext &context, const TData &data,
                                                              const QString &text)
{
    // Bare vehicle entries get a trainset around them.
    const qsizetype keyword = text.indexOf(u"trainset");
    const QString block = keyword >= 0 && keyword <= 2 ? text : QStringLiteral("trainset rozklad start 0 0 ") + text;
    try {
        TEntryReader parser(context, data, block);
        // "trainset" may follow a blank or a line break; the keyword is the first word, not the blank.
        if (parser.Lexer.IsSpace())
            parser.Lexer.NextNoSpace();
        return parser.ParseTrainset();
    } catch (const std::exception &) {
        return nullptr;
    }
}
