#include "TPhysicsReader.h"

#include "TLexer.h"

#include "ParallelFor.h"

#include "core/Numbers.h"
#include "core/TError.h"
#include "core/TLog.h"
#include "core/TextFiles.h"
#include "platform/Platform.h"

#include <QFileInfo>

#include <array>
#include <climits>
#include <cmath>
#include <exception>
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

// The text to read for a physics record: the include when given, else the record's own file or its
// "dumb" variant; false with an empty text when there is none. A name that leads outside the
// installation counts as missing, so a physics file cannot make the program read elsewhere.
bool physicsText(const TReadContext &context, const TPhysics &Phys, const QString &IncludePath, QString &path,
                 QString &text)
{
    const QString folder = QStringLiteral("dynamic\\") + Phys.Dir + QLatin1Char('\\');
    // Reading is tried first: a missing file fails as fast as a look-up would, and most files exist.
    const auto read = [&](const QString &relative) {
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
    if (!IncludePath.isEmpty())
        return read(folder + IncludePath);
    return read(folder + Phys.Name + QStringLiteral(".fiz")) || read(folder + Phys.Name + QStringLiteral("dumb.fiz"));
}

// What one record's reading carries along: the files its callers are reading, to stop an include that
// (indirectly) includes itself, and its log lines, kept apart so that records can be read side by side
// and their lines still reach the log in list order.
struct TReading
{
    const TReadContext *context;
    QStringList chain;
    QStringList log;
};

// The value of a key: a word, or "(" and "pN" for the include's N-th parameter. The same as
// TLexer::ReadValue, except that a faulty reference is reported to the record's own lines.
QString readValue(TLexer &reader, const QStringList *Params, TReading &reading)
{
    TmwPasLex &lex = reader.Lexer;
    if (lex.TokenID() != ptSymbol || lex.TokenView() != u"(")
        return reader.ReadWord();
    lex.Next();
    bool ok = false;
    const int n = lex.TokenView().mid(1).toInt(&ok);
    if (Params && ok && n >= 1 && n <= Params->size())
        return Params->at(n - 1);
    reading.log << reading.context->LabelStr(LOG_PHYSICS_PARSE_FAULT) + u' ' + lex.Token();
    return {};
}

void readPhysics(TPhysics &Phys, const QString &IncludePath, const QStringList *Params, TReading &reading)
{
    if (!Params)
        Phys.AllowedFlagB = -1;

    TLexer reader;
    TmwPasLex &lex = reader.Lexer;
    QString path;
    // One buffer per thread for every file: a file's text is done with before its includes are read.
    thread_local QString buffer;
    QString &text = buffer;
    try {
        if (!physicsText(*reading.context, Phys, IncludePath, path, text)) {
            path.clear();
            text.truncate(0);
        } else if (reading.chain.contains(path)) {
            return;
        }
        lex.SetOrigin(text);
        if (lex.IsJunk())
            lex.NextNoJunk();

        std::vector<TPhysicsInc> includes;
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
                    includes.push_back(std::move(include));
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
                    // The key, "=", then the value.
                    lex.NextNoJunk();
                    lex.NextNoJunk();
                    const QString value = readValue(reader, Params, reading);
                    const bool rear = section == TSection::Coupler2;
                    switch (word) {
                    case TWord::M: Phys.Mass = Numbers::StrToFloat(value); break;
                    case TWord::Vmax: Phys.VMax = Numbers::StrToFloat(value); break;
                    case TWord::LoadAccepted: Phys.LoadAccepted = value; break;
                    case TWord::MaxLoad: Phys.MaxLoad = truncated(Numbers::StrToFloat(value)); break;
                    case TWord::L: Phys.Length = Numbers::StrToFloat(value); break;
                    case TWord::AllowedFlag:
                        (rear ? Phys.AllowedFlagB : Phys.AllowedFlagA) = couplingFlags(value);
                        break;
                    case TWord::ControlType: (rear ? Phys.ControlTypeB : Phys.ControlTypeA) = value; break;
                    default: break;
                    }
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

        if (text.capacity() > 1024 * 1024)
            text = QString(); // kept for the many small files, not for a rare large one
        // Read after the whole file, so an include's values replace the includer's.
        if (!path.isEmpty())
            reading.chain.append(path);
        for (const TPhysicsInc &include : includes)
            readPhysics(Phys, include.Path, &include.Params, reading);
        if (!path.isEmpty())
            reading.chain.removeLast();
    } catch (const TError &) {
        reading.log << (QStringLiteral("Błąd parsowania ") + Phys.Dir + QLatin1Char('\\') + Phys.Name
                    + QStringLiteral(".fiz, linia: ") + QString::number(lex.LineNumber()));
        return;
    }

    if (!Params && Phys.AllowedFlagB == -1) {
        Phys.AllowedFlagB = Phys.AllowedFlagA;
        Phys.ControlTypeB = Phys.ControlTypeA;
    }
}

} // namespace

void TPhysicsReader::ReadPhysicsFile(const TReadContext &context, TPhysics &Phys, const QString &IncludePath,
                                     const QStringList *Params)
{
    TReading reading{&context, {}, {}};
    readPhysics(Phys, IncludePath, Params, reading);
    context.Log().Add(reading.log);
}

void TPhysicsReader::ReadPhysics(const TReadContext &context, const TData &data)
{
    // Records are independent of one another and the files are many, so they are read side by side;
    // each record's lines are held back and logged in list order, as a single reader would.
    const auto &list = data.Physics;
    std::vector<TReading> readings(list.size(), TReading{&context, {}, {}});
    std::exception_ptr failure;
    try {
        ParallelFor(list.size(), [&](size_t i) { readPhysics(*list[i], QString(), nullptr, readings[i]); });
    } catch (...) {
        failure = std::current_exception();
    }

    for (const TReading &reading : readings)
        for (const QString &line : reading.log)
            context.LogAdd(line);
    if (failure)
        std::rethrow_exception(failure);
}
