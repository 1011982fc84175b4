#include "TCatalogueReader.h"

#include "LiveryName.h"
#include "ParallelFor.h"
#include "ReaderText.h"

#include "core/TError.h"
#include "core/TextFiles.h"
#include "core/Types.h"

#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString &backslash()
{
    static const QString s = QStringLiteral("\\");
    return s;
}

// Names sorted ignoring case (exact order among names that differ only in case), so the catalogue
// comes out in the same order on every file system.
void sortNames(QStringList &names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
}

// Sub-folders of a folder, sorted. A folder that exists but cannot be listed is an error of the walk.
QStringList subFolders(const QString &path)
{
    const QDir dir(path);
    QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::NoSort);
    if (names.isEmpty()) {
        const QFileInfo info(path);
        if (info.isDir() && !info.isReadable())
            throw TError(QStringLiteral("Cannot read the directory %1").arg(QDir::toNativeSeparators(path)));
    }
    sortNames(names);
    return names;
}

// The files of one vehicle folder, listed once: the catalogue asks up to three existence questions per
// model and one per folder, and a listing answers all of them.
class TFolderFiles
{
public:
    TFolderFiles(const TReadContext &context, const QString &entryDir, const QString &path)
        : m_context(&context), m_entryDir(entryDir)
    {
        // The same listing serves the path resolver, which reads this folder's physics files next.
        const QStringList names = Platform::listFiles(path);
        m_listed = !names.isEmpty() || QFileInfo(path).isReadable();
        m_names.reserve(names.size());
        for (const QString &name : names)
            m_names.insert(name.toCaseFolded());
    }

    // Whether entryDir\fileName is a file, letter case ignored as on the simulator's file system.
    bool hasFile(const QString &fileName) const
    {
        // Names that reach into other folders, and folders that could not be listed, take the long way.
        if (!m_listed || fileName.contains(QLatin1Char('\\')) || fileName.contains(QLatin1Char('/')))
            return QFileInfo(m_context->Path(QStringLiteral("dynamic\\") + m_entryDir + backslash() + fileName))
                .isFile();
        return m_names.contains(fileName.toCaseFolded());
    }

private:
    const TReadContext *m_context;
    QString m_entryDir;
    QSet<QString> m_names;
    bool m_listed = false;
};

// Index of the physics records for the duration of a catalogue read: (folded dir, folded name) → the
// most recently created record. Records are only ever appended, so catching up on new ones suffices.
class TPhysicsIndex
{
public:
    explicit TPhysicsIndex(const TData &data) : m_data(&data) {}

    const TData *data() const { return m_data; }

    TPhysics *find(const QString &dir, const QString &name)
    {
        const auto &list = m_data->Physics;
        if (list.size() < m_count) {
            m_records.clear();
            m_count = 0;
        }
        for (; m_count < list.size(); ++m_count) {
            TPhysics *p = list[m_count].get();
            m_records.insert({p->Dir.toCaseFolded(), p->Name.toCaseFolded()}, p);
        }
        const std::pair<QString, QString> key(ReaderText::FoldedKey(dir, m_dirKey),
                                              ReaderText::FoldedKey(name, m_nameKey));
        return m_records.value(key, nullptr);
    }

private:
    const TData *m_data;
    size_t m_count = 0;
    QHash<std::pair<QString, QString>, TPhysics *> m_records;
    QString m_dirKey, m_nameKey; // look-up buffers
};

thread_local TPhysicsIndex *t_physicsIndex = nullptr;

// Makes an index current for the calling thread unless one already is (a file read inside the walk
// uses the walk's index).
class TPhysicsIndexScope
{
public:
    explicit TPhysicsIndexScope(const TData &data) : m_index(data)
    {
        if (!t_physicsIndex) {
            t_physicsIndex = &m_index;
            m_owner = true;
        }
    }
    ~TPhysicsIndexScope()
    {
        if (m_owner)
            t_physicsIndex = nullptr;
    }
    TPhysicsIndexScope(const TPhysicsIndexScope &) = delete;
    TPhysicsIndexScope &operator=(const TPhysicsIndexScope &) = delete;

private:
    TPhysicsIndex m_index;
    bool m_owner = false;
};

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A catalogue file as loaded: its text, or why it could not be read.
struct TLoadedText
{
    bool ok = false;
    QString text;
    QString error;

    void load(const TReadContext &context, const QString &path)
    {
        ok = TextFiles::ReadText(path, context.Utf8(), text, &error);
    }
};

void readCatalogueText(const TReadContext &context, TData &data, const QString &path, const QString &entryDir,
                       const TFolderFiles &files, TLoadedText &loaded)
{
    try {
        if (!loaded.ok)
            throw TError(loaded.error);
        QString &text = loaded.text;

        bool archival = false;
        int parts = 0; // parts of a multi-part vehicle minus one; 0 without grouping
        int position = 0;
        TTyp category = tyELEKTROWOZ;
        TCatalogueReader parser;

        // Each line is tokenized in place: its line break is replaced by the terminator the tokenizer
        // stops at and put back afterwards, so no line is copied.
        char16_t *chars = reinterpret_cast<char16_t *>(text.data());
        const qsizetype size = text.size();
        qsizetype start = 0;
        while (start < size) {
            qsizetype end = start;
            while (end < size && chars[end] != u'\r' && chars[end] != u'\n')
                ++end;
            const qsizetype next = end + (end + 1 < size && chars[end] == u'\r' && chars[end + 1] == u'\n' ? 2 : 1);
            const QStringView line(chars + start, end - start);
            const qsizetype lineStart = start;
            start = next;

            if (line.isEmpty())
                continue;
            const QChar first = line.front();
            if (first == QLatin1Char('#') || first == QLatin1Char('@') || first == QLatin1Char('*'))
                continue;
            if (line.startsWith(u"$a"))
                archival = true;
            if (first == QLatin1Char('^')) {
                const QChar digit = line.size() > 1 ? line[1] : QChar();
                if (!isAsciiDigit(digit))
                    throw TError(QStringLiteral("'%1' is not a valid integer value")
                                     .arg(digit.isNull() ? QString() : QString(digit)));
                parts = digit.unicode() - '0' - 1;
                position = 0;
            }
            if (line.startsWith(u"!=")) {
                category = Types::typeFromLetter(line.size() > 2 ? line[2] : QChar());
                continue;
            }
            if (!line.contains(QLatin1Char('=')))
                continue;

            const char16_t saved = chars[end]; // the line break, or the string's own terminator
            chars[end] = 0;
            struct Restore
            {
                char16_t *at;
                char16_t value;
                ~Restore() { *at = value; }
            } restore{chars + end, saved};
            parser.Lexer.SetOrigin(chars + lineStart);
            if (parser.Lexer.TokenID() == ptSlashesComment)
                continue;

            const QStringView plik = parser.ReadUntilView({ptEqual});
            // An "=" that only occurs inside the "//" comment introduces no model: such a line is no entry.
            if (parser.Lexer.TokenID() != ptEqual)
                continue;

            auto texture = std::make_unique<TTexture>();
            texture->ID = int(data.Textures.size());
            texture->NextTexID = -1;
            texture->PrevTexID = -1;
            texture->Archive = archival;
            texture->Typ = category;
            texture->Dir = entryDir;
            bool linkToPrevious = false;
            if (parts > 0) {
                texture->Crew = parts;
                linkToPrevious = position > 0 && position <= parts;
                if (++position > parts)
                    position = 0;
            }
            texture->Plik = LiveryName::WithoutExtension(plik).toString();
            parser.ParseModels(context, *texture);

            while (parser.Lexer.TokenID() == ptSpace)
                parser.Lexer.Next();
            if (parser.Lexer.TokenID() == ptSlashesComment) {
                texture->Desc = parser.Lexer.TokenView().sliced(2).toString();
                TCatalogueReader::ParseTextureDescription(context, *texture);
            }

            for (TModel &model : texture->Models) {
                const bool own = files.hasFile(model.Model + QStringLiteral(".fiz"));
                if (own || files.hasFile(model.Model + QStringLiteral("dumb.fiz"))) {
                    model.Fiz = TCatalogueReader::FindPhysics(data, entryDir, model.Model);
                    if (!model.Fiz) {
                        if (!own)
                            model.Model += QStringLiteral("dumb");
                        auto physics = std::make_unique<TPhysics>();
                        physics->Name = model.Model;
                        physics->Dir = entryDir;
                        model.Fiz = physics.get();
                        data.Physics.push_back(std::move(physics));
                    }
                } else {
                    texture->Errors.insert(teNoPhysics);
                }
                if (!files.hasFile(model.Model + QStringLiteral(".mmd")))
                    texture->Errors.insert(teNoMultimedia);
            }

            if (linkToPrevious) {
                TTexture &previous = *data.Textures.back();
                texture->PrevTexID = previous.ID;
                previous.NextTexID = texture->ID;
            }
            data.Textures.push_back(std::move(texture));
        }
    } catch (const TError &e) {
        context.LogAdd(QStringLiteral("Błąd parsowania ") + path + QStringLiteral(", szczegóły błędu: ")
                       + e.message());
    } catch (const std::exception &e) {
        context.LogAdd(QStringLiteral("Błąd parsowania ") + path + QStringLiteral(", szczegóły błędu: ")
                       + QString::fromLocal8Bit(e.what()));
    }
}


// One vehicle folder of the walk, listed and with its catalogue loaded ahead of parsing.
struct TVehicleFolder
{
    QString entryDir;
    std::optional<TFolderFiles> files;
    QString path; // of the catalogue file; empty when the folder has none
    TLoadedText loaded;
    bool unreadable = false; // the folder could not be listed

    void prepare(const TReadContext &context)
    {
        const QString folder = context.Path(QStringLiteral("dynamic\\") + entryDir);
        files.emplace(context, entryDir, folder);
        if (!files->hasFile(QStringLiteral("textures.txt"))) {
            const QFileInfo info(folder);
            unreadable = !info.isReadable() || !info.isExecutable();
            return;
        }
        path = context.Path(QStringLiteral("dynamic\\") + entryDir + QStringLiteral("\\textures.txt"));
        loaded.load(context, path);
    }
};

} // namespace

void TCatalogueReader::ReadCatalogue(const TReadContext &context, TData &data)
{
    const QString failure = QStringLiteral("Błąd wczytywania taboru. Szczegóły błędu: ");
    TPhysicsIndexScope index(data);
    try {
        std::vector<TVehicleFolder> folders;
        QString walkError;
        try {
            const QString dynamic = QStringLiteral("dynamic\\");
            for (const QString &group : subFolders(context.Path(QStringLiteral("dynamic"))))
                for (const QString &vehicle : subFolders(context.Path(dynamic + group)))
                    folders.push_back({group + backslash() + vehicle, {}, {}, {}});
        } catch (const TError &e) {
            walkError = e.message(); // reported after the folders found before it
        }
        // Listing the folders and loading the files is most of the walk's time and needs no order;
        // entries and physics records are then created in walk order.
        ParallelFor(folders.size(), [&](size_t i) { folders[i].prepare(context); });
        for (TVehicleFolder &folder : folders) {
            // A folder that cannot be read is named; the walk goes on with the next one.
            if (folder.unreadable)
                context.LogAdd(failure + QStringLiteral("Cannot read the directory %1")
                                             .arg(QDir::toNativeSeparators(context.Path(QStringLiteral("dynamic\\")
                                                                                        + folder.entryDir))));
            if (!folder.path.isEmpty())
                readCatalogueText(context, data, folder.path, folder.entryDir, *folder.files, folder.loaded);
            folder = TVehicleFolder();
        }
        if (!walkError.isEmpty())
            context.LogAdd(failure + walkError);
    } catch (const TError &e) {
        context.LogAdd(failure + e.message());
    } catch (const std::exception &e) {
        context.LogAdd(failure + QString::fromLocal8Bit(e.what()));
    }
}

void TCatalogueReader::ReadCatalogueFile(const TReadContext &context, TData &data, const QString &path,
                                         const QString &entryDir)
{
    TPhysicsIndexScope index(data);
    TLoadedText loaded;
    loaded.load(context, path);
    readCatalogueText(context, data, path, entryDir,
                      TFolderFiles(context, entryDir, context.Path(QStringLiteral("dynamic\\") + entryDir)), loaded);
}

void TCatalogueReader::ParseModels(const TReadContext &context, TTexture &texture)
{
    try {
        while (Lexer.TokenID() == ptEqual) {
            Lexer.NextNoSpace();
            TModel model;
            model.Model = ReadUntilView({ptComma}).toString();
            Lexer.NextNoSpace();
            model.Mini = ReadUntilView({ptComma, ptEqual, ptSlashesComment}).toString();
            if (texture.Typ == tyUNKNOWN && !model.Mini.isEmpty()) {
                QChar initial = model.Mini.front();
                if (initial >= QLatin1Char('a') && initial <= QLatin1Char('z'))
                    initial = QChar(initial.unicode() - 'a' + 'A');
                TTyp typ;
                if (Types::typeFromMiniInitial(initial, typ))
                    texture.Typ = typ;
            }
            if (Lexer.TokenID() == ptComma) {
                Lexer.NextNoSpace();
                model.MiniD = ReadUntilView({ptComma, ptEqual, ptSlashesComment, ptSpace}).toString();
            }
            texture.Models.push_back(std::move(model));
        }
    } catch (const std::exception &) {
        context.LogAdd(QStringLiteral("Błąd parsowania textures.txt dla ") + texture.Dir + backslash() + texture.Plik
                       + QStringLiteral(", linia: ") + QString::number(Lexer.LineNumber()));
    }
}

void TCatalogueReader::ParseTextureDescription(const TReadContext &context, TTexture &texture)
{
    QString desc = texture.Desc;
    desc.replace(QLatin1Char('_'), QLatin1Char(' '));
    const QList<QStringView> fields = QStringView(desc).split(QLatin1Char(','));
    QString *const targets[] = {&texture.Version,  &texture.Mark,  &texture.Owner,  &texture.Station,
                                &texture.Revision, &texture.Works, &texture.Author, &texture.Photos};
    const qsizetype count = std::min<qsizetype>(fields.size(), std::size(targets));
    for (qsizetype i = 0; i < count; ++i)
        *targets[i] = fields[i].toString();
    if (fields.size() < qsizetype(std::size(targets)))
        context.LogAdd(QStringLiteral("Błąd przetwarzania opisu tekstury: ") + texture.Desc);
}

TPhysics *TCatalogueReader::FindPhysics(const TData &data, const QString &dir, const QString &name)
{
    if (t_physicsIndex && t_physicsIndex->data() == &data)
        return t_physicsIndex->find(dir, name);
    for (auto it = data.Physics.rbegin(); it != data.Physics.rend(); ++it) {
        TPhysics *p = it->get();
        if (p->Name.compare(name, Qt::CaseInsensitive) == 0 && p->Dir.compare(dir, Qt::CaseInsensitive) == 0)
            return p;
    }
    return nullptr;
}
