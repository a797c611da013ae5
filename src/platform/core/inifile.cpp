/*
 * Reads an INI file into a list of sections whose lines keep their original text, answers lookups
 * from that list and writes it back with comments, blanks and unknown lines in place. The
 * constructor loads and decodes the file, parse sorts its lines into kinds, and the reading
 * methods go through findSection and findEntry, which ignore case and take the first match.
 * Writers change the lines in memory and set the modified flag; nothing reaches the disk until
 * save, which joins the lines through text and replaces the file in one step.
 */
#include "inifile.h"

#include "exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <iterator>
#include <vector>

namespace platform {

namespace {

QString readError(const QString& fileName, const QString& reason)
{
    return QStringLiteral("No se pudo leer el archivo '%1': %2").arg(fileName, reason);
}

QString saveError(const QString& fileName, const QString& reason)
{
    return QStringLiteral("No se pudo guardar el archivo '%1': %2").arg(fileName, reason);
}

// Reasons for failures where the system gives none worth showing.
QString folderMissing(const QString& folder)
{
    return QStringLiteral("la carpeta '%1' no existe").arg(folder);
}

QString isAFolder()
{
    return QStringLiteral("es una carpeta");
}

bool sameName(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Files written here are UTF-8; older ones from the suite's Windows machines are in a single-byte
// code page, which a UTF-8 decoder rejects almost always, so a failed UTF-8 decoding means Latin-1.
QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8); // skips a leading byte-order mark
    QString text = utf8(bytes);
    // The decoder runs when its result is turned into a QString, so the error flag means something
    // only after the line above. Latin-1 gives every byte a character and cannot fail.
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

// A whole decimal number with an optional sign and nothing else.
bool isInteger(const QString& text)
{
    qsizetype start = 0;
    if (!text.isEmpty() && (text.front() == QLatin1Char('+') || text.front() == QLatin1Char('-')))
        start = 1;
    // Empty text and a lone sign have no digits and are refused here; all_of would accept an empty
    // range.
    if (start == text.size())
        return false;
    return std::all_of(text.cbegin() + start, text.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

} // namespace

// The parsed file. The front section must exist at all times, since parse, text and sectionExists
// use it unchecked. Names are unique ignoring case, because a section is added only after
// findSection has failed.
struct IniFile::Data
{
    enum class Kind
    {
        Blank,
        Comment,
        Entry,
        Raw,
    };

    struct Line
    {
        Kind kind = Kind::Raw;
        QString key;
        QString value;
        QString raw; // the line as read; empty for an entry written here, which is rebuilt on save
    };

    struct Section
    {
        QString name;
        QString header; // the header line as read; empty for the unnamed leading section
        std::vector<Line> lines;
    };

    QString fileName;
    Access access = Access::Shared;
    bool modified = false;
    // The first one is always the unnamed section holding whatever comes before the first header.
    std::vector<Section> sections;

    void parse(const QString& text);
    QString text() const;

    // Pointers from these lookups go into the vectors, so adding or removing a section or line can
    // leave them dangling.
    Section* findSection(const QString& name);
    const Section* findSection(const QString& name) const;
    static Line* findEntry(Section& section, const QString& key);
    static const Line* findEntry(const Section& section, const QString& key);
    const Line* findEntry(const QString& section, const QString& key) const;

    bool isEmpty() const;
    Section& appendSection(const QString& name);
};

void IniFile::Data::parse(const QString& text)
{
    sections.assign(1, Section{});
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the line break ending the last line starts no line of its own
    Section* current = &sections.front();
    for (QString& line : lines) {
        // Windows line ends lose their carriage return here, and text() ends lines with a line
        // feed alone, so a saved file has plain line feeds.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty()) {
            current->lines.push_back({Kind::Blank, {}, {}, line});
        } else if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'))) {
            current->lines.push_back({Kind::Comment, {}, {}, line});
        } else if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')) &&
                   trimmed.size() >= 2) {
            const QString name = trimmed.mid(1, trimmed.size() - 2).trimmed();
            // A section written twice is read as one: its later keys join the first.
            current = findSection(name);
            if (current == nullptr) {
                // The header is stored as read. push_back may move the sections, so current is
                // taken afresh from back().
                sections.push_back(Section{name, line, {}});
                current = &sections.back();
            }
        } else if (const qsizetype eq = line.indexOf(QLatin1Char('='));
                   eq > 0 && !line.left(eq).trimmed().isEmpty()) {
            // Split at the first equals sign: "path = a=b" gives key "path" and value "a=b", and
            // raw keeps the spacing for saving.
            current->lines.push_back(
                {Kind::Entry, line.left(eq).trimmed(), line.mid(eq + 1).trimmed(), line});
        } else {
            current->lines.push_back({Kind::Raw, {}, {}, line});
        }
    }
}

QString IniFile::Data::text() const
{
    QString out;
    for (const Section& section : sections) {
        // The unnamed section has no header line to write; a section added in memory has an empty
        // header and gets one built from its name.
        if (&section != &sections.front()) {
            out += section.header.isEmpty() ? QLatin1Char('[') + section.name + QLatin1Char(']')
                                            : section.header;
            out += QLatin1Char('\n');
        }
        for (const Line& line : section.lines) {
            // An entry read from a file has a non-empty raw, as it holds at least the equals sign,
            // so an empty raw marks one that was written or changed here.
            if (line.kind == Kind::Entry && line.raw.isEmpty())
                out += line.key + QLatin1Char('=') + line.value;
            else
                out += line.raw;
            out += QLatin1Char('\n');
        }
    }
    return out;
}

IniFile::Data::Section* IniFile::Data::findSection(const QString& name)
{
    const QString wanted = name.trimmed();
    const auto it = std::find_if(sections.begin(), sections.end(),
                                 [&](const Section& s) { return sameName(s.name, wanted); });
    return it == sections.end() ? nullptr : &*it;
}

const IniFile::Data::Section* IniFile::Data::findSection(const QString& name) const
{
    return const_cast<Data*>(this)->findSection(name);
}

IniFile::Data::Line* IniFile::Data::findEntry(Section& section, const QString& key)
{
    const QString wanted = key.trimmed();
    const auto it = std::find_if(section.lines.begin(), section.lines.end(), [&](const Line& l) {
        return l.kind == Kind::Entry && sameName(l.key, wanted);
    });
    return it == section.lines.end() ? nullptr : &*it;
}

const IniFile::Data::Line* IniFile::Data::findEntry(const Section& section, const QString& key)
{
    return findEntry(const_cast<Section&>(section), key);
}

const IniFile::Data::Line* IniFile::Data::findEntry(const QString& section,
                                                    const QString& key) const
{
    const Section* s = findSection(section);
    return s == nullptr ? nullptr : findEntry(*s, key);
}

bool IniFile::Data::isEmpty() const
{
    return sections.size() == 1 && sections.front().lines.empty();
}

IniFile::Data::Section& IniFile::Data::appendSection(const QString& name)
{
    // A blank line parts the new section from what precedes it: adding "b" after "[a]" and "x=1"
    // yields "[a]", "x=1", an empty line, "[b]". An empty file gets none.
    if (!isEmpty()) {
        std::vector<Line>& last = sections.back().lines;
        const bool endsBlank =
            last.empty() ? sections.size() == 1 : last.back().kind == Kind::Blank;
        if (!endsBlank)
            last.push_back({Kind::Blank, {}, {}, {}});
    }
    sections.push_back(Section{name, {}, {}});
    return sections.back();
}

IniFile::IniFile(QString fileName, Access access) : d(std::make_unique<Data>())
{
    d->fileName = std::move(fileName);
    d->access = access;
    // Done before the early return below, so a file that does not exist yet acts as an empty one
    // and the front section is there for the other methods.
    d->sections.assign(1, Data::Section{});
    QFile file(d->fileName);
    if (!file.exists())
        return;
    if (QFileInfo(d->fileName).isDir())
        throw Exception(readError(d->fileName, isAFolder()));
    // Cleared so that the value passed on comes from this open and not from an earlier call.
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        throwIfOutOfFiles(errno, d->fileName);
        throw Exception(readError(d->fileName, file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    // readAll reports a failure only through error(); without this test a partly read file would
    // pass for the whole and a later save would cut it short.
    if (file.error() != QFileDevice::NoError)
        throw Exception(readError(d->fileName, file.errorString()));
    d->parse(decode(bytes));
}

// Defined where Data is complete, as destroying it through d requires. Unsaved changes are dropped
// without notice.
IniFile::~IniFile() = default;

const QString& IniFile::fileName() const
{
    return d->fileName;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const Data::Line* line = d->findEntry(section, key);
    return line == nullptr ? def : line->value;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    const Data::Line* line = d->findEntry(section, key);
    if (line == nullptr || !isInteger(line->value))
        return def;
    bool ok = false;
    // The digits may still be too many: "99999999999" passes isInteger but does not fit an int, so
    // def is returned.
    const int value = line->value.toInt(&ok);
    return ok ? value : def;
}

bool IniFile::readBool(const QString& section, const QString& key, bool def) const
{
    const Data::Line* line = d->findEntry(section, key);
    if (line == nullptr)
        return def;
    // Just "1" and "0" count, the forms writeBool writes; "true" or "yes" give def.
    if (line->value == QLatin1String("1"))
        return true;
    if (line->value == QLatin1String("0"))
        return false;
    return def;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    // Kept as readString will give it back.
    const QString trimmedValue = value.trimmed();
    Data::Section* s = d->findSection(section);
    if (s == nullptr)
        s = &d->appendSection(section.trimmed());
    if (Data::Line* line = Data::findEntry(*s, key)) {
        // An equal value changes nothing: the line keeps its own spacing and the file is not
        // marked modified.
        if (line->value == trimmedValue)
            return;
        line->value = trimmedValue;
        // An empty raw makes text() rebuild the line as key=value, with the key spelled as it was
        // in the file.
        line->raw.clear();
    } else {
        // New keys go after the last line of the section that is not blank, so the blank line
        // parting it from the next section stays where it is.
        auto pos = s->lines.end();
        while (pos != s->lines.begin() && std::prev(pos)->kind == Data::Kind::Blank)
            --pos;
        s->lines.insert(pos, {Data::Kind::Entry, key.trimmed(), trimmedValue, {}});
    }
    d->modified = true;
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::sectionExists(const QString& section) const
{
    const Data::Section* s = d->findSection(section);
    // An empty name finds the front section even in an empty file, so being found proves nothing
    // for it.
    if (s == &d->sections.front()) // the unnamed section exists once it has a key
        return std::any_of(s->lines.cbegin(), s->lines.cend(),
                           [](const Data::Line& l) { return l.kind == Data::Kind::Entry; });
    return s != nullptr;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return d->findEntry(section, key) != nullptr;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Data::Section& s : d->sections) {
        // The unnamed section appears here as an empty string, and only when it holds a key.
        if (sectionExists(s.name))
            names.append(s.name);
    }
    return names;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList names;
    if (const Data::Section* s = d->findSection(section)) {
        for (const Data::Line& line : s->lines) {
            // A key written twice is listed once, in the spelling of its first copy; sectionValues
            // lists both.
            if (line.kind == Data::Kind::Entry && !names.contains(line.key, Qt::CaseInsensitive))
                names.append(line.key);
        }
    }
    return names;
}

QStringList IniFile::sectionValues(const QString& section) const
{
    QStringList lines;
    if (const Data::Section* s = d->findSection(section)) {
        for (const Data::Line& line : s->lines) {
            if (line.kind == Data::Kind::Entry)
                lines.append(line.key + QLatin1Char('=') + line.value);
        }
    }
    return lines;
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    Data::Section* s = d->findSection(section);
    if (s == nullptr)
        return;
    // Every copy goes, so a later duplicate does not come to light in place of the deleted key.
    const QString wanted = key.trimmed();
    const auto removed = std::erase_if(s->lines, [&](const Data::Line& l) {
        return l.kind == Data::Kind::Entry && sameName(l.key, wanted);
    });
    if (removed > 0)
        d->modified = true;
}

void IniFile::eraseSection(const QString& section)
{
    Data::Section* s = d->findSection(section);
    if (s == nullptr)
        return;
    // The front section is emptied rather than removed, because the other methods count on it
    // being there.
    if (s == &d->sections.front()) {
        if (s->lines.empty())
            return;
        s->lines.clear();
    } else {
        // The pointer's distance from the start of the vector is the section's index.
        d->sections.erase(d->sections.begin() + (s - d->sections.data()));
    }
    d->modified = true;
}

bool IniFile::isModified() const
{
    return d->modified;
}

void IniFile::save()
{
    // The folder is not made here: a missing one usually means a wrong path, which the caller
    // should hear about.
    const QDir folder = QFileInfo(d->fileName).absoluteDir();
    if (!folder.exists())
        throw Exception(saveError(d->fileName, folderMissing(folder.path())));
    QSaveFile file(d->fileName);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        throwIfOutOfFiles(errno, d->fileName);
        throw Exception(saveError(d->fileName, file.errorString()));
    }
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ReadUser | QFileDevice::WriteUser;
    const QFileDevice::Permissions permissions =
        d->access == Access::Private ? owner
                                     : owner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // Built in UTF-8, so a file that was read as Latin-1 changes encoding on its first save.
    // Permissions are set before the bytes are written, so private content is not put into a file
    // others may read; commit comes last and puts the new file in place of the old.
    const QByteArray bytes = d->text().toUtf8();
    // On failure the temporary file goes with the QSaveFile and the old target stays whole.
    if (!file.setPermissions(permissions) || file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(saveError(d->fileName, file.errorString()));
    // Reached only after a successful commit; after a failure the changes still count as unsaved.
    d->modified = false;
}

} // namespace platform
