#include "TPhysicsReader.h"

#include "TLexer.h"

#include "ParallelFor.h"

#include "core/Numbers.h"
#include "core/TError.h"
#include "core/TLog.h"
#include "core/TextFiles.h"
#include "platform/Platform.h"

#include <QFileInfo>
#include <QThreadStorage>
#include <QHash>

#include <array>
#include <climits>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class TSection { None, Param, Load, Dimensions, Coupler1, Coupler2 };

enum class TWord {
    Other,
    Include,
    Param,
    Load,
    Dimensions,
    BuffCoupl,
    BuffCoupl1,
    BuffCoupl2,
    M,
    Vmax,
    LoadAccepted,
    MaxLoad,
    L,
    AllowedFlag,
    ControlType,
};

// Same length assumed: classify has switched on it already.
template <size_t N>
bool is(QStringView t, const char16_t (&word)[N])
{
    return std::char_traits<char16_t>::compare(t.utf16(), word, N - 1) == 0;
}

// Physics files are mostly identifiers this reader does not want; the length rules most of them out
// before any text is compared.
TWord classify(QStringView t)
{
    switch (t.size()) {
    case 1:
        return t[0] == u'M' ? TWord::M : t[0] == u'L' ? TWord::L : TWord::Other;
    case 4:
        return is(t, u"Vmax") ? TWord::Vmax : is(t, u"Load") ? TWord::Load : TWord::Other;
    case 5:
        return is(t, u"Param") ? TWord::Param : TWord::Other;
    case 7:
        return is(t, u"include") ? TWord::Include : is(t, u"MaxLoad") ? TWord::MaxLoad : TWord::Other;
    case 9:
        return is(t, u"BuffCoupl") ? TWord::BuffCoupl : TWord::Other;
    case 10:
        if (is(t, u"Dimensions"))
            return TWord::Dimensions;
        if (is(t, u"BuffCoupl1"))
            return TWord::BuffCoupl1;
        return is(t, u"BuffCoupl2") ? TWord::BuffCoupl2 : TWord::Other;
    case 11:
        return is(t, u"AllowedFlag") ? TWord::AllowedFlag : is(t, u"ControlType") ? TWord::ControlType : TWord::Other;
    case 12:
        return is(t, u"LoadAccepted") ? TWord::LoadAccepted : TWord::Other;
    default:
        return TWord::Other;
    }
}

int couplingFlags(const QString &value)
{
    const int v = Numbers::StrToInt(value);
    // 64-bit so that the most negative value cannot overflow the sum.
    return v < 0 ? int(128 + -qint64(v)) : v;
}

int truncated(double value)
{
    const double t = std::trunc(value);
    if (t <= double(INT_MIN))
        return INT_MIN;
    if (t >= double(INT_MAX))
        return INT_MAX;
    return int(t);
}

// The file to read for a physics record: the include when given, else the record's own file or its
// "dumb" variant; false with an empty text when there is none. A name that leads outside the
// installation counts as missing, so a physics file cannot make the program read elsewhere.
bool physicsText(const TPhysicsReader::TSource &source, const TPhysics &Phys, const QString &IncludePath,
                 QString &path, QString &text)
{
    const QString folder = QStringLiteral("dynamic\\") + Phys.Dir + QLatin1Char('\\');
    if (!IncludePath.isEmpty())
        return source(folder + IncludePath, path, text);
    return source(folder + Phys.Name + QStringLiteral(".fiz"), path, text)
        || source(folder + Phys.Name + QStringLiteral("dumb.fiz"), path, text);
}

// A key met in a file, with its value: a word, or the number of the include parameter it refers to.
struct TAssignment
{
    TWord Word;
    bool Rear;        // in a "BuffCoupl2" section
    QString Value;    // the word, when no parameter is referred to
    int Param;        // 0: a word; n > 0: the include's n-th parameter; -1: a reference that cannot be read
    QString RefToken; // the token after "(" of a reference, for the log
    int Line;         // where the value ended, for the log
};

// One file as scanned once per reading: its keys in order and the includes it names.
struct TScanned
{
    std::vector<TAssignment> Assignments;
    std::vector<TPhysicsInc> Includes;
    bool Failed = false; // the file exists but could not be read
};

// What reading a file (with given parameters) leaves in a record: the fields it sets, last one
// winning. Included files' effects are merged in order, so a file included many times is worked
// out once and applied as often as it is named.
struct TEffect
{
    std::optional<double> Mass, VMax, Length;
    std::optional<QString> LoadAccepted, ControlTypeA, ControlTypeB;
    std::optional<int> MaxLoad, AllowedFlagA, AllowedFlagB;
    bool Failed = false; // the file's own reading stopped at an error

    void Merge(const TEffect &later)
    {
        const auto take = [](auto &mine, const auto &theirs) {
            if (theirs)
                mine = theirs;
        };
        take(Mass, later.Mass);
        take(VMax, later.VMax);
        take(Length, later.Length);
        take(LoadAccepted, later.LoadAccepted);
        take(ControlTypeA, later.ControlTypeA);
        take(ControlTypeB, later.ControlTypeB);
        take(MaxLoad, later.MaxLoad);
        take(AllowedFlagA, later.AllowedFlagA);
        take(AllowedFlagB, later.AllowedFlagB);
    }

    void ApplyTo(TPhysics &Phys) const
    {
        const auto put = [](auto &field, const auto &value) {
            if (value)
                field = *value;
        };
        put(Phys.Mass, Mass);
        put(Phys.VMax, VMax);
        put(Phys.Length, Length);
        put(Phys.LoadAccepted, LoadAccepted);
        put(Phys.ControlTypeA, ControlTypeA);
        put(Phys.ControlTypeB, ControlTypeB);
        put(Phys.MaxLoad, MaxLoad);
        put(Phys.AllowedFlagA, AllowedFlagA);
        put(Phys.AllowedFlagB, AllowedFlagB);
    }
};

// What one record's reading carries along: the files its callers are reading, to stop an include that
// (indirectly) includes itself; every file scanned and every include worked out, so that repeated
// includes cost nothing more; and its log lines, kept apart so that records can be read side by side
// and their lines still reach the log in list order.
struct TReading
{
    const TReadContext *context;
    const TPhysicsReader::TSource *source;
    QStringList chain;
    QStringList log;
    QHash<QString, std::pair<QString, std::shared_ptr<const TScanned>>> scanned; // by the name asked for
    QHash<QString, std::shared_ptr<const TEffect>> effects;
};

TScanned scanText(const QString &text)
{
    TScanned scanned;
    TLexer reader;
    TmwPasLex &lex = reader.Lexer;
    lex.SetOrigin(text);
    if (lex.IsJunk())
        lex.NextNoJunk();
    TSection section = TSection::None;
    while (lex.TokenID() != ptNull) {
        if (lex.TokenID() == ptIdentifier) {
            TWord word = classify(lex.TokenView());
            if (word == TWord::Include) {
                lex.NextNoJunk();
                TPhysicsInc include;
                include.Path = reader.ReadWord();
                lex.NextNoJunk();
                while (lex.TokenID() != ptNull && lex.TokenView() != u"end") {
                    include.Params.append(reader.ReadWord());
                    lex.NextNoJunk();
                }
                scanned.Includes.push_back(std::move(include));
                word = lex.TokenID() == ptIdentifier ? classify(lex.TokenView()) : TWord::Other;
            }
            switch (word) {
            case TWord::Param: section = TSection::Param; break;
            case TWord::Load: section = TSection::Load; break;
            case TWord::Dimensions: section = TSection::Dimensions; break;
            case TWord::BuffCoupl:
            case TWord::BuffCoupl1: section = TSection::Coupler1; break;
            case TWord::BuffCoupl2: section = TSection::Coupler2; break;
            default: {
                const bool key = (section == TSection::Param && (word == TWord::M || word == TWord::Vmax))
                    || (section == TSection::Load && (word == TWord::LoadAccepted || word == TWord::MaxLoad))
                    || (section == TSection::Dimensions && word == TWord::L)
                    || ((section == TSection::Coupler1 || section == TSection::Coupler2)
                        && (word == TWord::AllowedFlag || word == TWord::ControlType));
                if (!key)
                    break;
                // The key, "=", then the value: a word, or "(" and "pN" for the include's N-th parameter.
                lex.NextNoJunk();
                lex.NextNoJunk();
                TAssignment a{word, section == TSection::Coupler2, {}, 0, {}, 0};
                if (lex.TokenID() != ptSymbol || lex.TokenView() != u"(") {
                    a.Value = reader.ReadWord();
                } else {
                    lex.Next();
                    bool ok = false;
                    const int n = lex.TokenView().mid(1).toInt(&ok);
                    a.Param = ok && n >= 1 ? n : -1;
                    a.RefToken = lex.Token();
                }
                a.Line = lex.LineNumber();
                scanned.Assignments.push_back(std::move(a));
                break;
            }
            }
        } else if (lex.TokenID() == ptUnknown && lex.TokenView().front() == u'#') {
            while (lex.TokenID() != ptCRLF && lex.TokenID() != ptNull)
                lex.Next();
            section = TSection::None;
        }
        // Every other token is passed over above, so only these need to be produced.
        // The first letters of the words classify knows.
        static constexpr std::array<bool, 128> quiet = TmwBasePasLex::QuietTable(u"iPLDBMVAC");
        lex.NextWanted([](QStringView t) { return classify(t) != TWord::Other; }, quiet);
    }
    return scanned;
}

// A file scanned once per reading, looked up by the name it was asked for; an empty path is the
// record's missing file.
std::shared_ptr<const TScanned> scanFile(const TPhysics &Phys, const QString &IncludePath, QString &path,
                                         TReading &reading)
{
    if (const auto known = reading.scanned.constFind(IncludePath); known != reading.scanned.cend()) {
        path = known.value().first;
        return known.value().second;
    }
    // One buffer per thread for every file: a file's text is done with once it is scanned. (Qt's
    // thread storage: thread_local objects with destructors are unsafe with MinGW-w64.)
    static QThreadStorage<QString> buffer;
    QString &text = buffer.localData();
    bool failed = false;
    try {
        if (!physicsText(*reading.source, Phys, IncludePath, path, text)) {
            path.clear();
            text.truncate(0);
        }
    } catch (const TError &) {
        failed = true;
    }
    auto scanned = std::make_shared<TScanned>(failed ? TScanned() : scanText(text));
    scanned->Failed = failed;
    if (text.capacity() > 1024 * 1024)
        text = QString(); // kept for the many small files, not for a rare large one
    reading.scanned.insert(IncludePath, {path, scanned});
    return scanned;
}

// Deep enough for any vehicle; the include chain is followed recursively, and a hostile chain of
// thousands of files must end long before the stack does.
constexpr int MaxIncludeDepth = 32;

QString includeKey(const QString &path, const QStringList *Params)
{
    QString key = path;
    if (Params)
        for (const QString &p : *Params)
            key += QChar(0) + p;
    return key;
}

TEffect readPhysics(const TPhysics &Phys, const QString &IncludePath, const QStringList *Params, int depth,
                    TReading &reading)
{
    QString path;
    const std::shared_ptr<const TScanned> scanned = scanFile(Phys, IncludePath, path, reading);
    if (!path.isEmpty() && reading.chain.contains(path))
        return {};
    const QString key = includeKey(path, Params);
    if (!path.isEmpty()) {
        if (const auto known = reading.effects.constFind(key); known != reading.effects.cend())
            return *known.value();
    }

    const auto fault = [&](int line) {
        reading.log << (QStringLiteral("Błąd parsowania ") + Phys.Dir + QLatin1Char('\\') + Phys.Name
                        + QStringLiteral(".fiz, linia: ") + QString::number(line));
    };
    TEffect effect;
    if (scanned->Failed) {
        fault(0);
        effect.Failed = true;
    }
    for (const TAssignment &a : scanned->Assignments) {
        if (effect.Failed)
            break;
        QString value = a.Value;
        if (a.Param != 0) {
            if (Params && a.Param > 0 && a.Param <= Params->size())
                value = Params->at(a.Param - 1);
            else
                reading.log << reading.context->LabelStr(LOG_PHYSICS_PARSE_FAULT) + u' ' + a.RefToken;
        }
        try {
            switch (a.Word) {
            case TWord::M: effect.Mass = Numbers::StrToFloat(value); break;
            case TWord::Vmax: effect.VMax = Numbers::StrToFloat(value); break;
            case TWord::LoadAccepted: effect.LoadAccepted = value; break;
            case TWord::MaxLoad: effect.MaxLoad = truncated(Numbers::StrToFloat(value)); break;
            case TWord::L: effect.Length = Numbers::StrToFloat(value); break;
            case TWord::AllowedFlag: (a.Rear ? effect.AllowedFlagB : effect.AllowedFlagA) = couplingFlags(value); break;
            case TWord::ControlType: (a.Rear ? effect.ControlTypeB : effect.ControlTypeA) = value; break;
            default: break;
            }
        } catch (const TError &) {
            fault(a.Line);
            effect.Failed = true;
        }
    }

    // Read after the whole file, so an include's values replace the includer's.
    if (!effect.Failed && !scanned->Includes.empty()) {
        if (depth >= MaxIncludeDepth) {
            reading.log << QStringLiteral("Zbyt głęboko zagnieżdżone pliki fizyki (ponad %1 poziomów), pominięto "
                                          "dołączenia pliku %2")
                               .arg(MaxIncludeDepth)
                               .arg(path);
        } else {
            if (!path.isEmpty())
                reading.chain.append(path);
            for (const TPhysicsInc &include : scanned->Includes) {
                TEffect included = readPhysics(Phys, include.Path, &include.Params, depth + 1, reading);
                included.Failed = false; // an include's error ends that include only
                effect.Merge(included);
            }
            if (!path.isEmpty())
                reading.chain.removeLast();
        }
    }
    if (!path.isEmpty())
        reading.effects.insert(key, std::make_shared<const TEffect>(effect));
    return effect;
}

void readRecord(TPhysics &Phys, const QString &IncludePath, const QStringList *Params, TReading &reading)
{
    if (!Params)
        Phys.AllowedFlagB = -1;
    const TEffect effect = readPhysics(Phys, IncludePath, Params, 0, reading);
    effect.ApplyTo(Phys);
    if (effect.Failed)
        return;
    if (!Params && Phys.AllowedFlagB == -1) {
        Phys.AllowedFlagB = Phys.AllowedFlagA;
        Phys.ControlTypeB = Phys.ControlTypeA;
    }
}

// The installation's files, read with the context's encoding.
TPhysicsReader::TSource fileSource(const TReadContext &context)
{
    return [&context](const QString &relative, QString &path, QString &text) {
        // Reading is tried first: a missing file fails as fast as a look-up would, and most files exist.
        path = context.Path(relative);
        if (!Platform::isInside(context.Dir(), path))
            return false;
        QString error;
        if (TextFiles::ReadTextInto(path, context.Utf8(), text, &error))
            return true;
        if (QFileInfo(path).isFile())
            throw TError(error);
        return false;
    };
}

} // namespace

void TPhysicsReader::ReadPhysicsFile(const TReadContext &context, TPhysics &Phys, const QString &IncludePath,
                                     const QStringList *Params)
{
    ReadPhysicsFile(context, Phys, IncludePath, Params, fileSource(context));
}

void TPhysicsReader::ReadPhysicsFile(const TReadContext &context, TPhysics &Phys, const QString &IncludePath,
                                     const QStringList *Params, const TSource &source)
{
    TReading reading{&context, &source, {}, {}, {}, {}};
    readRecord(Phys, IncludePath, Params, reading);
    context.Log().Add(reading.log);
}

void TPhysicsReader::ReadPhysics(const TReadContext &context, const TData &data)
{
    // Records are independent of one another and the files are many, so they are read side by side;
    // each record's lines are held back and logged in list order, as a single reader would.
    const auto &list = data.Physics;
    const TSource source = fileSource(context);
    std::vector<TReading> readings(list.size(), TReading{&context, &source, {}, {}, {}, {}});
    std::exception_ptr failure;
    try {
        ParallelFor(list.size(), [&](size_t i) { readRecord(*list[i], QString(), nullptr, readings[i]); });
    } catch (...) {
        failure = std::current_exception();
    }

    for (const TReading &reading : readings)
        for (const QString &line : reading.log)
            context.LogAdd(line);
    if (failure)
        std::rethrow_exception(failure);
}
