/*
 * Checks the file, dataset lookup and political division routines of TDtmGnLibre. The file tests
 * work on a real temporary folder announced through TALVEX_ROOT, so names, locks and permissions
 * are those of the file system. Failures are compared as message text, which failure() extracts
 * from the exception. The DiviPol routine is tried first with a scripted server that records its
 * request, and then, like the local lookups, against a database filled by the fixture.
 */
#include "UGnLibre.h"
#include "clientdataset.h"
#include "dbfixture.h"
#include "exceptions.h"
#include "sqlappserver.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>

using general::TDtmGnLibre;
using platform::TDateTime;
using platform::Variant;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;
using platform::dataset::SDCOMConnection;
using testsupport::ScopedEnv;
namespace msg = general::msg;

namespace {

// The message of the failure an action raises; empty when it raises none.
QString failure(const std::function<void()>& action)
{
    // Only platform::Exception is turned into text. Any other exception leaves this helper and
    // fails the test.
    try {
        action();
    } catch (const platform::Exception& e) {
        return e.message();
    }
    // An exception with an empty message would look the same as no failure, so callers compare
    // with a message that has text.
    return {};
}

// Replaces the whole content, so each settings case starts from nothing but its own text. The file
// is closed on return and can be read at once. A failed ASSERT ends only this helper, and the
// calling test goes on.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(content);
}

QByteArray readFile(const QString& path)
{
    // The marker keeps a file that cannot be opened apart from one that is empty.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A suite folder of its own for each test, with a folder "tmp" in it.
class SuiteFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An invalid temporary folder must stop the test here, since every other path is built
        // from it.
        ASSERT_TRUE(scratch.isValid());
        ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("tmp")));
    }
    QString below(const QString& relative) const { return root + QLatin1Char('/') + relative; }

    // The order of these members matters, because they are initialized as declared: root needs
    // scratch, env needs root, and lib is created once the variable is set. Destruction runs the
    // other way round.
    QTemporaryDir scratch;
    // One level below the scratch folder, so a test can look beside the suite folder for files
    // that ended up outside it.
    QString root = scratch.path() + QStringLiteral("/talvex");
    ScopedEnv env{"TALVEX_ROOT", QFile::encodeName(root)};
    TDtmGnLibre lib;
};

// --- The shared settings file ---

using SettingsFile = SuiteFolder;

TEST_F(SettingsFile, ServerDateUsesThePatternOfTheFileReadAfreshEachTime)
{
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("version")));
    // The suite spells it "Version\Textos.ini"; an existing file in another letter case is it.
    const QString file = below(QStringLiteral("version/textos.ini"));
    const TDateTime day = TDateTime::encodeDate(2024, 3, 5);

    // There is no file yet. A missing file, an empty pattern and a missing section all give the
    // same message.
    EXPECT_EQ(failure([&] { lib.FechaServidor(day); }), msg::sinFormatoFechaServidor());
    writeFile(file, "[FormatoFechaServidor]\nFormato=\n");
    // The lower-case path comes back, so the lookup found the existing file and did not build the
    // name from the suite's spelling.
    EXPECT_EQ(TDtmGnLibre::archivoTextos(), file);
    EXPECT_EQ(failure([&] { lib.FechaServidor(day); }), msg::sinFormatoFechaServidor());
    writeFile(file, "[VERSION]\nMSSQL=90\n");
    EXPECT_EQ(failure([&] { lib.FechaServidor(day); }), msg::sinFormatoFechaServidor());

    // Section and key are found whatever their letter case.
    writeFile(file, "[formatofechaservidor]\nFORMATO=dd/mm/yyyy\n");
    EXPECT_EQ(lib.FechaServidor(day), QStringLiteral("05/03/2024"));
    // The same lib object picks up the new pattern, so nothing is kept between calls. In these
    // patterns mm is the month and nn the minutes.
    writeFile(file, "[FormatoFechaServidor]\nFormato=yyyy-mm-dd hh:nn:ss\n");
    EXPECT_EQ(lib.FechaServidor(TDateTime::compose(day, TDateTime::encodeTime(14, 7, 9, 0))),
              QStringLiteral("2024-03-05 14:07:09"));
}

TEST_F(SettingsFile, VersionIsTheKeyAsASmallIntegerElse65)
{
    EXPECT_EQ(lib.VersionMSSQL(), 65); // no file
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("Version")));
    // Blanks around the equals sign are accepted. Anything that is not a whole number falls back
    // to 65, as does 40000, which is above 32767, the largest signed 16-bit value.
    const struct
    {
        const char* content;
        int expected;
    } cases[] = {
        {"[VERSION]\nMSSQL=90\n", 90},    {"[version]\nmssql = 80\n", 80},
        {"[VERSION]\nMSSQL=A\n", 65},     {"[VERSION]\nMSSQL=9.0\n", 65},
        {"[VERSION]\nMSSQL=40000\n", 65}, {"[VERSION]\nOTRA=90\n", 65},
        {"[OTRA]\nMSSQL=90\n", 65},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        // Rewrites one file for all the cases, so a result of 65 cannot come from a value left by
        // the case before.
        writeFile(below(QStringLiteral("Version/Textos.ini")), c.content);
        EXPECT_EQ(lib.VersionMSSQL(), c.expected);
    }
}

// --- Numbered file names ---

using NumberedFiles = SuiteFolder;

TEST_F(NumberedFiles, CountedNameSplitsTheGivenPathAndCreatesTheFileAtOnce)
{
    // A drive letter is dropped, backslashes separate folders, and a leading Talvex folder is
    // taken as the suite folder itself. The number goes before the last dot: informe.final.csv
    // becomes informe.final_001.csv. In .oculto the only dot comes first, so the whole name counts
    // as the extension and the number stands before it.
    const struct
    {
        const char* given;
        const char* expected; // below the suite folder
    } cases[] = {
        {"C:\\tmp\\lista.txt", "tmp/lista_001.txt"},
        {"C:\\Talvex\\tmp\\datos", "tmp/datos_001"},
        {"tmp/informe.final.csv", "tmp/informe.final_001.csv"},
        {"/tmp/.oculto", "tmp/_001.oculto"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        const QString name = lib.GenerarSecuenciaArchivo(QString::fromUtf8(c.given), false);
        EXPECT_EQ(name, below(QString::fromUtf8(c.expected)));
        // The empty file reserves the number, so a later call that does not accept existing files
        // moves on to the next one. Mode 0600 lets only the owner read and write it.
        EXPECT_TRUE(QFileInfo(name).isFile());
        EXPECT_EQ(QFileInfo(name).size(), 0);
        EXPECT_EQ(testsupport::mode(name), 0600U);
    }
}

TEST_F(NumberedFiles, CountedNameReusesAClosedFileOnlyWhenAskedAndSkipsOnesInUse)
{
    const QString given = QStringLiteral("C:\\tmp\\lista.txt");
    const QString first = below(QStringLiteral("tmp/lista_001.txt"));
    const QString second = below(QStringLiteral("tmp/lista_002.txt"));
    writeFile(first, "contenido");

    // With true, an existing file that nobody holds is good enough, so no second file appears.
    EXPECT_EQ(lib.GenerarSecuenciaArchivo(given, true), first);
    EXPECT_EQ(readFile(first), "contenido"); // handed back as it was
    EXPECT_FALSE(QFileInfo::exists(second));
    // With false, 001 is skipped merely because it exists, and 002 is created.
    EXPECT_EQ(lib.GenerarSecuenciaArchivo(given, false), second);
    EXPECT_TRUE(QFileInfo::exists(second));

    // Held under an exclusive lock by another holder, the first is in use: the next free is
    // created, the second being there already.
    const int fd = ::open(QFile::encodeName(first).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // flock locks belong to the open file description, so this one conflicts with a separate open
    // even within the same process.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    // 001 is locked, so the search goes on to 002, which exists but is free and is therefore
    // reused.
    EXPECT_EQ(lib.GenerarSecuenciaArchivo(given, true), second);
    ASSERT_TRUE(QFile::remove(second));
    // A folder under the wanted name cannot be opened as a file, so that number is passed over
    // even when reuse is allowed.
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("tmp/lista_002.txt"))); // a folder: never free
    EXPECT_EQ(lib.GenerarSecuenciaArchivo(given, true), below(QStringLiteral("tmp/lista_003.txt")));
    ::close(fd);
}

TEST_F(NumberedFiles, CounterPassesThreeDigitsAndFailsWhenEveryNumberIsTaken)
{
    const QString folder = below(QStringLiteral("tmp/"));
    // Creates the files with plain system calls and closes each one at once, since tens of
    // thousands of open descriptors would exceed the usual limit. An ASSERT in here ends the
    // lambda, not the test.
    const auto take = [&](int from, int to) {
        for (int n = from; n <= to; ++n) {
            const QByteArray path = QFile::encodeName(
                folder + QStringLiteral("c_%1.log").arg(n, 3, 10, QLatin1Char('0')));
            const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            ASSERT_GE(fd, 0);
            ::close(fd);
        }
    };
    take(1, 999);
    // Three digits is a minimum width and not a limit, so 999 is followed by 1000 without padding.
    EXPECT_EQ(lib.GenerarSecuenciaArchivo(QStringLiteral("tmp/c.log"), false),
              folder + QStringLiteral("c_1000.log"));
    // Starts at 1001 because the call above has just created number 1000.
    take(1001, 32767);
    // 32767 is the last number tried. The message names the first and last candidates, so a reader
    // sees the whole range that was taken.
    EXPECT_EQ(failure([&] { lib.GenerarSecuenciaArchivo(QStringLiteral("tmp/c.log"), false); }),
              msg::nombresOcupados(folder + QStringLiteral("c_001.log"),
                                   folder + QStringLiteral("c_32767.log")));
    // The counter must stop at its top value and not wrap round to the lowest negative number.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("c_-32768.log")));
}

TEST_F(NumberedFiles, RandomNameIsOneOfAHundredAndFailsWhenAllAreTaken)
{
    const QString base = below(QStringLiteral("tmp/error"));
    QString chosen;
    // This overload takes the extension apart from the name, without its dot, and returns the
    // result through the last argument.
    lib.GenerarSecuenciaArchivo(QStringLiteral("C:\\tmp\\error"), QStringLiteral("txt"), chosen);
    // The numbers run from 000 to 099. The folder is escaped because a temporary path may hold
    // characters with a meaning in a pattern, and the whole name has to match, not just a part.
    const QRegularExpression form(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(base) + QStringLiteral("0[0-9][0-9]\\.txt")));
    EXPECT_TRUE(form.match(chosen).hasMatch()) << chosen.toStdString();
    EXPECT_EQ(testsupport::mode(chosen), 0600U);
    // The loop below makes a folder under nearly every name, and mkpath fails where a plain file
    // is in the way.
    ASSERT_TRUE(QFile::remove(chosen));

    // Ninety-nine names that cannot be opened for writing (folders) and one existing file: the
    // file is handed back untouched.
    for (int n = 0; n < 100; ++n) {
        const QString name = base + QStringLiteral("%1.txt").arg(n, 3, 10, QLatin1Char('0'));
        // Number 42 is left out by the first half of the condition, which keeps mkpath from
        // running for it.
        ASSERT_TRUE(n == 42 || QDir().mkpath(name));
    }
    const QString last = base + QStringLiteral("042.txt");
    writeFile(last, "previo");
    // Wherever the random choice begins, the search has to get to 042, the one name that can still
    // be opened.
    lib.GenerarSecuenciaArchivo(QStringLiteral("tmp/error"), QStringLiteral("txt"), chosen);
    EXPECT_EQ(chosen, last);
    EXPECT_EQ(readFile(last), "previo");

    ASSERT_TRUE(QFile::remove(last));
    ASSERT_TRUE(QDir().mkpath(last));
    // A known text put in beforehand shows that a failed call leaves the output argument as it
    // was.
    chosen = QStringLiteral("sin cambio");
    EXPECT_EQ(
        failure([&] {
            lib.GenerarSecuenciaArchivo(QStringLiteral("tmp/error"), QStringLiteral("txt"), chosen);
        }),
        msg::nombresOcupados(base + QStringLiteral("000.txt"), base + QStringLiteral("099.txt")));
    EXPECT_EQ(chosen, QStringLiteral("sin cambio"));
}

TEST_F(NumberedFiles, FileInUseMeansItCannotBeHadExclusively)
{
    const QString file = below(QStringLiteral("tmp/uso.dat"));
    // A file that does not exist counts as not in use, and asking raises no error.
    EXPECT_FALSE(lib.ArchivoenUso(QStringLiteral("C:\\tmp\\uso.dat"))); // does not exist
    writeFile(file, "x");
    EXPECT_FALSE(lib.ArchivoenUso(QStringLiteral("C:\\tmp\\uso.dat")));
    EXPECT_FALSE(lib.ArchivoenUso(file)); // a name these routines hand out reads as itself
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    // The upper-case name still finds uso.dat, whose lock is held through fd.
    EXPECT_TRUE(lib.ArchivoenUso(QStringLiteral("tmp/USO.DAT"))); // names ignore letter case
    ::close(fd);
    // Closing the descriptor released the lock, so the same file is free again.
    EXPECT_FALSE(lib.ArchivoenUso(file));
    EXPECT_TRUE(lib.ArchivoenUso(QStringLiteral("C:\\tmp"))); // a folder opens for neither
}

TEST_F(NumberedFiles, PathsStayInTheSuiteFolderAndFileSystemErrorsReachTheCaller)
{
    QString chosen;
    // Parent steps, a single dot as a folder, an empty name and a path that ends in a separator
    // are all refused by the three routines, and the message quotes the path exactly as it was
    // given.
    for (const char* bad :
         {"C:\\tmp\\..\\..\\etc\\lista.txt", "tmp/./x.txt", "../x", "", "C:\\tmp\\"}) {
        SCOPED_TRACE(bad);
        const QString given = QString::fromUtf8(bad);
        EXPECT_EQ(failure([&] { lib.GenerarSecuenciaArchivo(given, false); }),
                  msg::rutaInvalida(given));
        EXPECT_EQ(
            failure([&] { lib.GenerarSecuenciaArchivo(given, QStringLiteral("txt"), chosen); }),
            msg::rutaInvalida(given));
        EXPECT_EQ(failure([&] { lib.ArchivoenUso(given); }), msg::rutaInvalida(given));
    }
    // An extension cannot carry the name into another folder either.
    EXPECT_EQ(failure([&] {
                  lib.GenerarSecuenciaArchivo(QStringLiteral("tmp/e"), QStringLiteral("x/../../y"),
                                              chosen);
              }),
              msg::rutaInvalida(QStringLiteral("tmp/e.x/../../y")));
    // Lists plain files only, so the suite folder itself does not count. A file here would mean
    // that one of the refused names had been created after all.
    EXPECT_TRUE(QDir(scratch.path()).entryList(QDir::Files).isEmpty());

    // An absolute path of this machine outside the suite folder is read below it, where its
    // folder does not exist: the system's reason reaches the caller.
    const QString outside = scratch.path() + QStringLiteral("/fuera.txt");
    // The whole absolute path is appended to the suite folder, number included. The expected
    // reason is the system's own text for ENOENT, because the folders in between are missing.
    EXPECT_EQ(failure([&] { lib.GenerarSecuenciaArchivo(outside, false); }),
              msg::archivoNoAbierto(root + scratch.path() + QStringLiteral("/fuera_001.txt"),
                                    qt_error_string(ENOENT)));
    EXPECT_FALSE(QFileInfo::exists(scratch.path() + QStringLiteral("/fuera_001.txt")));
}

// --- Dataset and column lookups ---

TEST(DatasetLookups, SecondInstanceDatasetIsTakenFromTheApplicationsComponentOfThatName)
{
    TDtmGnLibre lib;
    QObject aplicacion;
    // The second instance's own object and the application's component of its name are
    // different objects here, so the result shows where it was looked up.
    QObject instancia;
    instancia.setObjectName(QStringLiteral("DtmProceso_1"));
    SClientDataSet propio(&instancia, QStringLiteral("QryDatos"));
    // Owned by aplicacion through the QObject parent, which deletes it and its children when the
    // test ends.
    auto* registrado = new QObject(&aplicacion);
    registrado->setObjectName(QStringLiteral("DtmProceso_1"));
    auto* encontrado = new SClientDataSet(registrado, QStringLiteral("QryDatos"));
    // Both datasets are called QryDatos, so only the pointer shows that the one below the
    // application's component was chosen and not the one passed in.
    EXPECT_EQ(lib.BuscarDataset(propio, aplicacion), encontrado);

    // A first instance (no "_" in its name) keeps its dataset.
    QObject primera;
    primera.setObjectName(QStringLiteral("DtmProceso"));
    SClientDataSet deLaPrimera(&primera, QStringLiteral("QryDatos"));
    // Nothing in aplicacion is called DtmProceso, yet the call succeeds: without the underscore
    // the dataset comes straight back.
    EXPECT_EQ(lib.BuscarDataset(deLaPrimera, aplicacion), &deLaPrimera);

    // The component found has nothing of that name: no dataset.
    SClientDataSet otro(&instancia, QStringLiteral("QryOtro"));
    // This case gives a null pointer where the failures below raise an error, so a caller has to
    // test the result.
    EXPECT_EQ(lib.BuscarDataset(otro, aplicacion), nullptr);

    // The component of that name is not a dataset.
    auto* impostor = new QObject(registrado);
    // A plain QObject with the wanted name, under the component where the search looks. Finding it
    // is an error and not the same as finding nothing.
    impostor->setObjectName(QStringLiteral("QryImpostor"));
    SClientDataSet conImpostor(&instancia, QStringLiteral("QryImpostor"));
    EXPECT_EQ(failure([&] { lib.BuscarDataset(conImpostor, aplicacion); }),
              msg::noEsDataset(QStringLiteral("QryImpostor")));

    // No owner to search.
    QObject huerfana;
    huerfana.setObjectName(QStringLiteral("FrmSuelta_2"));
    SClientDataSet deHuerfana(&huerfana, QStringLiteral("QryDatos"));
    // The name has an underscore but aplicacion has no such component, so the message names the
    // owner and not the dataset.
    EXPECT_EQ(failure([&] { lib.BuscarDataset(deHuerfana, aplicacion); }),
              msg::componenteNoEncontrado(QStringLiteral("FrmSuelta_2")));
    SClientDataSet sinDueno(nullptr, QStringLiteral("QrySola"));
    // Without an owner there is no name to look up, so here the message names the dataset.
    EXPECT_EQ(failure([&] { lib.BuscarDataset(sinDueno, aplicacion); }),
              msg::datasetSinPropietario(QStringLiteral("QrySola")));
}

TEST(DatasetLookups, ColumnIsTheFirstWithExactlyThatFieldName)
{
    const TDtmGnLibre lib;
    const QStringList columnas = {QStringLiteral("COD_EMPR"), QStringLiteral("NOM_EMPR"),
                                  QStringLiteral("nom_empr"), QStringLiteral("NOM_EMPR")};
    // Positions count from 0. NOM_EMPR stands at 1 and 3 and gives 1, while nom_empr is a
    // different name and gives 2.
    EXPECT_EQ(lib.NumeroColumna(columnas, QStringLiteral("COD_EMPR")), 0);
    EXPECT_EQ(lib.NumeroColumna(columnas, QStringLiteral("NOM_EMPR")), 1);
    EXPECT_EQ(lib.NumeroColumna(columnas, QStringLiteral("nom_empr")), 2);
    EXPECT_EQ(failure([&] { lib.NumeroColumna(columnas, QStringLiteral("Cod_Empr")); }),
              msg::columnaNoEncontrada(QStringLiteral("Cod_Empr")));
    // An empty list gives the same error as an unknown name, never a position such as -1.
    EXPECT_EQ(failure([&] { lib.NumeroColumna({}, QStringLiteral("COD_EMPR")); }),
              msg::columnaNoEncontrada(QStringLiteral("COD_EMPR")));
}

// --- Political division ---

// A server whose DiviPol answers what the test sets and keeps what it was sent.
class DiviPolServer : public platform::appserver::IAppServer
{
public:
    QString driverName() const override { return QStringLiteral("SQLITE"); }
    platform::appserver::ProviderData providerOpen(const QString&, const QString&,
                                                   const QList<platform::appserver::ParamValue>&,
                                                   bool) override
    {
        // The DiviPol tests need no provider, so a dataset that tried to open or apply through
        // this server would show up as an error.
        throw platform::Exception(QStringLiteral("sin proveedores"));
    }
    platform::appserver::NamedValues providerApply(const QString&,
                                                   const platform::appserver::RowChange&) override
    {
        throw platform::Exception(QStringLiteral("sin proveedores"));
    }
    int EjecutarSQL(const QList<Variant>&, Variant&, QString&) override { return 1; }
    TDateTime BuscarFechaServidor() override { return {}; }
    int DiviPol(const QList<Variant>& request, QList<Variant>& result, QString& error) override
    {
        // Keeps the request as it arrived, so a test can see what the client made of its codes
        // before sending them.
        sent = request;
        result = answer;
        error = reason;
        return code;
    }
    void Set_Appserver(const QString&, const QString&) override {}
    int ProgramLogin(const QList<Variant>&, QList<Variant>&, QString&) override { return 1; }
    void AsignaEmpresa(const QList<Variant>&) override {}
    void ActualizarSalidas(const QString&) override {}
    void beginTransaction() override {}
    void commitTransaction() override {}
    void rollbackTransaction() override {}
    bool inTransaction() const override { return false; }
    void savepoint(const QString&) override {}
    void releaseSavepoint(const QString&) override {}
    void rollbackToSavepoint(const QString&) override {}
    void lockUntilTransactionEnds(const QString&) override {}
    qint64 statementCount() const override { return 0; }
    qint64 lostAccessCount() const override { return 0; }
    QString lostAccessReason() const override { return {}; }
    void checkpoint() override {}
    bool tryLockResource(const QString&, qint32) override { return false; }
    void unlockResource(const QString&, qint32) override {}

    // Set and read directly by the tests: the last request received, then the names, the error
    // text and the code that the next call gives back.
    QList<Variant> sent;
    QList<Variant> answer;
    QString reason;
    // Zero means success. With any other value the client is expected to raise the error text and
    // to leave the names unused.
    int code = 0;
};

// A record being inserted, with the three name fields.
std::unique_ptr<SClientDataSet> lugar()
{
    auto ds = std::make_unique<SClientDataSet>(nullptr, QStringLiteral("CdsLugar"));
    // No connection is wanted: the field definitions and createDataSet below build an empty
    // dataset in memory.
    ds->setRemoteServer(nullptr);
    for (const char* name : {"NOM_PAIS", "NOM_DPTO", "NOM_MPIO"})
        ds->addFieldDef({QString::fromLatin1(name), FieldType::String, 30, {}, false});
    ds->createDataSet();
    // Leaves the record in insert state, since fields can be written only while a record is being
    // edited or inserted.
    ds->append();
    return ds;
}

QList<Variant> values(SClientDataSet& ds)
{
    // Reads the raw values in field order, so a field that was never written stays Null and can be
    // told from an empty text.
    QList<Variant> out;
    for (int i = 0; i < ds.fieldCount(); ++i)
        out << ds.field(i).value();
    return out;
}

TEST(DiviPolAnswers, NullCodesGoAsZeroAndNamesFillTheFieldsInOrder)
{
    const TDtmGnLibre lib;
    DiviPolServer server;
    SDCOMConnection dcom;
    dcom.setAppServer(&server);
    dcom.setConnected(true);
    const auto ds = lugar();
    const QStringList campos = {QStringLiteral("NOM_PAIS"), QStringLiteral("NOM_DPTO")};
    const Variant nulo = Variant::null();

    // Three names for two fields: the surplus X is ignored, and NOM_MPIO stays Null in the check
    // below.
    server.answer = {QStringLiteral("COLOMBIA"), QStringLiteral("BOGOTA"), QStringLiteral("X")};
    lib.DiviPol(dcom, *ds, {57, nulo, 11}, campos);
    EXPECT_EQ(server.sent, (QList<Variant>{57, 0, 11}));
    EXPECT_EQ(values(*ds),
              (QList<Variant>{QStringLiteral("COLOMBIA"), QStringLiteral("BOGOTA"), nulo}));
    // The routine fills the fields but does not post, so saving or dropping the record is left to
    // the caller.
    EXPECT_EQ(ds->state(), SClientDataSet::State::Insert);

    // A failure is the server's text as it came; a short answer is refused. Neither writes.
    ds->cancel();
    // Starts from a blank record, so the three Nulls checked further down prove that neither
    // failing call wrote anything.
    ds->append();
    server.code = 1;
    server.reason = QStringLiteral("DiviPol: código de país no válido");
    EXPECT_EQ(failure([&] { lib.DiviPol(dcom, *ds, {57}, campos); }), server.reason);
    // Back to success, so that the next failure comes from the number of names and not from the
    // code.
    server.code = 0;
    // One name for two fields. The message gives both figures, 1 received and 2 needed, and the
    // check comes before the first field is written.
    server.answer = {QStringLiteral("COLOMBIA")};
    EXPECT_EQ(failure([&] {
                  lib.DiviPol(dcom, *ds, {57, 11}, campos);
              }),
              msg::diviPolIncompleto(1, 2));
    EXPECT_EQ(values(*ds), (QList<Variant>{nulo, nulo, nulo}));

    // A field the dataset lacks fails there, after the fields before it.
    server.answer = {QStringLiteral("COLOMBIA"), QStringLiteral("BOGOTA")};
    EXPECT_EQ(failure([&] {
                  lib.DiviPol(dcom, *ds, {57, 11},
                              {QStringLiteral("NOM_PAIS"), QStringLiteral("NOM_LOCA")});
              }),
              platform::dataset::msg::fieldNotFound(QStringLiteral("NOM_LOCA")));
    // Fields are written one by one and not undone, so after this failure the record holds a part
    // of the answer until the caller cancels it.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NOM_PAIS")).asString(), QStringLiteral("COLOMBIA"));
}

// Names as the lookups give them; nullptr stands for "NO EXISTE".
QStringList texts(const std::array<const char*, 4>& names)
{
    QStringList out;
    // An empty text stays empty and marks a locality that was not asked for, which differs from
    // one that was asked for and not found.
    for (const char* n : names)
        out << (n == nullptr ? msg::noExiste() : QString::fromUtf8(n));
    return out;
}

// Two countries with their divisions, and rows of code 0 that the lookups' filters leave out.
class PoliticalDivision : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // The inserts below need a working connection, so a skipped or failed base SetUp ends here
        // too.
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const auto& [code, name] :
             {std::pair{0, "NINGUNO"}, std::pair{57, "COLOMBIA"}, std::pair{58, "VENEZUELA"}})
            exec({QStringLiteral("insert into gn_paise (cod_pais, nom_pais) values (:c, :n)"), code,
                  QString::fromLatin1(name)});
        // One table holds all the levels below the country, and zeros mark where a row stops: 57,
        // 11, 0, 0 is a department, 57, 11, 1, 0 a municipality and 57, 11, 1, 5 a locality. The
        // name is in nom_mpio at every level.
        const struct
        {
            int pais, dpto, mpio, loca;
            const char* nombre;
        } rows[] = {
            {57, 0, 0, 0, "SIN DEPARTAMENTO"}, {57, 11, 0, 0, "BOGOTA D.C."},
            {57, 11, 1, 0, "BOGOTA"},          {57, 11, 1, 5, "USAQUEN"},
            {58, 5, 0, 0, "MIRANDA"},
        };
        for (const auto& r : rows)
            exec({QStringLiteral("insert into gn_divip (cod_pais, cod_dpto, cod_mpio, cod_loca, "
                                 "nom_mpio) values (:p, :d, :m, :l, :n)"),
                  r.pais, r.dpto, r.mpio, r.loca, QString::fromLatin1(r.nombre)});
    }

    QStringList names(SDCOMConnection& through, const Variant& pais, const Variant& dpto,
                      const Variant& mpio, const Variant& loca)
    {
        // Created with four elements, because LocalQuerys writes its results through references to
        // them.
        QStringList out(4);
        lib.LocalQuerys(through, pais, dpto, mpio, loca, out[0], out[1], out[2], out[3]);
        return out;
    }

    // A new object for each test, which matters because the lookups keep the rows they have read.
    TDtmGnLibre lib;
};

TEST_P(PoliticalDivision, LocalLookupsNameEachLevelOrSayItDoesNotExist)
{
    const Variant nulo = Variant::null();
    constexpr const char* no = nullptr; // "NO EXISTE"
    // Each level is searched with the codes above it, so department 5 is not found under country
    // 57 though it exists under 58. A locality of Null or 0 gives an empty text, while 9, which
    // has no row, gives "NO EXISTE". A Null country leaves all four levels without a match, even
    // with valid codes below it.
    const struct
    {
        Variant pais, dpto, mpio, loca;
        std::array<const char*, 4> expected;
    } cases[] = {
        {57, 11, 1, nulo, {"COLOMBIA", "BOGOTA D.C.", "BOGOTA", ""}},
        {57, 11, 1, 0, {"COLOMBIA", "BOGOTA D.C.", "BOGOTA", ""}},
        {57, 11, 1, 5, {"COLOMBIA", "BOGOTA D.C.", "BOGOTA", "USAQUEN"}},
        {57, 11, 1, 9, {"COLOMBIA", "BOGOTA D.C.", "BOGOTA", no}},
        {57, 5, 1, nulo, {"COLOMBIA", no, no, ""}}, // department 5 is Venezuela's
        {58, 5, 0, 0, {"VENEZUELA", "MIRANDA", no, ""}},
        {0, 0, 0, nulo, {no, no, no, ""}}, // code 0 rows are filtered out
        {57, 0, 0, nulo, {"COLOMBIA", no, no, ""}},
        {nulo, 11, 1, 5, {no, no, no, no}},
    };
    for (const auto& c : cases) {
        const QStringList expected = texts(c.expected);
        // Names the case by its expected texts, since the table rows have no label of their own.
        SCOPED_TRACE(expected.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(names(*dcom, c.pais, c.dpto, c.mpio, c.loca), expected);
    }
    // The lookup datasets took the connection passed to the call and not a default one.
    EXPECT_EQ(lib.QryPais->remoteServer(), dcom.get());
    EXPECT_EQ(lib.QryLoca->providerName(), QStringLiteral("DtsPTemporal"));
    EXPECT_EQ(lib.QryPais->fieldByName(QStringLiteral("nom_pais")).displayLabel(),
              QStringLiteral("Nombre Pais"));

    // Later calls read the rows of the first, whatever connection they name.
    exec({QStringLiteral("update gn_paise set nom_pais = 'OTRO' where cod_pais = 57")});
    // Has no server behind it, so a new read could not succeed. COLOMBIA instead of OTRO confirms
    // that the rows come from memory.
    SDCOMConnection sinServidor;
    EXPECT_EQ(names(sinServidor, 57, 11, 1, 5),
              texts({"COLOMBIA", "BOGOTA D.C.", "BOGOTA", "USAQUEN"}));
}

TEST_P(PoliticalDivision, DiviPolWritesTheServersNames)
{
    const auto ds = lugar();
    // The same routine as in the scripted tests, now answered by the server under test: three
    // codes give the country, department and municipality names.
    lib.DiviPol(
        *dcom, *ds, {57, 11, 1},
        {QStringLiteral("NOM_PAIS"), QStringLiteral("NOM_DPTO"), QStringLiteral("NOM_MPIO")});
    EXPECT_EQ(values(*ds),
              (QList<Variant>{QStringLiteral("COLOMBIA"), QStringLiteral("BOGOTA D.C."),
                              QStringLiteral("BOGOTA")}));
    // Overwrites the names in the same record, which is still being inserted. The Null department
    // is sent as 0, no department matches it, and the field receives the "NO EXISTE" text instead
    // of an error.
    lib.DiviPol(*dcom, *ds, {58, Variant::null()},
                {QStringLiteral("NOM_PAIS"), QStringLiteral("NOM_DPTO")});
    EXPECT_EQ(ds->fieldByName(QStringLiteral("NOM_DPTO")).asString(), msg::noExiste());
}

// Only the tests of this fixture depend on the database engine. The file, lookup and scripted
// server tests above are plain TESTs or TEST_Fs and run once.
ZN_INSTANTIATE_ENGINES(PoliticalDivision);

} // namespace
