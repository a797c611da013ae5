/*
 * Exports small datasets to a SQLite file and reads the result back through a separate read-only
 * connection. The tests set the fields, the dataset and the file name, call Exportar, then look at
 * the database and at the folder around it. They cover how values are stored, how an old file is
 * replaced, what a refusal leaves behind and which targets are refused. Test files live in
 * temporary folders that are deleted with their QTemporaryDir.
 */
#include "accessexport.h"
#include "exceptions.h"
#include "officefixture.h"
#include "officemessages.h"
#include "serverconfig.h"
#include "suitepaths.h"
#include "testsupport.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace officetest;
using platform::TDateTime;
using platform::office::TZAccessExport;
namespace msg = platform::office::msg;

namespace {

// Reads a database file as any SQLite reader would, on a connection of its own.
class Reader
{
public:
    // Qt keeps connections in a registry by name, and adding a name twice replaces the first,
    // hence the unique one. Opened read-only, SQLite does not create a missing file, so an export
    // that wrote nothing fails here instead of looking like an empty database.
    explicit Reader(const QString& file) : m_name(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        EXPECT_TRUE(db.open()) << file.toStdString();
    }
    // removeDatabase needs every handle and query on the connection to be gone. The constructor's
    // handle and the query in rows are locals, so none is left by now.
    ~Reader() { QSqlDatabase::removeDatabase(m_name); }
    // A copy would share the connection name, and the first of the two destroyed would remove it
    // under the other.
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Every row of a statement, each as its values.
    QList<QVariantList> rows(const QString& statement) const
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        // A failed statement is reported but does not stop the test, as a fatal assertion cannot
        // be used in a function that returns a value. The loop then finds no row and the result is
        // empty.
        EXPECT_TRUE(q.exec(statement)) << statement.toStdString();
        QList<QVariantList> out;
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i);
            out << row;
        }
        return out;
    }

private:
    QString m_name;
};

class AccessExportTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QTemporaryDir dir;
    // Built from dir, so it must stay declared after it.
    QString file = dir.filePath(QStringLiteral("empleados.sqlite"));
};

} // namespace

TEST_F(AccessExportTest, WritesOneTableDatosWithTypedColumnsAndEveryRecord)
{
    const TDateTime timed =
        TDateTime::encodeDate(2026, 3, 15) + TDateTime::encodeTime(8, 30, 5, 0).value();
    // The quote in a column name and the SQL inside a text check that names are escaped and values
    // are stored as data. The blob holds a zero byte, so its length of 6 is given explicitly. The
    // second record has nulls in all but CODIGO and ACTIVO, and OTRO is not among the exported
    // fields.
    const auto ds =
        makeDataset({field(QStringLiteral("CODIGO"), FieldType::Integer),
                     field(QStringLiteral("a\"b"), FieldType::String),
                     field(QStringLiteral("SUELDO"), FieldType::Float),
                     field(QStringLiteral("INGRESO"), FieldType::DateTime),
                     field(QStringLiteral("ACTIVO"), FieldType::Boolean),
                     field(QStringLiteral("NOTA"), FieldType::Memo),
                     field(QStringLiteral("FOTO"), FieldType::Blob),
                     field(QStringLiteral("OTRO"), FieldType::String)},
                    {{7, QStringLiteral("Pérez; DROP TABLE Datos"), 1234.5, timed, true,
                      QStringLiteral("una"), QByteArray("\x89PNG\0x", 6), QStringLiteral("no va")},
                     {8, Variant::null(), Variant::null(), Variant::null(), false, Variant::null(),
                      Variant::null(), Variant::null()}});
    // Parked on the last record, the dataset shows whether the export starts from the first one by
    // itself and, at the end of the test, whether it returns the cursor.
    ds->setRecNo(2);

    TZAccessExport access;
    access.setFields({QStringLiteral("a\"b"), QStringLiteral("CODIGO"), QStringLiteral("SUELDO"),
                      QStringLiteral("INGRESO"), QStringLiteral("ACTIVO"), QStringLiteral("NOTA"),
                      QStringLiteral("FOTO")});
    access.setDataset(ds.get());
    access.setFileName(file);
    access.Exportar();

    // The folder holds the database alone: no temporary file, no log beside it.
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("empleados.sqlite")});
    const Reader db(file);
    // sqlite_master lists indexes, views and triggers as well, so a single row rules those out
    // too.
    EXPECT_EQ(db.rows(QStringLiteral("SELECT type, name FROM sqlite_master")),
              (QList<QVariantList>{{QStringLiteral("table"), QStringLiteral("Datos")}}));
    // WAL mode is recorded in the database file and would make later readers need side files;
    // delete mode leaves the file complete by itself.
    EXPECT_EQ(db.rows(QStringLiteral("PRAGMA journal_mode")),
              (QList<QVariantList>{{QStringLiteral("delete")}}));
    // The columns follow the order given to setFields, not the dataset's. SQLite has no storage
    // class for dates or booleans, so these are declared TEXT and INTEGER.
    const QList<QVariantList> expectedColumns = {
        {QStringLiteral("a\"b"), QStringLiteral("TEXT")},
        {QStringLiteral("CODIGO"), QStringLiteral("INTEGER")},
        {QStringLiteral("SUELDO"), QStringLiteral("REAL")},
        {QStringLiteral("INGRESO"), QStringLiteral("TEXT")},
        {QStringLiteral("ACTIVO"), QStringLiteral("INTEGER")},
        {QStringLiteral("NOTA"), QStringLiteral("TEXT")},
        {QStringLiteral("FOTO"), QStringLiteral("BLOB")}};
    EXPECT_EQ(db.rows(QStringLiteral("SELECT name, type FROM pragma_table_info('Datos')")),
              expectedColumns);
    // What each value is stored as, and the value.
    const QList<QVariantList> expectedRows = {
        {QStringLiteral("text"), QStringLiteral("Pérez; DROP TABLE Datos"),
         QStringLiteral("integer"), 7, QStringLiteral("real"), 1234.5,
         QStringLiteral("2026-03-15 08:30:05.000"), 1, QStringLiteral("una"),
         QByteArray("\x89PNG\0x", 6)},
        {QStringLiteral("null"), QVariant(), QStringLiteral("integer"), 8, QStringLiteral("null"),
         QVariant(), QVariant(), 0, QVariant(), QVariant()}};
    // Inside a quoted SQL name a quote is doubled. typeof gives the storage class of the value
    // itself, which in SQLite can differ from the column's declared type, and rowid order is the
    // order of insertion.
    const QList<QVariantList> rows = db.rows(QStringLiteral(
        "SELECT typeof(\"a\"\"b\"), \"a\"\"b\", typeof(CODIGO), CODIGO, typeof(SUELDO), SUELDO, "
        "INGRESO, ACTIVO, NOTA, FOTO FROM Datos ORDER BY rowid"));
    ASSERT_EQ(rows.size(), expectedRows.size());
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (qsizetype c = 0; c < expectedRows[r].size(); ++c) {
            // Nulls are compared apart, because a null turned into a string would equal an empty
            // text.
            EXPECT_EQ(rows[r][c].isNull(), expectedRows[r][c].isNull()) << r << ',' << c;
            if (!expectedRows[r][c].isNull()) {
                // Comparing as strings evens out integer widths and booleans, as in 1 against
                // true.
                EXPECT_EQ(rows[r][c].toString(), expectedRows[r][c].toString()) << r << ',' << c;
            }
        }
    // The bytes are compared again as they are, since 0x89 alone is not valid UTF-8 and is lost in
    // the string comparison above.
    EXPECT_EQ(rows[0][9].toByteArray(), QByteArray("\x89PNG\0x", 6));
    EXPECT_EQ(ds->recNo(), 2);
}

TEST_F(AccessExportTest, AnExistingFileIsReplacedWholeAndNeverWrittenInto)
{
    writeBytes(file, "la base de ayer");
    // A second name of the old file shows whether its content was touched.
    const QString other = dir.filePath(QStringLiteral("copia"));
    // Both names now lead to the same inode. Replacing the directory entry leaves the old bytes
    // under the second name, while writing in place would change them there too.
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
    const auto ds = makeDataset({field(QStringLiteral("N"), FieldType::Integer)}, {{1}, {2}});
    TZAccessExport access;
    access.setFields({QStringLiteral("N")});
    access.setDataset(ds.get());
    access.setFileName(file);
    access.Exportar();

    EXPECT_EQ(bytesOf(other), "la base de ayer");
    const Reader db(file);
    EXPECT_EQ(db.rows(QStringLiteral("SELECT N FROM Datos")), (QList<QVariantList>{{1}, {2}}));
}

TEST_F(AccessExportTest, RefusalsAndFailuresLeaveNothingBehind)
{
    const auto ds = makeDataset({field(QStringLiteral("NOMBRE"), FieldType::String),
                                 field(QStringLiteral("VUELTA"), FieldType::Integer)},
                                {{QStringLiteral("Ana"), 1}, {QStringLiteral("Luis"), 2}});
    const auto failing = failingDataset();

    struct Case
    {
        const char* what;
        SClientDataSet* dataset;
        QStringList fields;
        QString message;
    };
    // Refusals by the export itself carry the databaseFailed wrapping; errors raised by the
    // dataset, such as an unknown field or the failing record, must come through with their own
    // text.
    const Case cases[] = {
        {"no dataset", nullptr, {QStringLiteral("NOMBRE")}, msg::databaseFailed(msg::noDataset())},
        {"no field", ds.get(), {}, msg::databaseFailed(msg::noFields())},
        {"unknown field",
         ds.get(),
         {QStringLiteral("EDAD")},
         platform::dataset::msg::fieldNotFound(QStringLiteral("EDAD"))},
        // the engine's column names ignore letter case
        {"the same name twice",
         ds.get(),
         {QStringLiteral("NOMBRE"), QStringLiteral("nombre")},
         msg::databaseFailed(msg::repeatedColumn(QStringLiteral("NOMBRE")))},
        {"failure half way",
         failing.get(),
         {QStringLiteral("N"), QStringLiteral("CALC")},
         QStringLiteral("sin nivel")},
    };
    for (const Case& c : cases) {
        TZAccessExport access;
        access.setFields(c.fields);
        access.setDataset(c.dataset);
        access.setFileName(file);
        try {
            access.Exportar();
            ADD_FAILURE() << c.what << ": exported";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), c.message) << c.what;
        }
        // No case creates the target beforehand, so an empty folder means that neither a partial
        // database nor a temporary file remained.
        EXPECT_TRUE(entriesOf(dir.path()).isEmpty()) << c.what;
    }
}

TEST_F(AccessExportTest, TheSuiteDatabaseAndTheFormsConnectionAreNeverTargets)
{
    // The suite folder of this test alone, whatever the environment says.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // Must be in place before the suite path is asked for. The assertion on the path then stops
    // the test before it could write over a database outside its own folder.
    const testsupport::ScopedEnv env{"TALVEX_ROOT", QFile::encodeName(root.path())};
    const QString suite = platform::appserver::embeddedDatabaseFile();
    ASSERT_TRUE(suite.startsWith(root.path()));
    ASSERT_TRUE(platform::suitepaths::makePrivatePath(QFileInfo(suite).absolutePath()));
    // The length is explicit because the 16-byte SQLite header ends in a zero byte; the 20 bytes
    // of text after it make 36.
    const QByteArray suiteBytes("SQLite format 3\0 la base de la suite", 36);
    writeBytes(suite, suiteBytes);
    const QString connection = dir.filePath(QStringLiteral("nomina.db"));
    writeBytes(connection, "la base de la conexión");
    const QString folder = QFileInfo(suite).absolutePath();

    // Other names that reach them.
    const QString fileLink = dir.filePath(QStringLiteral("enlace.sqlite"));
    ASSERT_EQ(
        ::symlink(QFile::encodeName(suite).constData(), QFile::encodeName(fileLink).constData()),
        0);
    // A link in the folder part: the last component of such a target is an ordinary name, so
    // looking for a link there alone would miss it.
    const QString folderLink = dir.filePath(QStringLiteral("datos"));
    ASSERT_EQ(
        ::symlink(QFile::encodeName(folder).constData(), QFile::encodeName(folderLink).constData()),
        0);
    // A hard link has nothing to resolve: its path is unrelated to the suite's, and just the
    // identity of the file gives it away.
    const QString hardLink = dir.filePath(QStringLiteral("duro.sqlite"));
    ASSERT_EQ(::link(QFile::encodeName(suite).constData(), QFile::encodeName(hardLink).constData()),
              0);

    // SQLite keeps its log, shared memory and rollback journal under these suffixes, so they are
    // refused even while no such file exists. Names differing in letter case are refused as well,
    // although a case-sensitive file system would treat them as other files.
    const QString targets[] = {
        suite,
        suite + QStringLiteral("-wal"),
        suite + QStringLiteral("-shm"),
        suite + QStringLiteral("-journal"),
        folder + QStringLiteral("/ZNMVAMUR.DB"),
        fileLink,
        folderLink + QStringLiteral("/znmvamur.db"),
        folderLink + QStringLiteral("/znmvamur.db-wal"),
        hardLink,
        connection,
        connection + QStringLiteral("-journal"),
        dir.filePath(QStringLiteral("NOMINA.db")),
    };
    const auto ds = makeDataset({field(QStringLiteral("N"), FieldType::Integer)}, {{1}});
    // The listing shows whether a refused export left a temporary or side file next to the suite
    // database.
    const QStringList before = entriesOf(folder);
    for (const QString& target : targets) {
        TZAccessExport access;
        access.setFields({QStringLiteral("N")});
        access.setDataset(ds.get());
        access.setConnectionFile(connection);
        access.setFileName(target);
        try {
            access.Exportar();
            ADD_FAILURE() << target.toStdString() << ": exported";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), msg::databaseFailed(msg::guardedTarget(target)))
                << target.toStdString();
        }
        EXPECT_EQ(bytesOf(suite), suiteBytes) << target.toStdString();
        EXPECT_EQ(bytesOf(connection), "la base de la conexión") << target.toStdString();
        EXPECT_EQ(entriesOf(folder), before) << target.toStdString();
    }
    // Replacing the link with a new file would have left the suite's bytes intact, so the link is
    // checked by itself.
    EXPECT_TRUE(QFileInfo(fileLink).isSymLink());

    // A file of its own in the same folder is written.
    TZAccessExport access;
    access.setFields({QStringLiteral("N")});
    access.setDataset(ds.get());
    access.setConnectionFile(connection);
    access.setFileName(folder + QStringLiteral("/exportado.sqlite"));
    access.Exportar();
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/exportado.sqlite")));
}
