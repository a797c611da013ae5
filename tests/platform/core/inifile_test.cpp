/*
 * Runs IniFile against real files in a temporary directory: a test writes raw bytes, opens them,
 * reads or changes values, saves, and compares the bytes on disk with the text expected. The
 * expectations therefore fix the lookup rules and the layout of the saved file alike, down to
 * blank lines and line endings. Edits stay in memory until save(), so a test that looks at the
 * disk saves first. The last test covers saves and reads that fail, where the error has to carry
 * the file's name.
 */
#include "exceptions.h"
#include "inifile.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <sys/stat.h>

using platform::IniFile;

using testsupport::mode;

namespace {

// GoogleTest builds a new fixture object for each test, so files with the same name in two tests
// never meet.
class IniFileTest : public ::testing::Test
{
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // Returns the full path, ready for the IniFile constructor. The local QFile closes on return,
    // which flushes the bytes before the caller opens them. Without QIODevice::Text, "\r\n"
    // reaches the disk as given.
    QString create(const QByteArray& bytes, const char* name = "settings.ini") const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // Reads raw bytes, so a leftover byte order mark or "\r" makes a comparison fail instead of
    // being hidden by decoding.
    static QByteArray contents(const QString& fileName)
    {
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
        return file.readAll();
    }

    // Removes the directory and what is in it when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(IniFileTest, MissingFileIsEmptyAndSaveCreatesIt)
{
    IniFile ini(path("new.ini"));
    EXPECT_TRUE(ini.sections().isEmpty());
    // Nothing is modified here, yet the save below must still create the file, so save() cannot
    // return early on an unmodified object.
    EXPECT_FALSE(ini.isModified());
    ini.save(); // callers save to be sure the file exists
    EXPECT_TRUE(QFile::exists(path("new.ini")));
    EXPECT_EQ(contents(path("new.ini")), QByteArray());
}

TEST_F(IniFileTest, NamesMatchWithoutCaseAndKeepTheFirstSpelling)
{
    IniFile ini(create("[General]\nNombre=Ana\n"));
    EXPECT_EQ(ini.readString(QStringLiteral("GENERAL"), QStringLiteral("nombre")),
              QStringLiteral("Ana"));
    EXPECT_TRUE(ini.sectionExists(QStringLiteral("general")));
    EXPECT_TRUE(ini.valueExists(QStringLiteral("general"), QStringLiteral("NOMBRE")));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("general"), QStringLiteral("Apellido")));

    // Writing under another spelling changes the value in place: the line stays "Nombre=", not
    // "NOMBRE=". "Nuevo" is new, so it takes the spelling of its first write, and the write to
    // "NUEVO" then finds it and adds no third key.
    ini.writeString(QStringLiteral("general"), QStringLiteral("NOMBRE"), QStringLiteral("Luis"));
    ini.writeString(QStringLiteral("GENERAL"), QStringLiteral("Nuevo"), QStringLiteral("x"));
    ini.writeString(QStringLiteral("general"), QStringLiteral("NUEVO"), QStringLiteral("y"));
    EXPECT_EQ(ini.sections(), QStringList{QStringLiteral("General")});
    EXPECT_EQ(ini.keys(QStringLiteral("GENERAL")),
              (QStringList{QStringLiteral("Nombre"), QStringLiteral("Nuevo")}));
    ini.save();
    EXPECT_EQ(contents(ini.fileName()), QByteArray("[General]\nNombre=Luis\nNuevo=y\n"));
}

TEST_F(IniFileTest, UnchangedFileSurvivesARoundTripLineForLine)
{
    // Mixes in lines that are neither a section nor a usable key: comments, blanks, text without
    // "=", and "=" with no name. Reading skips them, but saving has to put them back, along with
    // the blanks inside "[ Datos ]" and around "=".
    const QByteArray text = "; cabecera\n"
                            "Suelta = 1\n"
                            "\n"
                            "[ Datos ]\n"
                            "# comentario\n"
                            "Clave = valor con  blancos\n"
                            "esto no es una clave\n"
                            "=sin nombre\n"
                            "\n"
                            "[Otra]\n"
                            "A=1\n";
    IniFile ini(create(text));
    // An empty section name addresses the keys that stand before the first header.
    EXPECT_EQ(ini.readString(QString(), QStringLiteral("suelta")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(QStringLiteral("datos"), QStringLiteral("clave")),
              QStringLiteral("valor con  blancos"));
    // The empty name is listed, and first, because "Suelta" precedes the headers. Blanks inside
    // the brackets are not part of a name.
    EXPECT_EQ(ini.sections(),
              (QStringList{QString(), QStringLiteral("Datos"), QStringLiteral("Otra")}));
    // Neither "esto no es una clave" nor "=sin nombre" counts as a key.
    EXPECT_EQ(ini.keys(QStringLiteral("Datos")), QStringList{QStringLiteral("Clave")});
    ini.save();
    EXPECT_EQ(contents(ini.fileName()), text);
}

TEST_F(IniFileTest, NewKeysAndSectionsGoWhereAPersonWouldPutThem)
{
    IniFile ini(create("Suelta=1\n[A]\nx=1\n\n\n[B]\n; fin\n"));
    // A new key goes after the last key of its section, ahead of the blank lines that separate it
    // from the next one: "y=2" lands right under "x=1", and "Otra=3" under "Suelta=1", before
    // "[A]". A new section goes to the end with one blank line before it.
    ini.writeString(QStringLiteral("a"), QStringLiteral("y"), QStringLiteral("2"));
    ini.writeString(QString(), QStringLiteral("Otra"), QStringLiteral("3"));
    ini.writeString(QStringLiteral("C"), QStringLiteral("z"), QStringLiteral("4"));
    ini.writeInteger(QStringLiteral("D"), QStringLiteral("n"), -5);
    ini.save();
    EXPECT_EQ(contents(ini.fileName()), QByteArray("Suelta=1\nOtra=3\n[A]\nx=1\ny=2\n\n\n"
                                                   "[B]\n; fin\n\n[C]\nz=4\n\n[D]\nn=-5\n"));

    // With no text above it, the first section gets no blank line before it.
    IniFile fresh(path("fresh.ini"));
    fresh.writeString(QStringLiteral("Primera"), QStringLiteral("k"), QStringLiteral("v"));
    fresh.save();
    EXPECT_EQ(contents(fresh.fileName()), QByteArray("[Primera]\nk=v\n"));
}

TEST_F(IniFileTest, ValuesAreKeptAsWrittenAndTheFirstDuplicateWins)
{
    IniFile ini(create("[S]\n"
                       "Ruta = \"C:\\Talvex\\Mis datos\" ; no es comentario \n"
                       "Clave=primera\n"
                       "clave=segunda\n"
                       "Vacia=\n"
                       "[s]\n"
                       "Tarde=junta\n"));
    // Quotes and ";" belong to the value; just the blanks at its two ends are dropped.
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("Ruta")),
              QStringLiteral("\"C:\\Talvex\\Mis datos\" ; no es comentario"));
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("CLAVE")),
              QStringLiteral("primera"));
    // A key that is present but empty yields the empty text; the default is for a key that is
    // absent, as "Falta" shows next.
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("Vacia"), QStringLiteral("def")),
              QString());
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("Falta"), QStringLiteral("def")),
              QStringLiteral("def"));
    // A section written twice reads as one.
    EXPECT_EQ(ini.readString(QStringLiteral("S"), QStringLiteral("Tarde")),
              QStringLiteral("junta"));
    EXPECT_EQ(ini.sections(), QStringList{QStringLiteral("S")});

    // The write has to reach the first of the two "clave" lines. Had it changed the second, the
    // file read again would still answer "primera".
    ini.writeString(QStringLiteral("S"), QStringLiteral("clave"), QStringLiteral("nueva"));
    ini.save();
    IniFile again(ini.fileName());
    EXPECT_EQ(again.readString(QStringLiteral("S"), QStringLiteral("Clave")),
              QStringLiteral("nueva"));
    // keys() names a duplicate once, and "Tarde" from the second "[s]" follows the keys of the
    // first.
    EXPECT_EQ(again.keys(QStringLiteral("S")),
              (QStringList{QStringLiteral("Ruta"), QStringLiteral("Clave"), QStringLiteral("Vacia"),
                           QStringLiteral("Tarde")}));
}

TEST_F(IniFileTest, SectionValuesKeepEveryEntryInFileOrder)
{
    IniFile ini(create("[Consulta]\n"
                       "; una nota\n"
                       "SQL=A.CAMPO\n"
                       "VALOR = =3 \n"
                       "sql=A.OTRO\n"
                       "\n"
                       "sin igual\n"
                       "ORDER=A.CAMPO DESC\n"
                       "[Otra]\n"
                       "X=1\n"
                       "[CONSULTA]\n"
                       "ORDER=A.OTRO\n"));
    // Unlike keys(), sectionValues() repeats duplicates, each with its own spelling. The first "="
    // splits a line and both sides are trimmed, so "VALOR = =3 " becomes "VALOR" and "=3", joined
    // as "VALOR==3". Comments, blanks and lines without "=" are left out.
    EXPECT_EQ(ini.sectionValues(QStringLiteral("consulta")),
              (QStringList{QStringLiteral("SQL=A.CAMPO"), QStringLiteral("VALOR==3"),
                           QStringLiteral("sql=A.OTRO"), QStringLiteral("ORDER=A.CAMPO DESC"),
                           QStringLiteral("ORDER=A.OTRO")}));
    EXPECT_EQ(ini.sectionValues(QStringLiteral("Falta")), QStringList());

    // Changes not yet saved are seen too.
    ini.writeString(QStringLiteral("Otra"), QStringLiteral("x"), QStringLiteral("2"));
    ini.writeString(QStringLiteral("Otra"), QStringLiteral("Y"), QStringLiteral("3"));
    EXPECT_EQ(ini.sectionValues(QStringLiteral("Otra")),
              (QStringList{QStringLiteral("X=2"), QStringLiteral("Y=3")}));
}

TEST_F(IniFileTest, ReadsUtf8AndFallsBackToLatin1)
{
    // In the first case the byte F1 is followed by "o", which is not valid UTF-8, so the text is
    // read as Latin-1. The literals are split before "a" because a hex escape would otherwise take
    // that letter as one more digit.
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"latin1.ini", QByteArray("[Empresa]\r\nA\xF1o=Compa\xF1\xED"
                                  "a\r\n")},
        {"utf8.ini", QByteArray("[Empresa]\nA\xC3\xB1o=Compa\xC3\xB1\xC3\xAD"
                                "a\n")},
        {"bom.ini", QByteArray("\xEF\xBB\xBF[Empresa]\nA\xC3\xB1o=Compa\xC3\xB1\xC3\xAD"
                               "a\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini(create(c.bytes, c.name));
        EXPECT_EQ(ini.sections(), QStringList{QStringLiteral("Empresa")});
        // The file holds "Año", so ignoring case has to work for "ñ" too, not just for a to z.
        EXPECT_EQ(ini.readString(QStringLiteral("empresa"), QStringLiteral("AÑO")),
                  QStringLiteral("Compañía"));
        ini.save();
        // All three inputs end as the same bytes: UTF-8, no byte order mark, "\n" line ends.
        EXPECT_EQ(contents(ini.fileName()), QByteArray("[Empresa]\nA\xC3\xB1o=Compa\xC3\xB1\xC3\xAD"
                                                       "a\n"));
    }
}

TEST_F(IniFileTest, NumbersAndFlagsFallBackToTheDefault)
{
    IniFile ini(create("[N]\na=42\nb=+5\nc=-7\nd=1.5\ne=12abc\nf=\ng=99999999999\nh=-\n"
                       "[B]\nuno=1\ncero=0\nsi=true\nblanco=\n"));
    // The whole value must be an integer that fits: "1.5", "12abc", an empty value and a lone "-"
    // give the default, and so does 99999999999, which is beyond a 32-bit int. A leading "+" is
    // accepted.
    const struct
    {
        const char* key;
        int expected;
    } numbers[] = {{"a", 42}, {"b", 5},  {"c", -7}, {"d", -1},    {"e", -1},
                   {"f", -1}, {"g", -1}, {"h", -1}, {"falta", -1}};
    for (const auto& n : numbers) {
        SCOPED_TRACE(n.key);
        EXPECT_EQ(ini.readInteger(QStringLiteral("N"), QString::fromUtf8(n.key), -1), n.expected);
    }
    // Trying both defaults tells a real fallback from a fixed answer: "1" and "0" ignore the
    // default, while "true", empty and absent values return it.
    for (const bool def : {false, true}) {
        SCOPED_TRACE(def);
        EXPECT_TRUE(ini.readBool(QStringLiteral("B"), QStringLiteral("uno"), def));
        EXPECT_FALSE(ini.readBool(QStringLiteral("B"), QStringLiteral("cero"), def));
        EXPECT_EQ(ini.readBool(QStringLiteral("B"), QStringLiteral("si"), def), def);
        EXPECT_EQ(ini.readBool(QStringLiteral("B"), QStringLiteral("blanco"), def), def);
        EXPECT_EQ(ini.readBool(QStringLiteral("B"), QStringLiteral("falta"), def), def);
    }
    ini.writeBool(QStringLiteral("B"), QStringLiteral("si"), true);
    ini.writeBool(QStringLiteral("B"), QStringLiteral("no"), false);
    EXPECT_EQ(ini.readString(QStringLiteral("B"), QStringLiteral("si")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(QStringLiteral("B"), QStringLiteral("no")), QStringLiteral("0"));
}

TEST_F(IniFileTest, DeletingTracksChangesUntilSaved)
{
    IniFile ini(create("Suelta=1\n[A]\nx=1\nX=2\ny=3\n[B]\nz=4\n"));
    EXPECT_FALSE(ini.isModified());
    ini.writeString(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("3"));
    EXPECT_FALSE(ini.isModified()) << "the same value again is no change";
    ini.deleteKey(QStringLiteral("A"), QStringLiteral("nada"));
    ini.eraseSection(QStringLiteral("Nada"));
    EXPECT_FALSE(ini.isModified());

    // Removes "x=1" and "X=2" together.
    ini.deleteKey(QStringLiteral("a"), QStringLiteral("X"));
    EXPECT_TRUE(ini.isModified());
    EXPECT_FALSE(ini.valueExists(QStringLiteral("A"), QStringLiteral("x")))
        << "a later duplicate must not take the deleted key's place";
    ini.eraseSection(QStringLiteral("b"));
    // Erases the keys before the first header, here "Suelta=1", so the saved file starts at "[A]".
    ini.eraseSection(QString());
    EXPECT_EQ(ini.sections(), QStringList{QStringLiteral("A")});
    ini.save();
    EXPECT_FALSE(ini.isModified());
    EXPECT_EQ(contents(ini.fileName()), QByteArray("[A]\ny=3\n"));
}

TEST_F(IniFileTest, SaveGivesTheAccessAskedFor)
{
    const struct
    {
        IniFile::Access access;
        unsigned mode;
    } cases[] = {{IniFile::Access::Private, 0600U}, {IniFile::Access::Shared, 0644U}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Start from a file whose mode is neither, so the save is what sets it.
        const QString fileName = create("[A]\nk=v\n", "mode.ini");
        // chmod sets the bits exactly, whereas the mode of a newly created file is cut by the
        // umask.
        ASSERT_EQ(::chmod(QFile::encodeName(fileName).constData(), 0666), 0);
        IniFile ini(fileName, c.access);
        // No value was changed, so the access must be applied even when the content is the same.
        ini.save();
        EXPECT_EQ(mode(fileName), c.mode);
        QFile::remove(fileName);
    }
}

TEST_F(IniFileTest, FailuresNameTheFile)
{
    const QString missingFolder = path("no/existe.ini");
    IniFile inMissingFolder(missingFolder);
    inMissingFolder.writeString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v"));
    try {
        inMissingFolder.save();
        ADD_FAILURE() << "saving into a missing folder must fail";
    } catch (const platform::Exception& e) {
        EXPECT_TRUE(e.message().contains(missingFolder)) << e.what();
    }
    EXPECT_FALSE(QDir(path("no")).exists()) << "the folder is not made on the caller's behalf";
    // A failed save keeps the changes pending, so the caller can still try again.
    EXPECT_TRUE(inMissingFolder.isModified());

    // A target that cannot be replaced stays as it was.
    const QString folderTarget = path("carpeta.ini");
    // Has to be built before the folder exists: once it does, the constructor throws, as the next
    // step shows.
    IniFile onFolder(folderTarget);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("carpeta.ini")));
    try {
        IniFile reading(folderTarget);
        ADD_FAILURE() << "a folder cannot be read as a file";
    } catch (const platform::Exception& e) {
        EXPECT_TRUE(e.message().contains(folderTarget)) << e.what();
    }
    onFolder.writeString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("v"));
    try {
        onFolder.save();
        ADD_FAILURE() << "a folder cannot be replaced by a file";
    } catch (const platform::Exception& e) {
        EXPECT_TRUE(e.message().contains(folderTarget)) << e.what();
    }
    EXPECT_TRUE(QFileInfo(folderTarget).isDir());
    // QDir::Files leaves out the folder "carpeta.ini" itself, so the expected list is empty.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList())
        << "no temporary file is left behind";
}

} // namespace
