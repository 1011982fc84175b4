/*
 * Finds the text file of a language, holds its lines and copies the texts of its sections into
 * tables that already exist. Open chooses the file and splits it. A loading method then finds its
 * section with HeaderLine and gives ForEachPair a lambda that stores each pair. LoadLabels and
 * LoadKeyDescriptions only replace texts of entries already in their tables, and a pair whose key
 * matches no entry is dropped. Loading leaves the object unchanged, so the sections can be read in
 * any order.
 */
#include "TLanguageFile.h"

#include "core/TMessages.h"
#include "core/TUtil.h"
#include "core/TextFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString TLanguageFile::FileName(const QString &code)
{
    return QStringLiteral("peronik\\lang-") + code + QStringLiteral(".txt");
}

QString TLanguageFile::ShippedPath(const QString &code)
{
    // Only a plain code names a shipped file.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    // An empty code, or one with a dot or a slash, gives an empty path, which Open takes as no
    // file.
    if (!QCoreApplication::instance() || !plain.match(code).hasMatch())
        return {};
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/" PERONIK_SHIPPED_DATA))
        .filePath(QStringLiteral("lang-") + code + QStringLiteral(".txt"));
}

std::optional<TLanguageFile> TLanguageFile::Open(const TUtil &util, const QString &code)
{
    QString path = util.Path(FileName(code));
    // An installed program opening an installation without its own files uses those it was installed with.
    if (!QFileInfo(path).isFile())
        path = ShippedPath(code);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    // A byte-order mark selects UTF-8 or UTF-16; without one the system's code page applies.
    QString text;
    if (!TextFiles::ReadText(path, false, text))
        return std::nullopt;
    return TLanguageFile(TextFiles::SplitLines(text));
}

qsizetype TLanguageFile::HeaderLine(const QString &header) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].contains(header))
            return i;
    return -1;
}

template <typename Apply>
void TLanguageFile::ForEachPair(qsizetype at, Apply apply) const
{
    // "a.b=c=d" is passed on as "a.b" and "c=d". A blank line has no "=" and so ends the section
    // too.
    for (qsizetype i = at + 1; i < m_lines.size(); ++i) {
        const QString &line = m_lines[i];
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            return;
        apply(line.left(eq), line.mid(eq + 1));
    }
}

void TLanguageFile::LoadLabels(TMessages &messages) const
{
    const qsizetype at = HeaderLine(QStringLiteral("[labels]"));
    if (at < 0)
        return;
    ForEachPair(at, [&messages](const QString &key, const QString &value) {
        // The return below leaves only the lambda, so the walk goes on with the next pair. When a
        // section names an identifier twice, the later text stays.
        for (int i = 0; i < TLabelsCount; ++i) {
            TLabelEntry &entry = messages.Label(TLabels(i));
            if (entry.Ident == key) {
                entry.Text = value;
                return;
            }
        }
    });
}

std::optional<TLanguageFile::TWindowSection> TLanguageFile::WindowSection(const QString &component) const
{
    const qsizetype at = HeaderLine(QLatin1Char('[') + component);
    if (at < 0 || at + 1 >= m_lines.size())
        return std::nullopt;
    TWindowSection section;
    section.Caption = m_lines[at + 1];
    // Starting from the caption's line keeps the caption out of the pairs, even when it contains
    // "=".
    ForEachPair(at + 1, [&section](const QString &key, const QString &value) {
        const qsizetype dot = key.indexOf(QLatin1Char('.'));
        if (dot >= 0) {
            // "Button1.Caption=a.b" becomes "Button1", "Caption" and "a.b".
            section.Lines.append({key.left(dot), key.mid(dot + 1), value});
            return;
        }
        // No "." before the "=": the component part runs into the value and names no component.
        const QString line = key + QLatin1Char('=') + value;
        // "Button1=v1.5" gives the component "Button1=v1". With no "." at all, left(-1) returns
        // the whole line.
        section.Lines.append({line.left(line.indexOf(QLatin1Char('.'))), QString(), QString()});
    });
    return section;
}

void TLanguageFile::LoadKeyDescriptions(QList<TKeyParam> &params) const
{
    const qsizetype at = HeaderLine(QStringLiteral("<rx18_input-keyboard.ini"));
    if (at < 0)
        return;
    // Bindings without a pair here keep the description they came with. Names and keys are not
    // touched.
    ForEachPair(at, [&params](const QString &key, const QString &value) {
        for (TKeyParam &param : params)
            if (param.Name == key) {
                param.Desc = value;
                return;
            }
    });
}

namespace TLanguages {

void LoadLabels(TUtil &util, const QString &lang)
{
    if (const auto file = TLanguageFile::Open(util, lang))
        file->LoadLabels(util.Messages());
}

void ChangeIniLanguage(const TUtil &util, QList<TKeyParam> &params, const QString &lang)
{
    if (const auto file = TLanguageFile::Open(util, lang))
        file->LoadKeyDescriptions(params);
}

} // namespace TLanguages
