/*
 * Checks the error log of TDtmGnLibre against a scratch database. A typical test starts the log
 * with InicLog, which writes each line straight to GN_DLOGE, or with InicLogCache, which gathers
 * lines in QryInsGnDlogeCache until they are sent; it then writes through GrabarLog or GrabarLogQ2
 * and reads the table back with filas() and contar(). The start has to come first, because it
 * fixes the program, company, session, user and thread that later rows carry. The deletes take
 * another route, through the application server in dcom. Tests that rename a table or add an index
 * to force a failure undo it before they go on.
 */
#include "UGnLibre.h"
#include "clientdataset.h"
#include "dbfixture.h"
#include "exceptions.h"
#include "sqlappserver.h"
#include "sqlquery.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <functional>

using general::TDtmGnLibre;
using platform::TDateTime;
using platform::Variant;
using platform::dataset::SDatabase;
using platform::dataset::SQuery;

namespace {

// Stands between two lines kept in one row and adds two characters to its text.
const QString CrLf = QStringLiteral("\r\n");

using testsupport::LogCapture;

// One GN_DLOGE row. The braces in filas() fill the members by position, so their order has to stay
// that of its select list: COD_USUA, COD_PROG, RMT_LOGP, RMT_THRD, TXT_ERRO.
struct Fila
{
    QString usuario;
    QString programa;
    std::int64_t sesion;
    std::int64_t hilo;
    QString texto;
};

// The scratch database with two programs in the program master (one spelled in lower case), the
// module's log connection on it, and the application server beside it for the deletes.
class ServerLog : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        exec({QStringLiteral("insert into GN_PROGR (COD_PROG) values ('ZNMVAMUR')")});
        exec({QStringLiteral("insert into GN_PROGR (COD_PROG) values ('gnrepo')")});
        base.setSettings(settings());
        base.open();
        lib = std::make_unique<TDtmGnLibre>();
    }
    void TearDown() override
    {
        // The module goes while base is still open, since freeing it stores the lines left in its
        // cache through that connection.
        lib.reset();
        base.close();
        ServerTest::TearDown();
    }

    // Starts lib under a fixed identity (company 3, session 7, user ADMIN), so that only the
    // thread and the mode vary. In direct mode a new hilo is how a test gets a fresh row: a line
    // under an identity that already has a row is appended to it.
    void iniciar(std::int32_t hilo = 0, bool cache = false)
    {
        if (cache)
            lib->InicLogCache(QStringLiteral("ZNMVAMUR"), 3, 7, &base, QStringLiteral("ADMIN"),
                              fecha, {}, hilo);
        else
            lib->InicLog(QStringLiteral("ZNMVAMUR"), 3, 7, &base, QStringLiteral("ADMIN"), fecha,
                         {}, hilo);
    }

    // Ordered by RMT_ERRO because the tests take at(0) as the first row written and last() as the
    // newest.
    QList<Fila> filas()
    {
        SQuery q(nullptr, QStringLiteral("QryFilas"));
        q.setDatabase(&base);
        q.setCommandText(QStringLiteral("select COD_USUA, COD_PROG, RMT_LOGP, RMT_THRD, TXT_ERRO "
                                        "from GN_DLOGE order by RMT_ERRO"));
        q.open();
        QList<Fila> out;
        for (; !q.eof(); q.next())
            out.append({q.field(0).asString(), q.field(1).asString(), q.field(2).asInteger(),
                        q.field(3).asInteger(), q.field(4).asString()});
        return out;
    }

    // The argument is pasted in after "from", so a condition may follow the table name, as in
    // "GN_DLOGE where COD_EMPR = 3".
    std::int64_t contar(const QString& tabla)
    {
        SQuery q(nullptr, QStringLiteral("QryContar"));
        q.setDatabase(&base);
        q.setCommandText(QStringLiteral("select count(*) from %1").arg(tabla));
        q.open();
        return q.field(0).asInteger();
    }

    // Schema statements are not prepared: they go on the log's connection as plain texts.
    void renombrar(const QString& de, const QString& a)
    {
        base.connection().exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(de, a));
    }

    const TDateTime fecha = TDateTime::encodeDate(2026, 12, 1);
    // Declared before lib: members are destroyed in reverse order, so the module never outlives
    // the connection it was started on.
    SDatabase base{nullptr, QStringLiteral("DBLog")};
    std::unique_ptr<TDtmGnLibre> lib;
};

} // namespace

TEST_P(ServerLog, DirectModeKeepsOneRowPerThreadWhoseTextGrowsWithCrLf)
{
    iniciar();
    EXPECT_FALSE(lib->gBoIndErro);
    lib->GrabarLog(7, QStringLiteral("uno"));
    ASSERT_EQ(filas().size(), 1);
    EXPECT_EQ(filas().at(0).texto, QStringLiteral("<b>7</b>  uno"));
    EXPECT_TRUE(lib->gBoIndErro);

    // This writer takes no code, so the line has no bold prefix. The leading [ODBC] tag goes,
    // while the blank after "dos" stays.
    lib->GrabarLogQ2(QStringLiteral("[ODBC]dos "));
    ASSERT_EQ(filas().size(), 1);
    EXPECT_EQ(filas().at(0).texto, QStringLiteral("<b>7</b>  uno") + CrLf + QStringLiteral("dos "));

    // Another thread is another identity even with the same session, user and program, so the next
    // line opens a second row. The single CRLF counted in the first row at the end shows that it
    // did not grow.
    iniciar(1);
    lib->GrabarLog(QStringLiteral("A1"), QStringLiteral("tres"));
    const QList<Fila> f = filas();
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f.at(1).hilo, 1);
    EXPECT_EQ(f.at(1).sesion, 7);
    EXPECT_EQ(f.at(1).usuario, QStringLiteral("ADMIN"));
    EXPECT_EQ(f.at(1).texto, QStringLiteral("<b>A1</b>  tres"));
    EXPECT_EQ(f.at(0).texto.count(CrLf), 1);
}

TEST_P(ServerLog, ALongLineIsCutOnlyWhenGrabarLogStartsARow)
{
    const QString largo(1500, QLatin1Char('x'));
    // The prefix is 10 characters, so the whole line has 1510. GrabarLog starts its row with the
    // first 1024 of them (the prefix and 1014 x's), but appends the second line whole: 1024 + 2 +
    // 1510 = 2536 characters. GrabarLogQ2 cuts neither line: 1500 + 2 + 1500 = 3002.
    const QString linea = QStringLiteral("<b>1</b>  ") + largo;
    struct Caso
    {
        const char* nombre;
        std::function<void(TDtmGnLibre&)> escribir;
        QString primera; // the text of the new row
        QString siguiente;
    };
    const Caso casos[] = {
        {"GrabarLog", [&](TDtmGnLibre& l) { l.GrabarLog(1, largo); }, linea.left(1024), linea},
        {"GrabarLogQ2", [&](TDtmGnLibre& l) { l.GrabarLogQ2(largo); }, largo, largo},
    };
    std::int32_t hilo = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case gets a thread of its own, 1 and then 2; on a shared thread the second writer
        // would append to the first one's row and its new-row text could not be seen.
        iniciar(++hilo);
        c.escribir(*lib);
        ASSERT_EQ(filas().last().texto, c.primera);
        c.escribir(*lib);
        EXPECT_EQ(filas().last().texto, c.primera + CrLf + c.siguiente);
    }
}

TEST_P(ServerLog, CodesMatchTrimmedAndInUpperCaseButAreStoredAsTheyAre)
{
    // A row that is already there under ADMIN and GNREPO, while the master holds gnrepo and the
    // start below passes "admin" with blanks. The line can only join this row if the codes are
    // compared trimmed and without regard to case.
    exec({QStringLiteral("insert into GN_DLOGE (ACT_USUA, ACT_HORA, ACT_ESTA, COD_EMPR, RMT_LOGP, "
                         "COD_USUA, COD_PROG, FEC_PROC, RMT_THRD, TXT_ERRO) values ('ADMIN', :f, "
                         "'A', 3, 7, 'ADMIN', 'GNREPO', :f, 0, 'previo')"),
          fecha});
    lib->InicLog(QStringLiteral("GNREPO  "), 3, 7, &base, QStringLiteral("admin  "), fecha, {}, 0);
    EXPECT_EQ(lib->gStCodProg, QStringLiteral("gnrepo")); // as the program master spells it
    lib->GrabarLog(1, QStringLiteral("uno"));
    QList<Fila> f = filas();
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f.at(0).texto, QStringLiteral("previo") + CrLf + QStringLiteral("<b>1</b>  uno"));

    // Thread 1 forces a new row, which shows what is stored rather than what is matched: the user
    // code from the first start, blanks included, although this start names OTRO.
    lib->InicLog(QStringLiteral("gnrepo"), 3, 7, &base, QStringLiteral("OTRO"), fecha, {}, 1);
    lib->GrabarLog(2, QStringLiteral("dos"));
    f = filas();
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f.at(1).usuario, QStringLiteral("admin  ")); // the first user code is kept
    EXPECT_EQ(f.at(1).programa, QStringLiteral("gnrepo"));
}

TEST_P(ServerLog, TheCacheSendsItsLinesWhenTheFiftiethArrives)
{
    iniciar(0, true);
    for (int i = 1; i <= 49; ++i)
        lib->GrabarLog(i, QStringLiteral("línea"));
    // 49 lines are one short of the limit, so they are all in the cache and the table is still
    // empty.
    EXPECT_EQ(contar(QStringLiteral("GN_DLOGE")), 0);
    EXPECT_EQ(lib->QryInsGnDlogeCache->recordCount(), 49);
    lib->GrabarLogQ2(QStringLiteral("quincuagésima"));
    EXPECT_EQ(contar(QStringLiteral("GN_DLOGE")), 50);
    EXPECT_EQ(lib->QryInsGnDlogeCache->recordCount(), 0);
    lib->GrabarLog(51, QStringLiteral("espera"));
    EXPECT_EQ(contar(QStringLiteral("GN_DLOGE")), 50);
    lib->AplicarLogCache();
    const QList<Fila> f = filas();
    ASSERT_EQ(f.size(), 51); // every line a row of its own
    EXPECT_EQ(f.at(0).texto, QStringLiteral("<b>1</b>  línea"));
    EXPECT_EQ(f.at(49).texto, QStringLiteral("quincuagésima"));
    EXPECT_EQ(f.at(50).texto, QStringLiteral("<b>51</b>  espera"));
    EXPECT_TRUE(lib->gBoIndErro);
}

TEST_P(ServerLog, AFailedCachedLineStaysAndAStoredOneIsNeverSentTwice)
{
    // The unique index makes the database refuse a second "repetida", so exactly one of the three
    // cached lines fails, and it is the middle one: "dos" has to get through after the failure.
    base.connection().exec(QStringLiteral("CREATE UNIQUE INDEX IX_PRUEBA ON GN_DLOGE (TXT_ERRO)"));
    exec({QStringLiteral("insert into GN_DLOGE (ACT_USUA, ACT_HORA, ACT_ESTA, COD_EMPR, RMT_LOGP, "
                         "COD_USUA, COD_PROG, FEC_PROC, RMT_THRD, TXT_ERRO) values ('X', :f, 'A', "
                         "1, 1, 'X', 'X', :f, 0, 'repetida')"),
          fecha});
    iniciar(0, true);
    for (const char* t : {"uno", "repetida", "dos"})
        lib->GrabarLogQ2(QString::fromLatin1(t));
    try {
        lib->AplicarLogCache();
        FAIL() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("Error al guardar el Log de Errores: 1 de 3 líneas no se guardaron")))
            << e.message().toStdString();
    }
    ASSERT_EQ(lib->QryInsGnDlogeCache->recordCount(), 1);
    EXPECT_EQ(lib->QryInsGnDlogeCache->fieldByName(QStringLiteral("TXT_ERRO")).asString(),
              QStringLiteral("repetida"));
    // The row inserted by hand plus "uno" and "dos", which were stored although the call threw.
    EXPECT_EQ(contar(QStringLiteral("GN_DLOGE")), 3);

    // Without the index the line that stayed behind can be stored. The second call adds that one
    // row, 3 + 1 = 4; sending the whole cache again would repeat "uno" and "dos" as well.
    base.connection().exec(QStringLiteral("DROP INDEX IX_PRUEBA"));
    lib->AplicarLogCache();
    QStringList textos;
    for (const Fila& f : filas())
        textos << f.texto;
    EXPECT_EQ(textos, (QStringList{QStringLiteral("repetida"), QStringLiteral("uno"),
                                   QStringLiteral("dos"), QStringLiteral("repetida")}));
    EXPECT_EQ(lib->QryInsGnDlogeCache->recordCount(), 0);
}

TEST_P(ServerLog, CachedLinesAreStoredUnderTheirIdentityBeforeTheLogLeavesItsConnection)
{
    SDatabase sinConectar(nullptr, QStringLiteral("DBSinConectar"));
    SDatabase otra(nullptr, QStringLiteral("DBOtra"));
    otra.setSettings(settings());
    otra.open();
    struct Caso
    {
        const char* nombre;
        std::function<void()> terminar;
    };
    const Caso casos[] = {
        {"the module is freed", [&] { lib.reset(); }},
        {"InicLog switches connection",
         [&] {
             // Company, session, user, thread and connection all differ from the running log, so a
             // cached line stored under the new identity would fail the checks on session 7,
             // thread 5 and ADMIN below.
             lib->InicLog(QStringLiteral("ZNMVAMUR"), 4, 8, &otra, QStringLiteral("OTRO"), fecha,
                          {}, 2);
         }},
        // A start refused on a connection that is not even open leaves the lines with the log
        // that keeps running, to be stored when it ends.
        {"InicLog is refused",
         [&] {
             EXPECT_THROW(lib->InicLog(QStringLiteral("ZNMVAMUR"), 4, 8, &sinConectar,
                                       QStringLiteral("OTRO"), fecha, {}, 2),
                          platform::Exception);
             // The refusal itself sends nothing; the lines reach the table only when the module is
             // freed.
             EXPECT_EQ(contar(QStringLiteral("GN_DLOGE")), 0);
             lib.reset();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        exec({QStringLiteral("delete from GN_DLOGE")});
        // Two of the cases free the module and the other leaves it started on another connection,
        // so each case begins with a new one.
        lib = std::make_unique<TDtmGnLibre>();
        iniciar(5, true);
        lib->GrabarLog(1, QStringLiteral("uno"));
        lib->GrabarLogQ2(QStringLiteral("dos"));
        EXPECT_EQ(contar(QStringLiteral("GN_DLOGE")), 0);
        c.terminar();
        const QList<Fila> f = filas();
        ASSERT_EQ(f.size(), 2);
        for (const Fila& fila : f) {
            EXPECT_EQ(fila.sesion, 7);
            EXPECT_EQ(fila.hilo, 5);
            EXPECT_EQ(fila.usuario, QStringLiteral("ADMIN"));
        }
    }
}

TEST_P(ServerLog, CachedLinesThatCannotBeStoredAtTheEndGoToTheApplicationLog)
{
    struct Caso
    {
        const char* nombre;
        std::function<void(std::unique_ptr<SDatabase>&)> romper;
    };
    const Caso casos[] = {
        {"the connection object is destroyed", [](std::unique_ptr<SDatabase>& db) { db.reset(); }},
        {"the table is gone",
         [&](std::unique_ptr<SDatabase>&) {
             renombrar(QStringLiteral("GN_DLOGE"), QStringLiteral("GN_DLOGE_X"));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A connection of its own lets a case destroy it under the running module, while base
        // stays usable for the rename and the final count.
        auto propia = std::make_unique<SDatabase>(nullptr, QStringLiteral("DBPropia"));
        propia->setSettings(settings());
        propia->open();
        lib = std::make_unique<TDtmGnLibre>();
        lib->InicLogCache(QStringLiteral("ZNMVAMUR"), 3, 7, propia.get(), QStringLiteral("ADMIN"),
                          fecha, {}, 0);
        lib->GrabarLogQ2(QStringLiteral("línea pendiente"));
        LogCapture capture;
        // The list is reached through the type, not through this capture, so it is emptied to keep
        // the previous case's line out of the count.
        LogCapture::lines().clear();
        c.romper(propia);
        // The module is freed while the capture is still in scope. Its destructor cannot store the
        // line, so the text has to appear in the application log, in one entry.
        lib.reset();
        ASSERT_EQ(LogCapture::lines().size(), 1) << LogCapture::lines().join(u'\n').toStdString();
        EXPECT_TRUE(LogCapture::lines().first().startsWith(QStringLiteral("znmvamur.general: ")));
        EXPECT_TRUE(LogCapture::lines().first().contains(QStringLiteral("línea pendiente")));
    }
    renombrar(QStringLiteral("GN_DLOGE_X"), QStringLiteral("GN_DLOGE"));
    EXPECT_EQ(contar(QStringLiteral("GN_DLOGE")), 0);
}

TEST_P(ServerLog, StartRefusesAProgramOutsideTheMasterAndCodesLongerThanTheirColumn)
{
    struct Caso
    {
        const char* programa;
        const char* usuario;
        const char* mensaje;
    };
    // The codes refused for length have 9 or 10 characters. PROGRAMA9 is not one of the programs
    // the fixture adds either, yet the length message is expected, so the length is checked before
    // the master is searched.
    const Caso casos[] = {
        {"NOEXISTE", "ADMIN",
         "Error al iniciar Log de Errores: El código de programa no ha sido encontrado en el "
         "maestro de programas."},
        {"PROGRAMA9", "ADMIN",
         "Error al iniciar Log de Errores: El código de programa 'PROGRAMA9' tiene más de 8 "
         "caracteres."},
        // A blank code is the executable's name.
        {"  ", "ADMIN",
         "Error al iniciar Log de Errores: El código de programa 'gnlog_test' tiene más de 8 "
         "caracteres."},
        {"ZNMVAMUR", "USUARIO09",
         "Error al iniciar Log de Errores: El código de usuario 'USUARIO09' tiene más de 8 "
         "caracteres."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.programa);
        TDtmGnLibre l;
        try {
            l.InicLog(QString::fromLatin1(c.programa), 3, 7, &base, QString::fromLatin1(c.usuario),
                      fecha, {}, 0);
            ADD_FAILURE() << "no error";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensaje));
        }
    }
    // A refused start leaves a started log as it was, whatever refused it: its codes, the run's
    // error list, and the identity its next row is written under.
    for (const char* refusado : {"NOEXISTE", "PROGRAMA9"}) {
        SCOPED_TRACE(refusado);
        exec({QStringLiteral("delete from GN_DLOGE")});
        TDtmGnLibre l;
        l.InicLog(QStringLiteral("ZNMVAMUR"), 3, 7, &base, QStringLiteral("ADMIN"), fecha, {}, 0);
        l.GrabarLogCli(1, QStringLiteral("antes"));
        // Company 4, session 8 and thread 1 differ from the running log, so any value taken over
        // before the refusal would show in the checks that follow.
        EXPECT_THROW(l.InicLog(QString::fromLatin1(refusado), 4, 8, &base, QStringLiteral("ADMIN"),
                               fecha, {}, 1),
                     platform::Exception);
        EXPECT_EQ(l.gStCodProg, QStringLiteral("ZNMVAMUR"));
        EXPECT_EQ(l.gSmCodigoEmpresa, 3);
        EXPECT_EQ(l.CdsRptErrores->recordCount(), 1);
        l.GrabarLogQ2(QStringLiteral("después"));
        const QList<Fila> f = filas();
        ASSERT_EQ(f.size(), 1);
        EXPECT_EQ(f.at(0).programa, QStringLiteral("ZNMVAMUR"));
        EXPECT_EQ(f.at(0).sesion, 7);
        EXPECT_EQ(f.at(0).hilo, 0);
        EXPECT_EQ(contar(QStringLiteral("GN_DLOGE where COD_EMPR = 3")), 1);
    }
}

TEST_P(ServerLog, ADirectWriteIsOneTransactionAndItsFailureIsPrefixed)
{
    iniciar();
    renombrar(QStringLiteral("GN_DLOGE"), QStringLiteral("GN_DLOGE_X"));
    try {
        lib->GrabarLog(1, QStringLiteral("uno"));
        FAIL() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Error GrabarLog: ")));
        // The prefix alone has 17 characters; a longer message means that the cause follows it.
        EXPECT_GT(e.message().size(), 17);
    }
    // The failed write has to close the transaction it opened, or the connection would stay inside
    // it for the next caller.
    EXPECT_FALSE(base.connection().inTransaction());
    renombrar(QStringLiteral("GN_DLOGE_X"), QStringLiteral("GN_DLOGE"));

    // Inside the caller's transaction the write is the caller's to keep or undo.
    base.connection().begin();
    lib->GrabarLog(1, QStringLiteral("deshecha"));
    base.connection().rollback();
    EXPECT_EQ(contar(QStringLiteral("GN_DLOGE")), 0);

    // The rolled-back line had created the row, so the log may not go on as if that row existed:
    // this line has to start a new one, with no trace of "deshecha".
    lib->GrabarLog(2, QStringLiteral("dos"));
    EXPECT_FALSE(base.connection().inTransaction());
    ASSERT_EQ(filas().size(), 1);
    EXPECT_EQ(filas().at(0).texto, QStringLiteral("<b>2</b>  dos"));
}

TEST_P(ServerLog, TheLogDeletesTrimAndUpperCaseTheCodesButTheRegistrationDeleteDoesNot)
{
    // Table and column names cannot be bound as parameters, so they are put into the text; only
    // the session number is bound.
    const auto fila = [&](const char* tabla, const char* numero, int valor) {
        exec({QStringLiteral("insert into %1 (COD_EMPR, %2, COD_USUA, COD_PROG) values (3, :n, "
                             "'ADMIN', 'ZNMVAMUR')")
                  .arg(QString::fromLatin1(tabla), QString::fromLatin1(numero)),
              valor});
    };
    for (int sesion : {7, 8}) {
        fila("GN_LOGPR", "RMT_LOGP", sesion);
        fila("GN_RGPRO", "RMT_IPRO", sesion);
    }
    iniciar();
    lib->GrabarLog(1, QStringLiteral("uno"));

    // The blank after "admin" is enough to match nothing, so both rows stay. The next call, in
    // lower case but without the blank, deletes session 7: this delete ignores case but does not
    // trim.
    lib->LimpiarRegistroProc(*dcom, 3, 7, QStringLiteral("admin "), QStringLiteral("znmvamur"));
    EXPECT_EQ(contar(QStringLiteral("GN_RGPRO")), 2);
    lib->LimpiarRegistroProc(*dcom, 3, 7, QStringLiteral("admin"), QStringLiteral("znmvamur"));
    EXPECT_EQ(contar(QStringLiteral("GN_RGPRO")), 1);

    lib->LimpiarLogErrores(*dcom, 3, 7, QStringLiteral(" admin  "), QStringLiteral("znmvamur "));
    EXPECT_EQ(contar(QStringLiteral("GN_DLOGE")), 0);
    EXPECT_EQ(contar(QStringLiteral("GN_LOGPR")), 1); // session 8 stays
}

TEST_P(ServerLog, AFailedDeleteNamesItsStepAndCarriesTheServersReason)
{
    exec({QStringLiteral(
        "insert into GN_LOGPR (COD_EMPR, RMT_LOGP, COD_USUA, COD_PROG) values (3, 7, 'ADMIN', "
        "'ZNMVAMUR')")});
    iniciar();
    lib->GrabarLog(1, QStringLiteral("uno"));
    struct Caso
    {
        const char* tabla;
        bool registro; // LimpiarRegistroProc, else LimpiarLogErrores
        const char* prefijo;
        // In both counts -1 means not checked. With GN_DLOGE renamed the header row survives,
        // since the detail is deleted first and its failure stops the rest; with GN_LOGPR renamed
        // the detail is already gone and is not brought back.
        std::int64_t detalle;  // GN_DLOGE rows left
        std::int64_t cabecera; // GN_LOGPR rows left (when not renamed)
    };
    const Caso casos[] = {
        {"GN_DLOGE", false, "Error al Borrar el Detalle del Log de Errores: ", -1, 1},
        {"GN_LOGPR", false, "Error al Borrar el Log de Errores: ", 0, -1},
        {"GN_RGPRO", true, "Error al Borrar el Registro del Proceso: ", -1, -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabla);
        const QString tabla = QString::fromLatin1(c.tabla);
        renombrar(tabla, tabla + QStringLiteral("_X"));
        try {
            if (c.registro)
                lib->LimpiarRegistroProc(*dcom, 3, 7, QStringLiteral("ADMIN"),
                                         QStringLiteral("ZNMVAMUR"));
            else
                lib->LimpiarLogErrores(*dcom, 3, 7, QStringLiteral("ADMIN"),
                                       QStringLiteral("ZNMVAMUR"));
            ADD_FAILURE() << "no error";
        } catch (const platform::Exception& e) {
            const QString prefijo = QString::fromUtf8(c.prefijo);
            EXPECT_TRUE(e.message().startsWith(prefijo)) << e.message().toStdString();
            EXPECT_GT(e.message().size(), prefijo.size());
        }
        if (c.detalle >= 0) {
            EXPECT_EQ(contar(QStringLiteral("GN_DLOGE")), c.detalle);
        }
        if (c.cabecera >= 0) {
            EXPECT_EQ(contar(QStringLiteral("GN_LOGPR")), c.cabecera);
        }
        // Restored only after the counts, so that the next case finds every table but its own in
        // place.
        renombrar(tabla + QStringLiteral("_X"), tabla);
    }
}

TEST_P(ServerLog, TheLibrarysConnectionSendsNoSessionStatementsOnTheseEngines)
{
    lib->DBGnLibre->setSettings(settings());
    lib->DBGnLibre->open();
    // base has only been opened at this point. A filas() or contar() call before the comparison
    // would run a query on it and spoil the count.
    EXPECT_EQ(lib->DBGnLibre->connection().statementCount(), base.connection().statementCount());
}

ZN_INSTANTIATE_ENGINES(ServerLog);
