// peronik-langdump --dir DIR [--window NAME]... [--labels] [--stretch PERCENT] [--into FILE]: makes
// every window that takes a language file's section on the installation DIR, as the program shows it
// there, and prints the sections of a language file that give back the texts the windows show.
#include "TLangDump.h"

#include "core/TData.h"
#include "core/TDesktop.h"
#include "core/TUtil.h"
#include "core/TextFiles.h"
#include "formats/TDataLoader.h"
#include "ui/common/TLanguages.h"
#include "ui/common/TTranslatableWindows.h"
#include "ui/main/TMain.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

// Works on its own copy of the section. Component and property names stay as they are, since they
// tell which object a line belongs to; only the caption and the values grow. With percent 0 the
// texts come back unchanged.
TLanguageFile::TWindowSection stretched(TLanguageFile::TWindowSection section, int percent)
{
    section.Caption = TLangDump::Stretch(section.Caption, percent);
    for (TLanguageFile::TWindowLine &line : section.Lines)
        line.Value = TLangDump::Stretch(line.Value, percent);
    return section;
}

// Does the whole job and returns the exit code: 2 for bad usage, 1 when the installation or the
// file fails, 0 otherwise. The options are checked before any window is made. It is apart from
// main() so that its text streams are destroyed, and so flushed, before the process is ended.
int run(QApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prints the window sections of a Peronik language file with the texts the windows show on an installation."));
    parser.addHelpOption();
    const QCommandLineOption dir(QStringLiteral("dir"), QStringLiteral("The installation (the demo installation serves)."),
                                 QStringLiteral("DIR"));
    const QCommandLineOption window(QStringLiteral("window"),
                                    QStringLiteral("Only this window (component name); may be repeated."),
                                    QStringLiteral("NAME"));
    const QCommandLineOption labels(QStringLiteral("labels"), QStringLiteral("Print the [labels] section of the message table first."));
    const QCommandLineOption stretch(QStringLiteral("stretch"),
                                     QStringLiteral("Make every word longer by PERCENT of its letters, for layout checks."),
                                     QStringLiteral("PERCENT"));
    const QCommandLineOption into(QStringLiteral("into"),
                                  QStringLiteral("Replace the window sections of this language file (made when missing), "
                                                 "keeping its other sections, instead of printing."),
                                  QStringLiteral("FILE"));
    parser.addOptions({dir, window, labels, stretch, into});
    parser.process(app);

    QTextStream err(stderr);
    if (!parser.isSet(dir) || !parser.positionalArguments().isEmpty()) {
        err << parser.helpText();
        return 2;
    }
    // ok stays true when --stretch is absent, which leaves percent at 0. toInt() clears it for
    // input such as "abc" or "12.5"; a negative number parses and is refused by the second test.
    bool ok = true;
    const int percent = parser.isSet(stretch) ? parser.value(stretch).toInt(&ok) : 0;
    if (!ok || percent < 0) {
        err << "peronik-langdump: --stretch takes a whole number of percent\n";
        return 2;
    }
    // One unknown name stops the run before the installation is loaded, so there is no output for
    // just some of the windows asked for.
    QStringList names = parser.values(window);
    for (const QString &name : names)
        if (!TTranslatableWindows::Names().contains(name)) {
            err << "peronik-langdump: no window " << name << "; the windows are "
                << TTranslatableWindows::Names().join(QStringLiteral(", ")) << '\n';
            return 2;
        }
    // Without --window the list covers every name, in the order Names() gives them, which is also
    // the order of the sections in the output.
    if (names.isEmpty())
        names = TTranslatableWindows::Names();
    if (!QFileInfo(parser.value(dir)).isDir()) {
        err << "peronik-langdump: no installation at " << parser.value(dir) << '\n';
        return 1;
    }

    TUtil util(QDir(parser.value(dir)).absolutePath());
    TConsoleDesktop desktop;
    util.SetDesktop(&desktop);
    TData data;
    TDataLoader::LoadData(util.Context(), data, {});
    // Not destroyed: the program's own end would write its log into the installation.
    auto *main = new TMain;
    main->show();
    // There is no app.exec() here, so this one call handles the events that showing the window has
    // queued, before the language is checked and texts are read.
    QCoreApplication::processEvents();
    if (util.Lang != QLatin1String("pl")) {
        err << "peronik-langdump: the installation is set to the language " << util.Lang
            << "; the program's own texts show only under pl\n";
        return 1;
    }
    // Polish the main window shows without a file; lines of a "pl" file would only write the same texts.
    TTranslatableWindows windows(util, data, *main);

    QList<TLangDump::TNamedSection> sections;
    for (const QString &name : names) {
        QWidget *form = windows.Window(name);
        // Texts that cannot be tied to one object name are only reported on stderr. They do not
        // change the exit code, and the window's section is still added.
        const QStringList unnamed = TLanguages::UnnamedTexts(form);
        for (const QString &text : unnamed)
            err << "peronik-langdump: " << name << ": no name, not in the file: " << text << '\n';
        for (const QString &shared : TLanguages::SharedNames(form))
            err << "peronik-langdump: " << name << ": more than one object named " << shared << '\n';
        sections.append({name, stretched(TLanguages::WindowTexts(form), percent)});
    }
    QStringList labelLines;
    if (parser.isSet(labels)) {
        // The identifiers have to be filled in before LabelLines reads them, or the lines would
        // lack the part before "=".
        util.FillLangLabels();
        labelLines = TLangDump::LabelLines(util.Messages());
        // Starts at 1 to leave the "[labels]" header alone. The cut is at the first "=", so a text
        // that holds "=" itself stays in one piece: "Save=Zapisz" at 50 percent keeps "Save=" and
        // becomes "Save=Zapiszzap".
        if (percent > 0)
            for (qsizetype i = 1; i < labelLines.size(); ++i) {
                const qsizetype eq = labelLines[i].indexOf(QLatin1Char('='));
                labelLines[i] = labelLines[i].left(eq + 1) + TLangDump::Stretch(labelLines[i].mid(eq + 1), percent);
            }
    }

    if (parser.isSet(into)) {
        const QString path = parser.value(into);
        QStringList existing;
        // A missing file is no error: existing stays empty and the file is made from the new
        // sections alone.
        if (QFileInfo::exists(path)) {
            QString text;
            QString error;
            // A file that exists but cannot be read ends the run here, before the save, so its
            // other sections are not lost.
            if (!TextFiles::ReadText(path, false, text, &error)) {
                err << "peronik-langdump: " << path << ": " << error << '\n';
                return 1;
            }
            existing = TextFiles::SplitLines(text);
        }
        if (!labelLines.isEmpty()) {
            // The message table's section replaces the file's own, in front.
            const qsizetype at = existing.indexOf(QStringLiteral("[labels]"));
            if (at >= 0) {
                // The old section reaches from its header to the first line without "=". With the
                // header at 4 and entries at 5 and 6, end stops at 7 and three lines are removed.
                qsizetype end = at + 1;
                while (end < existing.size() && existing[end].contains(QLatin1Char('=')))
                    ++end;
                existing.remove(at, end - at);
            }
            existing = labelLines + QStringList{QString()} + existing;
        }
        // The whole file is put together in memory and saved in one call, with the window sections
        // last. SaveBytes reports failure by a text, so an empty string means success. Nothing
        // goes to stdout in this mode.
        const QString error = TextFiles::SaveBytes(path, TLangDump::FileBytes(TLangDump::ReplaceWindowSections(existing, sections)));
        if (!error.isEmpty()) {
            err << "peronik-langdump: " << path << ": " << error << '\n';
            return 1;
        }
        return 0;
    }
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    // For printing, the label lines take the place of an existing file's lines: they come first,
    // with a blank line before the first window. Without --labels the list is empty and the output
    // begins with a window's header. Unlike FileBytes, this writes no byte-order mark.
    for (const QString &line : TLangDump::ReplaceWindowSections(labelLines, sections))
        out << line << "\r\n";
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("peronik-langdump"));
    const int result = run(app);
    // std::_Exit runs no destructors or exit handlers and need not flush C streams, so text still
    // in their buffers could be lost without these two calls.
    std::fflush(stdout);
    std::fflush(stderr);
    // The windows are left as they are: closing the main window would save its settings and log.
    std::_Exit(result);
}
