/*
 * Runs TDtmNmVamur::PrimaTecnica from end to end on a scratch database, with SQLite or PostgreSQL
 * behind it, and checks the rows, messages and counters it leaves. The Generacion fixture builds
 * one company through SQL; empresa comes before contrato, because the company's concept number
 * picks the contract columns to fill, and correr then loads the parameters and walks the contract
 * list. A scripted progress object is the way into the walk: its callback fires as a contract
 * begins, so a test can cancel, delete rows or cut the database there. Results are read through
 * the run's own server, or through a second connection where only committed rows may count.
 * GeneracionDemo does the same over two ready-made companies.
 */
#include "DEstadoGeneracion.h"
#include "DNmVamur.h"
#include "UGnDatasets.h"
#include "UGnLibre.h"
#include "application.h"
#include "connection.h"
#include "dbfixture.h"
#include "demoserver.h"
#include "exceptions.h"
#include "modulocalculo.h"
#include "sqlappserver.h"
#include "testsupport.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using bonus::TDtmNmVamur;
using platform::TDateTime;
using platform::Variant;
using platform::dataset::SClientDataSet;

namespace {

// The process date of the runs that give no other. Being in December, it has no later month in its
// year, so the rule that holds back an anniversary whose month has not come yet stays out of the
// way unless absence days push the date into the next year.
const TDateTime P = TDateTime::encodeDate(2026, 12, 1);
const QString Usuario = QStringLiteral("PRUEBA");

TDateTime fecha(int y, int m, int d)
{
    return TDateTime::encodeDate(y, m, d);
}
// A hiring date that gives this many whole 360-day years of service up to the date.
TDateTime contratadoHace(int anos, TDateTime hasta = P)
{
    // Five years give 360 * 5 + 10 = 1810 days, and 1810 / 360 is 5 whole years. The 10 spare days
    // keep the count when a request is dated up to 10 days before P: 1800 days are still 5 years.
    return hasta - (360.0 * anos + 10.0);
}

// Stands in for the progress dialog: records what it is told and cancels when asked to.
class ProgresoGuionado : public bonus::IProgreso
{
public:
    // Starts a fresh record for each run, so pasos and cancel describe the latest run only. The
    // script itself (alPaso, cancelarTras) and the finales counter survive, which lets one test
    // run twice and count both endings.
    void Inicializar(int pasosTotales) override
    {
        maximo = pasosTotales;
        pasos.clear();
        cancel = false;
    }
    // The message is recorded first, so the callback receives a step number counted from 1. The
    // run calls this when a contract begins, before its rows are written; whatever the callback
    // does to the database therefore meets that contract.
    void Siguiente(const QString& mensaje) override
    {
        pasos << mensaje;
        if (alPaso)
            alPaso(static_cast<int>(pasos.size()));
        // Checked after the callback, so a step that both runs a script and cancels does them in
        // that order. Zero means no cancel. With 2, the flag goes up as the second contract
        // begins, and that contract is still finished.
        if (cancelarTras > 0 && pasos.size() >= cancelarTras)
            cancel = true;
    }
    bool cancelado() const override { return cancel; }
    void Finalizar() override { ++finales; }
    // Keeps the action the run wants done before the user is asked something. It is held rather
    // than run, so that a test chooses the moment through preguntar.
    void antesDePreguntar(std::function<void()> accion) override
    {
        alPreguntar = std::move(accion);
    }
    // What the dialog does when the user presses cancel, up to the question itself.
    void preguntar()
    {
        if (alPreguntar)
            alPreguntar();
    }

    // Set by the run, not by the tests. Calling it in the middle of the walk commits the open
    // group of contracts.
    std::function<void()> alPreguntar;
    int cancelarTras = 0;
    std::function<void(int paso)> alPaso;
    // Negative until a run has announced its number of steps, so a run over an empty list (0) can
    // be told from no run at all.
    int maximo = -1;
    QStringList pasos;
    bool cancel = false;
    // Counts over the life of the object and is not cleared by Inicializar: two runs in one test
    // give 2.
    int finales = 0;
};

// The company's parameter row, with defaults that suit most tests. Tests name just the fields they
// change through designated initializers, which must follow the order of declaration here.
struct Empresa
{
    // True makes the run walk the pending requests, each calculated at its own request date; false
    // makes it walk the contracts, calculated at the process date.
    bool solicitud = false;
    bool expi = true; // service in the company counts
    // Service with other employers. The tests that fill the employment history table set it to
    // true.
    bool expe = false;
    // Caps the years before they become points: 12 years with a cap of 10 and 2 points a year
    // score 20, not 24.
    int maxAnos = 10;
    // The number that ends the column names con_fijN, fec_fijN and ant_fijN, where the contract
    // holds the value, its date and the value before it.
    int concepto = 1;
};

// The scoring rule of one position. The defaults give no points at all, so a test sees only the
// points of the fields it sets.
struct Regla
{
    const char* cargo = "C1";
    // Caps the sum of all points, which is also the percentage of the salary: 14 for years and 20
    // for a degree stay 30 when the maximum is 30.
    int maximo = 100;
    int porAno = 0;
    // Points for the university degree. The next field gives those of the further one, earned by a
    // second degree or by exchanging years of service.
    int univ = 0;
    int espe = 0;
    const char* segTuni = "N";
    // With \"S\", canAnex years are given up for the espe points, provided that more than canAnex
    // years are there: 4 years with canAnex 3 leave 1, while exactly 3 years are not exchanged.
    const char* valAnex = "N";
    int canAnex = 0;
    const char* valOmac = "N";
    // With \"S\", a further degree adds canStea years of experience, unless the years already
    // stand at the company's cap.
    const char* valStea = "N";
    int canStea = 0;
    // With \"S\", porDire and texDire replace the stored percentage and text. The money value
    // still comes from the points.
    const char* valDire = "N";
    double porDire = 0;
    const char* texDire = "";
};

// An active contract as contrato will insert it. Null for the concept and its date means that the
// contract has never held the value, which the run treats differently from an old value waiting to
// be replaced.
struct Contrato
{
    double empleado = 0;
    QString nro = {};
    QString cargo = QStringLiteral("C1");
    double sueldo = 1000000;
    Variant ingreso = contratadoHace(5);
    Variant concepto = Variant::null();
    Variant fechaConcepto = Variant::null();
};

// One row read back, by lower-case column name.
struct Fila
{
    // Keys are lower case because filas converts them, so the names used with the operator below
    // must be lower case too.
    QHash<QString, Variant> valores;
    Variant operator[](const char* nombre) const
    {
        // An absent row or a misspelt column reads as null instead of failing. An isNull check
        // alone therefore does not prove that the column was read; the tests pair it with checks
        // of real values from the same row.
        return valores.value(QString::fromLatin1(nombre), Variant::null());
    }
};

QString sn(bool si)
{
    return si ? QStringLiteral("S") : QStringLiteral("N");
}

// Company 1 built row by row in a scratch database, the calculation data module wired as the
// main form wires it, and a scripted progress.
class Generacion : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // The base class may have skipped the test or failed to open its database. Going on would
        // use a server that is not there.
        if (IsSkipped() || HasFatalFailure())
            return;
        crearModuloCalculo(dcom.get(), cds, lib, dtm);
        dtm->setCodiUsua([] { return Usuario; });
        // The application's tag carries the number of the company being worked on; the demo
        // fixture switches companies through it.
        platform::Application::setTag(1);
        exec({QStringLiteral("insert into gn_empre (cod_empr, ini_empr, nom_empr, nit_empr) "
                             "values (1, 'E1', 'EMPRESA UNO', 900)")});
        exec({QStringLiteral("insert into bi_param (cod_empr, val_fech) values (1, 'N')")});
        // Concept 101 is the one ausencia uses. Its int_cont of 'S' goes with absences that count
        // against service and move the anniversary.
        exec({QStringLiteral("insert into nm_conce (cod_empr, cod_conc, int_cont) values (1, 101, "
                             "'S')")});
    }
    void TearDown() override
    {
        // The data module goes first because it was wired to the other two. Left to the members'
        // own destruction, which runs against the order of declaration, lib would be destroyed
        // before dtm.
        dtm.reset();
        lib.reset();
        cds.reset();
        // The tag and the cancel flag are global to the process. A test that leaves them set would
        // change the company of the next test or stop its run early.
        platform::Application::setTag(0);
        bonus::gBoCancelarGeneracion = false;
        ServerTest::TearDown();
    }

    void empresa(const Empresa& e)
    {
        // Remembered for two later uses: contrato takes the concept number from it, and correr
        // takes whether the list goes by requests. Hence empresa has to be called before either of
        // them.
        m_empresa = e;
        // Deleting first lets a test change the company's parameters between two runs by calling
        // this again. regla has no such step and adds a row at each call.
        exec({QStringLiteral("delete from nm_prtpa where cod_empr = 1")});
        exec({QStringLiteral("insert into nm_prtpa (cod_empr, prv_soli, tip_cale, val_expi, "
                             "val_expe, max_anos, con_fijo, cod_univ, cod_espe) values (1, :s, "
                             "'A', :i, :e, :m, :c, 'UN', 'ES')"),
              sn(e.solicitud), sn(e.expi), sn(e.expe), e.maxAnos, e.concepto});
    }
    // Adds the rule of one position, so a test calls it once for each position it needs. The
    // minimum of points is fixed at 0.
    void regla(const Regla& r)
    {
        exec({QStringLiteral("insert into nm_prtpu (cod_empr, cod_carg, pun_mini, pun_maxi, "
                             "exl_ppan, edf_pptu, edf_pphe, seg_tuni, val_anex, can_anex, "
                             "val_omac, val_stea, can_stea, val_dire, por_dire, tex_dire) values "
                             "(1, :c, 0, :mx, :pa, :u, :e, :st, :va, :ca, :vo, :vs, :cs, :vd, "
                             ":pd, :td)"),
              QString::fromUtf8(r.cargo), r.maximo, r.porAno, r.univ, r.espe,
              QString::fromUtf8(r.segTuni), QString::fromUtf8(r.valAnex), r.canAnex,
              QString::fromUtf8(r.valOmac), QString::fromUtf8(r.valStea), r.canStea,
              QString::fromUtf8(r.valDire), r.porDire, QString::fromUtf8(r.texDire)});
    }
    // Points for studies measured in hours: puntos for every horas hours, in proportion. 2880
    // hours against 480 hours for 1 point give 6. Two rules for the same position, mode and type
    // may stand side by side, and both add.
    void reglaHoras(const QString& cargo, const QString& modo, const QString& tipo, int horas,
                    int puntos)
    {
        exec({QStringLiteral("insert into nm_prtdp (cod_empr, cod_carg, cod_modi, tip_educ, "
                             "can_hora, val_punt) values (1, :c, :m, :t, :h, :p)"),
              cargo, modo, tipo, horas, puntos});
    }
    void contrato(const Contrato& k)
    {
        // The employee is inserted at the first contract only, so one person can hold several
        // contracts without a second row of the same number.
        if (!m_empleados.contains(k.empleado)) {
            m_empleados.insert(k.empleado);
            exec({QStringLiteral("insert into bi_emple (cod_empr, cod_empl, nom_empl, ape_empl) "
                                 "values (1, :e, 'NOMBRE', 'APELLIDO')"),
                  k.empleado});
        }
        // Goes into the column names, which SQL parameters cannot carry. QString::arg replaces
        // both %1 marks at once, so concept 2 fills con_fij2 and fec_fij2.
        const QString n = QString::number(m_empresa.concepto);
        // The salary date is fixed at 1 January 2020. The run copies it into the history as
        // fec_nove, where the worked example looks for it.
        exec({QStringLiteral("insert into nm_contr (cod_empr, cod_empl, nro_cont, sue_basi, "
                             "fec_ingr, fec_suel, cod_carg, ind_acti, con_fij%1, fec_fij%1) "
                             "values (1, :e, :n, :s, :i, :fs, :c, 'A', :k, :kf)")
                  .arg(n),
              k.empleado, k.nro, k.sueldo, k.ingreso, fecha(2020, 1, 1), k.cargo, k.concepto,
              k.fechaConcepto});
    }
    // The caller chooses the request number, which tests also use to find the request again. The
    // default profession 0 matches a degree stored with the title \"0\"; passing a text keeps its
    // leading zeros.
    void solicitud(int rmt, double empleado, const QString& nro, const Variant& fechaSolicitud,
                   const Variant& profesion = Variant(0),
                   const QString& procesada = QStringLiteral("N"))
    {
        exec({QStringLiteral("insert into nm_prtso (cod_empr, rmt_soli, cod_empl, nro_cont, "
                             "fec_soli, pro_cesa, cod_modi, tip_educ, cod_prof) values (1, :r, "
                             ":e, :n, :f, :p, 'UN', 'F', :c)"),
              rmt, empleado, nro, fechaSolicitud, procesada, profesion});
    }
    void estudio(double empleado, const QString& modo, const QString& titulo,
                 const QString& graduado, const Variant& grado, const Variant& semestres = {},
                 const Variant& unidad = {})
    {
        // The running number keeps the rows apart across employees, so the same study can be
        // recorded twice on purpose. Arguments left out arrive as empty Variants and are turned
        // into SQL nulls here.
        exec({QStringLiteral("insert into bi_edfor (cod_empr, cod_empl, rmt_edfo, mod_acad, "
                             "tit_obte, gra_duad, fec_grad, sem_apro, uni_tiem, dat_veri) values "
                             "(1, :e, :k, :m, :t, :g, :f, :s, :u, 'S')"),
              empleado, ++m_estudios, modo, titulo, graduado, grado,
              semestres.isEmpty() ? Variant::null() : semestres,
              unidad.isEmpty() ? Variant::null() : unidad});
    }
    // A study of the other kind, given directly in hours and always finished. The rule that scores
    // it has the type \"N\", against \"F\" for the rows of estudio.
    void otroEstudio(double empleado, const QString& modo, double horas)
    {
        exec({QStringLiteral("insert into bi_ednfo (cod_empr, cod_empl, mod_acad, num_hora, "
                             "est_term) values (1, :e, :m, :h, 'S')"),
              empleado, modo, horas});
    }
    void profesion(const QString& modo, int codigo, const QString& nombre)
    {
        exec({QStringLiteral("insert into bi_dmoda (cod_empr, cod_modi, cod_prof, nom_prof) "
                             "values (1, :m, :c, :n)"),
              modo, codigo, nombre});
    }
    // The days end up added to the anniversary: 40 days on 1 March give 10 April.
    void ausencia(double empleado, const QString& nro, TDateTime desde, int dias)
    {
        exec({QStringLiteral("insert into nm_diasn (cod_empr, cod_empl, nro_cont, cod_conc, "
                             "fec_desd, num_dias) values (1, :e, :n, 101, :d, :k)"),
              empleado, nro, desde, dias});
    }

    // Runs the generation of company 1 on the date, as the form's accept command does; over the
    // whole contract list unless the list was narrowed before.
    bool correr(bool simulacion, TDateTime fechaProceso = P, bool listaCompleta = true)
    {
        // Puts back the full list, which would wipe out a list narrowed by the test. A test that
        // narrows it must pass false.
        if (listaCompleta)
            dtm->reasignarQBE(m_empresa.solicitud);
        EXPECT_TRUE(dtm->VerificarParametros(dtm->gParametros));
        // Set after the parameters are verified, so that this argument has the last word on the
        // kind of run.
        dtm->gParametros.Simulacion = simulacion;
        // The result is false as soon as one contract fails, even though the others are stored. A
        // cancelled run without failures still gives true, so tests read the cancel from
        // resumenGeneracion.
        return dtm->PrimaTecnica(fechaProceso, progreso);
    }

    // Runs any query through the same server as the run and copies the rows out, so they stay
    // valid after the dataset is gone. Values go to the parameters by position, in the order of
    // the names in the SQL.
    QList<Fila> filas(const QString& sql, const QList<Variant>& values = {})
    {
        SClientDataSet q(nullptr, QStringLiteral("QryPrueba"));
        q.setRemoteServer(dcom.get());
        q.setProviderName(QStringLiteral("DtsPTemporal"));
        q.setCommandText(sql);
        // The text must be set before this loop, because the parameters come from it. Passing more
        // values than the text has parameters would index past the end.
        for (qsizetype i = 0; i < values.size(); ++i)
            q.Params()[i].setValue(values.at(i));
        q.open();
        QList<Fila> out;
        for (q.first(); !q.eof(); q.next()) {
            Fila f;
            // Two columns of the same name collapse into one, the last winning; a join should name
            // its columns apart.
            for (int c = 0; c < q.fieldCount(); ++c)
                f.valores.insert(q.field(c).fieldName().toLower(), q.field(c).value());
            out << f;
        }
        return out;
    }
    std::int64_t cuenta(const QString& sql, const QList<Variant>& values = {})
    {
        const QList<Fila> r = filas(sql, values);
        // Returns -1 when nothing was read, so a broken query cannot pass for a count of 0. The
        // query should have a single column: the hash has no order, and with several the one taken
        // would be arbitrary.
        return r.isEmpty() || r[0].valores.isEmpty() ? -1 : r[0].valores.begin().value().toInt64();
    }
    // The only result of a contract; fails the test when there is not exactly one.
    Fila resultado(const QString& nro)
    {
        const QList<Fila> r =
            filas(QStringLiteral("select * from nm_vamur where nro_cont = :n"), {nro});
        // An expectation rather than an assertion, because GoogleTest's fatal assertions need a
        // function that returns void. The test goes on with the first row, or with an empty one
        // whose columns all read as null.
        EXPECT_EQ(r.size(), 1) << nro.toStdString();
        return r.value(0);
    }
    Fila contratoActual(const QString& nro)
    {
        return filas(QStringLiteral("select * from nm_contr where nro_cont = :n"), {nro}).value(0);
    }
    QStringList errores()
    {
        QStringList out;
        SClientDataSet* e = lib->CdsRptErrores;
        // The list is a client dataset and is read without asking the database, so it can still be
        // read after the run has lost its connection. If it was not opened, no error was listed.
        if (!e->active())
            return out;
        for (e->first(); !e->eof(); e->next())
            out << e->fieldByName(QStringLiteral("TXT_ERRO")).asString();
        return out;
    }

    // Five contracts L-1 … L-5 with their requests, run in groups of two; before contract
    // `paso` the server ends the run's session, or the SQLite file cannot be written any more.
    // Gives a connection of its own to read what stayed.
    std::unique_ptr<platform::db::Connection> perderBaseAntesDe(int paso)
    {
        empresa({.solicitud = true});
        regla({.porAno = 1});
        for (int i = 1; i <= 5; ++i) {
            const QString nro = QStringLiteral("L-%1").arg(i);
            contrato({.empleado = 1300.0 + i, .nro = nro});
            solicitud(i, 1300.0 + i, nro, P - 5.0);
        }
        // Opened while the database is still whole. It serves twice: on PostgreSQL it ends the
        // run's session, and afterwards the test reads through it what was really committed.
        std::unique_ptr<platform::db::Connection> otra = platform::db::Connection::open(settings());
        // The number of the run's own session, asked on the run's connection before the run
        // begins; asking on the other one would make it end itself. SQLite has no sessions, and
        // the 0 is not used.
        const qint64 pid = isPostgres() ? server->connection()
                                              .run(QStringLiteral("select pg_backend_pid()"), {})
                                              .rows.at(0)
                                              .at(0)
                                              .toLongLong()
                                        : 0;
        // The long time limit leaves the count of two as the only reason to commit a full group,
        // so a slow machine does not change what is stored when the database goes.
        dtm->agruparContratos(2, std::chrono::hours(1));
        platform::db::Connection* o = otra.get();
        // Captures copies and a plain pointer because the callback outlives this method. The
        // caller must keep the returned connection alive until the run has ended.
        progreso.alPaso = [this, o, pid, paso](int p) {
            if (p != paso)
                return;
            // Both ways make the next write of the run fail. Ending the session also rolls back
            // its open transaction; query_only leaves SQLite readable but refuses changes on that
            // connection.
            if (isPostgres())
                o->run(QStringLiteral("select pg_terminate_backend(?)"), {pid});
            else
                server->connection().exec(QStringLiteral("PRAGMA query_only = 1"));
        };
        return otra;
    }

    std::unique_ptr<SClientDataSet> cds;
    std::unique_ptr<TDtmNmVamur> dtm;
    std::unique_ptr<general::TDtmGnLibre> lib;
    ProgresoGuionado progreso;
    Empresa m_empresa;
    QSet<double> m_empleados;
    int m_estudios = 0;
};

} // namespace

// Follows one contract from its points to the salary history. 7 years at 2 points give 14, the
// degree 20; the sum of 34 is cut to 30, and 30 % of 2,000,000 is 600,000. The old value of
// 500,000 was 25 % of the salary, so the adjustment is 5.
TEST_P(Generacion, WorkedExampleOnACompanyWithoutRequests)
{
    empresa({});
    regla({.maximo = 30, .porAno = 2, .univ = 20});
    profesion(QStringLiteral("UN"), 0, QStringLiteral("PROFESIONAL UNIVERSITARIO"));
    const TDateTime ingreso = P - 2600.0; // 2600 days: 7 years
    contrato({.empleado = 101,
              .nro = QStringLiteral("K-1"),
              .sueldo = 2000000,
              .ingreso = ingreso,
              .concepto = 500000.0,
              .fechaConcepto = fecha(2025, 1, 1)});
    estudio(101, QStringLiteral("UN"), QStringLiteral("0"), QStringLiteral("S"),
            fecha(2010, 6, 30));
    // The next employee holds a real profession code: without requests only profession 0 scores.
    contrato({.empleado = 102, .nro = QStringLiteral("K-2"), .ingreso = contratadoHace(3)});
    estudio(102, QStringLiteral("UN"), QStringLiteral("12"), QStringLiteral("S"),
            fecha(2011, 6, 30));

    ASSERT_TRUE(correr(false));
    EXPECT_EQ(progreso.maximo, 2);
    EXPECT_EQ(progreso.pasos, (QStringList{QStringLiteral("Empleado: 101 Contrato: K-1"),
                                           QStringLiteral("Empleado: 102 Contrato: K-2")}));
    EXPECT_EQ(progreso.finales, 1);
    EXPECT_EQ(dtm->resumenGeneracion().procesados, 2);
    EXPECT_FALSE(dtm->resumenGeneracion().cancelado);

    const Fila r = resultado(QStringLiteral("K-1"));
    EXPECT_EQ(r["por_prit"].toDouble(), 30);
    EXPECT_EQ(r["val_prit"].toDouble(), 600000);
    EXPECT_EQ(r["por_reaj"].toDouble(), 5);
    EXPECT_EQ(r["val_expe"].toDouble(), 7);
    // The cap on the total touches only the percentage. The parts keep their own points, so 14 and
    // 20 add up to more than por_prit.
    EXPECT_EQ(r["val_anti"].toInt64(), 14);
    EXPECT_EQ(r["val_educ"].toDouble(), 20);
    EXPECT_EQ(r["tit_univ"].toString(), QStringLiteral("S"));
    EXPECT_EQ(r["nom_prof"].toString(), QStringLiteral("PROFESIONAL UNIVERSITARIO"));
    EXPECT_EQ(r["fec_term"].toDateTime(), fecha(2010, 6, 30));
    EXPECT_EQ(r["fec_calc"].toDateTime(), P);
    EXPECT_EQ(r["fec_proc"].toDateTime(), P);
    EXPECT_EQ(r["fec_anti"].toDateTime(), ingreso);
    EXPECT_TRUE(r["rmt_soli"].isNull());
    EXPECT_EQ(r["con_fijo"].toInt64(), 1);
    EXPECT_EQ(r["act_esta"].toString(), QStringLiteral("A"));
    EXPECT_EQ(r["act_usua"].toString(), Usuario);
    EXPECT_EQ(r["tex_expe"].toString(),
              QStringLiteral("  2 punto(s) por cada año de experiencia hasta un máximo de 10 "
                             "puntos. Por este concepto se le otorgan 14 punto(s)"));

    // One detail: the service in the company, linked to its result.
    const QList<Fila> det =
        filas(QStringLiteral("select * from nm_prtpd where rmt_prit = :k"), {r["rmt_prit"]});
    ASSERT_EQ(det.size(), 1);
    EXPECT_EQ(det[0]["nom_empr"].toString(), QStringLiteral("EMPRESA UNO"));
    EXPECT_EQ(det[0]["dia_expe"].toInt64(), 2600);
    EXPECT_EQ(det[0]["ano_expe"].toDouble(), 7);
    EXPECT_EQ(det[0]["act_esta"].toString(), QStringLiteral("A"));
    EXPECT_GT(det[0]["rmt_prtd"].toInt64(), 0);

    // The anniversary of hiring in the process year is the concept's new date.
    int y = 0, m = 0, d = 0;
    // 2600 days before 1 December 2026 is 19 October 2019, so the new date is 19 October 2026. It
    // is derived here to keep the test right if P changes within the same year.
    ingreso.decodeDate(y, m, d);
    const TDateTime aniversario = fecha(2026, m, d);
    const Fila k = contratoActual(QStringLiteral("K-1"));
    EXPECT_EQ(k["con_fij1"].toDouble(), 600000);
    EXPECT_EQ(k["ant_fij1"].toDouble(), 500000);
    EXPECT_EQ(k["fec_fij1"].toDateTime(), aniversario);
    const QList<Fila> h = filas(QStringLiteral("select * from nm_hsuel where nro_cont = 'K-1'"));
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0]["sue_basi"].toDouble(), 2000000);
    EXPECT_EQ(h[0]["con_fij1"].toDouble(), 600000);
    EXPECT_EQ(h[0]["fec_fij1"].toDateTime(), aniversario);
    EXPECT_EQ(h[0]["fec_repo"].toDateTime(), P);
    EXPECT_EQ(h[0]["fec_nove"].toDateTime(), fecha(2020, 1, 1));
    EXPECT_EQ(h[0]["obs_erva"].toString(), QStringLiteral("AUMENTO EN PRIMA TECNICA"));
    EXPECT_EQ(h[0]["act_usua"].toString(), Usuario);
    EXPECT_EQ(h[0]["act_esta"].toString(), QStringLiteral("A"));
    EXPECT_GT(h[0]["rmt_hsue"].toInt64(), 0);
    // The other concepts were empty: copied as 0 and day 0.
    EXPECT_EQ(h[0]["con_fij2"].toDouble(), 0);
    EXPECT_EQ(h[0]["fec_fij2"].toDateTime(), TDateTime());

    // The next contract starts from an empty record: no degree, no name, day 0.
    const Fila r2 = resultado(QStringLiteral("K-2"));
    EXPECT_EQ(r2["tit_univ"].toString(), QStringLiteral("N"));
    EXPECT_TRUE(r2["nom_prof"].isNull() || r2["nom_prof"].toString().isEmpty());
    EXPECT_EQ(r2["fec_term"].toDateTime(), TDateTime());
    EXPECT_EQ(r2["val_educ"].toDouble(), 0);
}

// The value is a whole number, with halves going to the even neighbour: 50 % of 1001 is 500.5 and
// gives 500, while 50 % of 1003 is 501.5 and gives 502. Plain rounding up would give 501 in the
// first case.
TEST_P(Generacion, ValueAndAdjustmentRoundHalvesToEven)
{
    empresa({});
    regla({.univ = 50});
    struct Caso
    {
        const char* nro;
        double sueldo;
        Variant concepto;
        double valPrit;
        double porReaj;
    };
    // In the last two cases the old concept is first turned into a rounded percentage of the
    // salary and then taken from the new 50: 125 of 1000 is 12.5, rounded to 12, which leaves 38;
    // 375 is 37.5, rounded to 38, which leaves 12.
    const std::vector<Caso> casos = {
        {"R-1001", 1001, Variant::null(), 500, 0},
        {"R-1003", 1003, Variant::null(), 502, 0},
        {"R-1005", 1005, Variant::null(), 502, 0},
        {"R-ADJ-12.5", 1000, 125.0, 500, 38}, // 12.5 % rounds to 12
        {"R-ADJ-37.5", 1000, 375.0, 500, 12}, // 37.5 % rounds to 38
    };
    double empleado = 300;
    for (const Caso& c : casos) {
        ++empleado;
        contrato({.empleado = empleado,
                  .nro = QString::fromLatin1(c.nro),
                  .sueldo = c.sueldo,
                  .concepto = c.concepto,
                  .fechaConcepto = fecha(2025, 1, 1)});
        estudio(empleado, QStringLiteral("UN"), QStringLiteral("0"), QStringLiteral("S"),
                fecha(2010, 1, 1));
    }
    ASSERT_TRUE(correr(true));
    for (const Caso& c : casos) {
        const Fila r = resultado(QString::fromLatin1(c.nro));
        EXPECT_EQ(r["val_prit"].toDouble(), c.valPrit) << c.nro;
        EXPECT_EQ(r["por_reaj"].toDouble(), c.porReaj) << c.nro;
        EXPECT_EQ(r["por_prit"].toDouble(), 50) << c.nro;
    }
}

// The points of each study are kept as fractions and added: 6 + 0.05 + 2 + 1 = 9.05, which is
// 90,500 of a salary of 1,000,000. Rounding each study or the sum would lose the 0.05.
TEST_P(Generacion, HourBasedStudiesKeepTheirFractions)
{
    empresa({});
    regla({.valOmac = "S"});
    // A semester counts as 1440 hours and a day as 8. Two semesters are 2880 hours, or 6 points at
    // 480 hours each; one day at 3 points for 480 hours is 8 / 480 * 3 = 0.05.
    reglaHoras(QStringLiteral("C1"), QStringLiteral("TE"), QStringLiteral("F"), 480, 1);
    reglaHoras(QStringLiteral("C1"), QStringLiteral("DI"), QStringLiteral("F"), 480, 3);
    reglaHoras(QStringLiteral("C1"), QStringLiteral("MA"), QStringLiteral("F"), 1440, 1);
    reglaHoras(QStringLiteral("C1"), QStringLiteral("CU"), QStringLiteral("N"), 480, 1);
    contrato({.empleado = 401, .nro = QStringLiteral("H-1")});
    // Two semesters against 480 hours per point: 6; recorded twice, the study list has it once.
    estudio(401, QStringLiteral("TE"), QStringLiteral("201"), QStringLiteral("S"),
            fecha(2012, 1, 1), 2.0, QStringLiteral("S"));
    estudio(401, QStringLiteral("TE"), QStringLiteral("201"), QStringLiteral("S"),
            fecha(2012, 1, 1), 2.0, QStringLiteral("S"));
    // One day against 480 hours for 3 points: 0.05, whether finished or not.
    estudio(401, QStringLiteral("DI"), QStringLiteral("301"), QStringLiteral("N"), Variant::null(),
            1.0, QStringLiteral("D"));
    // 2.5 semesters read as a whole number: 2 (ties to even), 2 points.
    estudio(401, QStringLiteral("MA"), QStringLiteral("601"), QStringLiteral("S"),
            fecha(2014, 1, 1), 2.5, QStringLiteral("S"));
    // A 480-hour course: 1 point; a mode without a rule: nothing.
    otroEstudio(401, QStringLiteral("CU"), 480);
    otroEstudio(401, QStringLiteral("SE"), 480);

    ASSERT_TRUE(correr(true));
    const Fila r = resultado(QStringLiteral("H-1"));
    // Compared with a tolerance because 0.05 has no exact binary form and the sum depends on the
    // order of adding. The percentage below is compared exactly, as it is stored.
    EXPECT_NEAR(r["val_educ"].toDouble(), 9.05, 1e-9);
    EXPECT_EQ(r["por_prit"].toDouble(), 9.05);
    EXPECT_EQ(r["val_prit"].toDouble(), 90500);
}

// A position may score one study mode and type by several rules; every one of them adds.
TEST_P(Generacion, EveryHourRuleOfAModeAndTypeAdds)
{
    empresa({});
    regla({.valOmac = "S"});
    reglaHoras(QStringLiteral("C1"), QStringLiteral("TE"), QStringLiteral("F"), 480, 1);
    reglaHoras(QStringLiteral("C1"), QStringLiteral("TE"), QStringLiteral("F"), 1440, 4);
    // Makes sure that the table really holds both rules. If a key let only one in, the expected 14
    // points would fail for a reason that has nothing to do with the calculation.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_prtdp where cod_empr = 1 and "
                                    "cod_carg = 'C1' and cod_modi = 'TE' and tip_educ = 'F'")),
              2);
    contrato({.empleado = 1301, .nro = QStringLiteral("DOBLE")});
    // Two semesters, 2880 hours: 6 points by the first rule and 8 by the second.
    estudio(1301, QStringLiteral("TE"), QStringLiteral("201"), QStringLiteral("S"),
            fecha(2012, 1, 1), 2.0, QStringLiteral("S"));
    ASSERT_TRUE(correr(true));
    EXPECT_EQ(resultado(QStringLiteral("DOBLE"))["val_educ"].toDouble(), 14);
}

// A request's profession is the text of the degree it names: "0101" keeps its zeros and finds
// the degree written so, whose study mode is profession 101; a code that is not a number reaches
// the profession-code check of the graduation date.
TEST_P(Generacion, RequestProfessionCodesAreTheirDegreesText)
{
    empresa({.solicitud = true, .expe = true});
    regla({.univ = 10});
    // Degrees after the reference date count from the card's issue date where it is required.
    exec({QStringLiteral("update bi_param set val_fech = 'S', fec_expe = :f where cod_empr = 1"),
          fecha(2011, 1, 1)});
    exec({QStringLiteral("insert into bi_dmoda (cod_empr, cod_modi, cod_prof, nom_prof, exg_tarp) "
                         "values (1, 'UN', 101, 'MEDICINA', 'S')")});
    contrato({.empleado = 1201, .nro = QStringLiteral("CEROS")});
    solicitud(1, 1201, QStringLiteral("CEROS"), P - 5.0, QStringLiteral("0101"));
    estudio(1201, QStringLiteral("UN"), QStringLiteral("0101"), QStringLiteral("S"),
            fecha(2015, 1, 1));
    exec({QStringLiteral("update bi_edfor set fec_extp = :f where cod_empl = 1201"),
          fecha(2016, 1, 1)});
    // This job begins before the card's issue date of 1 January 2016 and ends after it, so it
    // shows where counting starts: the detail must begin on the issue date, not on the day of
    // hiring or of graduation.
    exec({QStringLiteral("insert into bi_hvext (cod_empr, cod_empl, nom_empr, fec_ingr, fec_reti, "
                         "emp_actu) values (1, 1201, 'ANTERIOR', :d, :h, 'N')"),
          fecha(2015, 6, 1), fecha(2017, 1, 1)});
    contrato({.empleado = 1202, .nro = QStringLiteral("LETRAS")});
    solicitud(2, 1202, QStringLiteral("LETRAS"), P - 5.0, QStringLiteral("ABC"));
    estudio(1202, QStringLiteral("UN"), QStringLiteral("ABC"), QStringLiteral("S"),
            fecha(2015, 1, 1));

    // One bad code makes the run report failure, yet the contract with the zeros is stored. The 2
    // in the message is the place of the failing row in the walk.
    EXPECT_FALSE(correr(true));
    EXPECT_EQ(errores(),
              QStringList{QStringLiteral("<b>2</b>  ") +
                          bonus::msg::errorFechaGrado(
                              1202, bonus::msg::codigoProfesionInvalido(QStringLiteral("ABC")))});
    const Fila r = resultado(QStringLiteral("CEROS"));
    EXPECT_EQ(r["tit_univ"].toString(), QStringLiteral("S"));
    const QList<Fila> det = filas(
        QStringLiteral("select * from nm_prtpd where rmt_prit = :k and nom_empr = 'ANTERIOR'"),
        {r["rmt_prit"]});
    ASSERT_EQ(det.size(), 1);
    EXPECT_EQ(det[0]["fec_inic"].toDateTime(), fecha(2016, 1, 1));
}

// Several adjustments of the years meet here, and their order matters: homologation adds years,
// the exchange takes some away, and what remains is multiplied by the points per year.
TEST_P(Generacion, YearCapsHomologationAndExchange)
{
    empresa({.maxAnos = 10});
    regla({.cargo = "ANOS", .porAno = 2});
    regla({.cargo = "HOMO", .porAno = 2, .valStea = "S", .canStea = 2});
    regla({.cargo = "ANEX", .porAno = 1, .espe = 15, .valAnex = "S", .canAnex = 3});
    // Uses every adjustment at once: 6 years plus 2 by homologation are 8, less 3 exchanged are 5.
    // At 1 point a year that gives 5 points for years and 5 for the exchanged title.
    regla({.cargo = "LARGO",
           .porAno = 1,
           .espe = 5,
           .valAnex = "S",
           .canAnex = 3,
           .valStea = "S",
           .canStea = 2});
    // Eighty letters, so that the text naming this profession is sure to run past the width of its
    // column.
    const QString largo = QString(80, QLatin1Char('L'));
    profesion(QStringLiteral("UN"), 31, largo);
    profesion(QStringLiteral("UN"), 44, QStringLiteral("PSICOLOGIA"));

    struct Caso
    {
        const char* nro;
        const char* cargo;
        int anos;
        bool otrosTitulos; // two further graduated degrees
        double valExpe;
        int valAnti;
        const char* homStea;
        int valStea;
        const char* titEspe;
        double valEduc;
    };
    // Y-HOMO turns 5 years into 7, and the 2 added years are worth 4 of the 14 points. Y-HOMO-TOPE
    // already has the 10 years allowed, so nothing is homologated. Y-ANEX gives 3 of its 4 years
    // for 15 points, and Y-ANEX-IGUAL, with exactly 3, gives none.
    const std::vector<Caso> casos = {
        {"Y-12", "ANOS", 12, false, 10, 20, "N", 0, "N", 0},
        {"Y-HOMO", "HOMO", 5, true, 7, 14, "S", 4, "N", 0},
        {"Y-HOMO-TOPE", "HOMO", 10, true, 10, 20, "N", 0, "N", 0},
        {"Y-ANEX", "ANEX", 4, false, 1, 1, "N", 0, "S", 15},
        {"Y-ANEX-IGUAL", "ANEX", 3, false, 3, 3, "N", 0, "N", 0},
        {"Y-LARGO", "LARGO", 6, true, 5, 5, "S", 2, "S", 5},
    };
    double empleado = 500;
    for (const Caso& c : casos) {
        ++empleado;
        contrato({.empleado = empleado,
                  .nro = QString::fromLatin1(c.nro),
                  .cargo = QString::fromLatin1(c.cargo),
                  .ingreso = contratadoHace(c.anos)});
        if (c.otrosTitulos) {
            estudio(empleado, QStringLiteral("UN"), QStringLiteral("31"), QStringLiteral("S"),
                    fecha(2001, 1, 1));
            estudio(empleado, QStringLiteral("UN"), QStringLiteral("44"), QStringLiteral("S"),
                    fecha(2003, 1, 1));
        }
    }
    ASSERT_TRUE(correr(true));
    for (const Caso& c : casos) {
        const Fila r = resultado(QString::fromLatin1(c.nro));
        EXPECT_EQ(r["val_expe"].toDouble(), c.valExpe) << c.nro;
        EXPECT_EQ(r["val_anti"].toInt64(), c.valAnti) << c.nro;
        EXPECT_EQ(r["hom_stea"].toString(), QString::fromLatin1(c.homStea)) << c.nro;
        EXPECT_EQ(r["val_stea"].toInt64(), c.valStea) << c.nro;
        EXPECT_EQ(r["tit_espe"].toString(), QString::fromLatin1(c.titEspe)) << c.nro;
        EXPECT_EQ(r["val_educ"].toDouble(), c.valEduc) << c.nro;
    }
    EXPECT_EQ(resultado(QStringLiteral("Y-ANEX"))["tit_esph"].toString(), QStringLiteral("S"));
    EXPECT_EQ(resultado(QStringLiteral("Y-HOMO"))["tex_expe"].toString(),
              QStringLiteral("Se homologa segundo titulo profesional por años (2) de experiencia. "
                             "Se otorgan 4 puntos por homolgación.   2 punto(s) por cada año de "
                             "experiencia hasta un máximo de 10 puntos. Por este concepto se le "
                             "otorgan 14 punto(s)"));
    // Homologation, exchange (named after the first education row) and the years' text run past
    // the column's 250 characters: the first 250 are stored.
    const QString completo =
        QStringLiteral("Se homologa segundo titulo profesional por años (2) de experiencia. Se "
                       "otorgan 2 puntos por homolgación.  se le conceden 3 puntos por la "
                       "homolagoación del titulo de ") +
        largo +
        QStringLiteral("  1 punto(s) por cada año de experiencia hasta un máximo de 10 puntos. "
                       "Por este concepto se le otorgan 5 punto(s)");
    // Guards the check that follows: if the sentence were 250 characters or shorter, left(250)
    // would return all of it and the cut would not be tested.
    ASSERT_GT(completo.size(), 250);
    EXPECT_EQ(resultado(QStringLiteral("Y-LARGO"))["tex_expe"].toString(), completo.left(250));
}

TEST_P(Generacion, SecondUniversityDegreeCountsOnlyFurtherDegrees)
{
    empresa({});
    // The university degree itself is worth 0 here, so any points in val_educ can only come from
    // the further degree.
    regla({.espe = 10, .segTuni = "S"});
    profesion(QStringLiteral("UN"), 31, QStringLiteral("DERECHO"));
    profesion(QStringLiteral("UN"), 44, QStringLiteral("PSICOLOGIA"));
    // The requested degree (profession 0) and one further degree: nothing.
    contrato({.empleado = 601, .nro = QStringLiteral("S-1")});
    estudio(601, QStringLiteral("UN"), QStringLiteral("0"), QStringLiteral("S"), fecha(2000, 1, 1));
    estudio(601, QStringLiteral("UN"), QStringLiteral("31"), QStringLiteral("S"),
            fecha(2004, 1, 1));
    // Two further degrees: the later-graduated one scores, graduated or not.
    contrato({.empleado = 602, .nro = QStringLiteral("S-2")});
    estudio(602, QStringLiteral("UN"), QStringLiteral("0"), QStringLiteral("S"), fecha(2000, 1, 1));
    // Inserted before the degree of 2004 and marked as not graduated, so neither the order of
    // insertion nor the mark can explain the choice. The later date does.
    estudio(602, QStringLiteral("UN"), QStringLiteral("44"), QStringLiteral("N"),
            fecha(2012, 1, 1));
    estudio(602, QStringLiteral("UN"), QStringLiteral("31"), QStringLiteral("S"),
            fecha(2004, 1, 1));

    ASSERT_TRUE(correr(true));
    const Fila a = resultado(QStringLiteral("S-1"));
    EXPECT_EQ(a["tit_espe"].toString(), QStringLiteral("N"));
    EXPECT_EQ(a["val_educ"].toDouble(), 0);
    const Fila b = resultado(QStringLiteral("S-2"));
    EXPECT_EQ(b["tit_espe"].toString(), QStringLiteral("S"));
    EXPECT_EQ(b["tit_esph"].toString(), QStringLiteral("S"));
    EXPECT_EQ(b["nom_espe"].toString(), QStringLiteral("PSICOLOGIA"));
    EXPECT_EQ(b["fec_grad"].toDateTime(), fecha(2012, 1, 1));
    EXPECT_EQ(b["val_educ"].toDouble(), 10);
}

TEST_P(Generacion, DirectPercentageReplacesPercentageAndTextOnly)
{
    empresa({});
    regla({.univ = 20, .valDire = "S", .porDire = 45.5, .texDire = "TEXTO DEL CARGO"});
    contrato({.empleado = 701, .nro = QStringLiteral("D-1")});
    estudio(701, QStringLiteral("UN"), QStringLiteral("0"), QStringLiteral("S"), fecha(2000, 1, 1));
    ASSERT_TRUE(correr(true));
    const Fila r = resultado(QStringLiteral("D-1"));
    EXPECT_EQ(r["por_prit"].toDouble(), 45.5);
    EXPECT_EQ(r["tex_expe"].toString(), QStringLiteral("TEXTO DEL CARGO"));
    // Still 20 % of 1,000,000, from the points of the degree. If the value followed the replaced
    // percentage, it would be 455,000.
    EXPECT_EQ(r["val_prit"].toDouble(), 200000);
}

// A simulated run marks its results and details with 'T' and leaves requests, contracts and salary
// history alone. Before that it clears the simulated rows of the same company and process date,
// and nothing else.
TEST_P(Generacion, ASimulatedRunWritesOnlyTemporaryRows)
{
    empresa({.solicitud = true});
    regla({.porAno = 1});
    contrato({.empleado = 801,
              .nro = QStringLiteral("T-1"),
              .concepto = 10.0,
              .fechaConcepto = fecha(2020, 1, 1)});
    solicitud(1, 801, QStringLiteral("T-1"), P - 10.0);
    // Earlier rows: a real result and a simulated one of the date, simulated ones of another.
    const auto anterior = [&](const char* estado, TDateTime proceso) {
        exec({QStringLiteral("insert into nm_vamur (act_usua, act_hora, act_esta, cod_empr, "
                             "fec_proc, cod_empl, nro_cont) values ('X', :h, :e, 1, :p, 9, "
                             "'ANTES')"),
              P, QString::fromLatin1(estado), proceso});
    };
    // Five earlier rows: a real one and a simulated one of the date, and three simulated ones of
    // 30 days before. Only the second may go, which leaves one 'A' and three 'T' rows under this
    // contract number.
    anterior("A", P);
    anterior("T", P);
    for (int i = 0; i < 3; ++i)
        anterior("T", P - 30.0);

    ASSERT_TRUE(correr(true));
    const Fila r = resultado(QStringLiteral("T-1"));
    EXPECT_EQ(r["act_esta"].toString(), QStringLiteral("T"));
    EXPECT_EQ(r["rmt_soli"].toInt64(), 1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_prtpd where act_esta = 'T' and "
                                    "rmt_prit = :k"),
                     {r["rmt_prit"]}),
              1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_prtpd where act_esta <> 'T'")), 0);
    // Only the earlier simulation of the date went.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur where nro_cont = 'ANTES' and "
                                    "act_esta = 'A'")),
              1);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur where nro_cont = 'ANTES' and "
                                    "act_esta = 'T'")),
              3);
    // The request, the contract and the history are untouched.
    EXPECT_EQ(
        filas(QStringLiteral("select pro_cesa from nm_prtso")).value(0)["pro_cesa"].toString(),
        QStringLiteral("N"));
    EXPECT_EQ(contratoActual(QStringLiteral("T-1"))["con_fij1"].toDouble(), 10);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_hsuel")), 0);
    EXPECT_EQ(dtm->empresasSimuladas(), QList<int>{1});
    // The insert-only datasets never read the earlier simulated rows.
    EXPECT_EQ(dtm->TblNmVaMur->recordCount(), 1);
}

TEST_P(Generacion, ARealRunWithRequestsStoresEveryRowOfAContractTogether)
{
    empresa({.solicitud = true, .expe = true});
    regla({.porAno = 1, .univ = 10});
    profesion(QStringLiteral("UN"), 12, QStringLiteral("INGENIERIA"));
    const TDateTime pedido = P - 20.0;
    // A twelve-character contract number, kept whole in the history.
    const QString largo = QStringLiteral("ABCDEFGHIJ12");
    // 2170 days before P is 2150 before the request. With 790 days elsewhere the total is 2940, or
    // 8 whole years. Counted apart, 5 and 2 years would give only 7, so the days must be added
    // before they are divided by 360.
    contrato({.empleado = 901,
              .nro = largo,
              .ingreso = contratadoHace(6),
              .concepto = 1000.0,
              .fechaConcepto = fecha(2024, 5, 1)});
    solicitud(1, 901, largo, pedido, 12);
    estudio(901, QStringLiteral("UN"), QStringLiteral("12"), QStringLiteral("S"),
            fecha(2005, 1, 1));
    exec({QStringLiteral("insert into bi_hvext (cod_empr, cod_empl, nom_empr, fec_ingr, fec_reti, "
                         "emp_actu) values (1, 901, 'ANTERIOR', :d, :h, 'N')"),
          fecha(2006, 1, 1), fecha(2008, 3, 1)});
    // Another company's request with the same key stays pending.
    exec({QStringLiteral("insert into nm_prtso (cod_empr, rmt_soli, cod_empl, nro_cont, fec_soli, "
                         "pro_cesa) values (2, 1, 901, :n, :f, 'N')"),
          largo, pedido});
    // Two pending requests of one contract: listed, scored and stored once each.
    contrato({.empleado = 902, .nro = QStringLiteral("DOS"), .ingreso = contratadoHace(4)});
    // The two requests have different dates and numbers, so each gives a result of its own. As the
    // walk goes by requests, this contract takes the second and third places and the failing one
    // the fourth.
    solicitud(2, 902, QStringLiteral("DOS"), pedido - 30.0);
    solicitud(3, 902, QStringLiteral("DOS"), pedido);
    // The concept's date is later than the request: the row fails before it writes anything.
    contrato({.empleado = 903,
              .nro = QStringLiteral("TARDE"),
              .concepto = 480000.0,
              .fechaConcepto = P + 15.0});
    solicitud(4, 903, QStringLiteral("TARDE"), pedido);

    EXPECT_FALSE(correr(false));
    EXPECT_EQ(errores(),
              QStringList{QStringLiteral("<b>4</b>  ") + bonus::msg::fechaConceptoPosterior()});

    const Fila r = resultado(largo);
    EXPECT_EQ(r["rmt_soli"].toInt64(), 1);
    EXPECT_EQ(r["fec_calc"].toDateTime(), pedido);
    EXPECT_EQ(r["tit_univ"].toString(), QStringLiteral("S"));
    // 2150 days of service up to the request and 790 elsewhere after graduating: 8 years.
    EXPECT_EQ(r["val_expe"].toDouble(), 8);
    // 8 points for the years and 10 for the degree make 18 % of 1,000,000.
    EXPECT_EQ(r["val_prit"].toDouble(), 180000);
    // The service in the company, then the earlier employer, each with its result's key.
    const QList<Fila> det =
        filas(QStringLiteral("select * from nm_prtpd where rmt_prit = :k order by rmt_prtd"),
              {r["rmt_prit"]});
    ASSERT_EQ(det.size(), 2);
    EXPECT_EQ(det[0]["nom_empr"].toString(), QStringLiteral("EMPRESA UNO"));
    EXPECT_EQ(det[1]["nom_empr"].toString(), QStringLiteral("ANTERIOR"));
    EXPECT_EQ(det[1]["fec_inic"].toDateTime(), fecha(2006, 1, 1));

    // Takes the company as well as the number, because request numbers repeat between companies:
    // number 1 exists in both, and only that of company 1 may be marked.
    const auto procesada = [&](int empresa, int rmt) {
        return filas(QStringLiteral("select pro_cesa from nm_prtso where cod_empr = :e and "
                                    "rmt_soli = :r"),
                     {empresa, rmt})
            .value(0)["pro_cesa"]
            .toString();
    };
    EXPECT_EQ(procesada(1, 1), QStringLiteral("S"));
    EXPECT_EQ(procesada(2, 1), QStringLiteral("N"));
    EXPECT_EQ(procesada(1, 2), QStringLiteral("S"));
    EXPECT_EQ(procesada(1, 3), QStringLiteral("S"));
    EXPECT_EQ(procesada(1, 4), QStringLiteral("N"));

    const Fila k = contratoActual(largo);
    EXPECT_EQ(k["con_fij1"].toDouble(), r["val_prit"].toDouble());
    EXPECT_EQ(k["ant_fij1"].toDouble(), 1000);
    // With a request, the new value takes effect on the request's date, not on the anniversary of
    // hiring.
    EXPECT_EQ(k["fec_fij1"].toDateTime(), pedido);
    const QList<Fila> h =
        filas(QStringLiteral("select * from nm_hsuel where nro_cont = :n"), {largo});
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0]["fec_repo"].toDateTime(), pedido);
    EXPECT_EQ(h[0]["fec_fij1"].toDateTime(), pedido);

    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur where nro_cont = 'DOS'")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("select count(distinct rmt_soli) from nm_vamur where nro_cont "
                                    "= 'DOS'")),
              2);
    // The failed row left nothing behind.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur where nro_cont = 'TARDE'")), 0);
    EXPECT_EQ(contratoActual(QStringLiteral("TARDE"))["con_fij1"].toDouble(), 480000);
    // Every detail belongs to a stored result.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_prtpd d where not exists (select 1 "
                                    "from nm_vamur v where v.cod_empr = d.cod_empr and v.rmt_prit "
                                    "= d.rmt_prit)")),
              0);
}

TEST_P(Generacion, AFailureLateInTheRowUndoesEverythingTheRowWrote)
{
    empresa({.solicitud = true});
    regla({.porAno = 1});
    contrato({.empleado = 1001, .nro = QStringLiteral("U-1")});
    solicitud(1, 1001, QStringLiteral("U-1"), P - 5.0);
    // The salary history cannot be written: the result, details, request mark and contract
    // update written before it go with it.
    server->connection().exec(QStringLiteral("drop table nm_hsuel"));

    // The row fails at its last write, so this covers everything stored before it. The message
    // must name the employee, the contract and the step that failed; the reason after it comes
    // from the database and differs between engines, so only the beginning is compared.
    EXPECT_FALSE(correr(false));
    const QStringList e = errores();
    ASSERT_EQ(e.size(), 1);
    EXPECT_TRUE(e[0].startsWith(QStringLiteral("<b>1</b>  Empleado: 1001 Contrato: U-1 - Error al "
                                               "actualizar historico de sueldos. Error: ")))
        << e[0].toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_prtpd")), 0);
    EXPECT_EQ(
        filas(QStringLiteral("select pro_cesa from nm_prtso")).value(0)["pro_cesa"].toString(),
        QStringLiteral("N"));
    EXPECT_TRUE(contratoActual(QStringLiteral("U-1"))["con_fij1"].isNull());
}

TEST_P(Generacion, RequestAndContractUpdatesMustChangeExactlyOneRow)
{
    empresa({.solicitud = true});
    regla({.porAno = 1});
    contrato({.empleado = 1101, .nro = QStringLiteral("SIN-SOLI")});
    solicitud(1, 1101, QStringLiteral("SIN-SOLI"), P - 5.0);
    contrato({.empleado = 1102, .nro = QStringLiteral("SIN-CONT")});
    solicitud(2, 1102, QStringLiteral("SIN-CONT"), P - 5.0);
    // While the list is walked, the first request and the second contract disappear.
    progreso.alPaso = [&](int paso) {
        // The list is already being walked when this runs, so the contracts are still visited
        // although their rows are gone. An update that finds no row must count as a failure and
        // not pass in silence.
        if (paso == 1)
            exec({QStringLiteral("delete from nm_prtso where rmt_soli = 1")});
        else
            exec({QStringLiteral("delete from nm_contr where nro_cont = 'SIN-CONT'")});
    };
    EXPECT_FALSE(correr(false));
    EXPECT_EQ(
        errores(),
        (QStringList{QStringLiteral("<b>1</b>  ") +
                         bonus::msg::solicitudNoActualizada(1101, QStringLiteral("SIN-SOLI"), 1, 0),
                     QStringLiteral("<b>2</b>  ") +
                         bonus::msg::contratoCambio(1102, QStringLiteral("SIN-CONT"))}));
    // Both rows had a result to store when the update missed its target. None of it may stay, or a
    // result would exist without its processed request or its updated contract.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_hsuel")), 0);
}

// Another session takes the request or changes the contract after the row read them and before
// it stores them (a trigger of the result row stands in for it, inside the row's transaction):
// the row fails and leaves nothing.
TEST_P(Generacion, ARequestTakenOrAContractChangedMeanwhileFailsTheRow)
{
    // Each case pairs one change with the message of the check that has to notice it: the request
    // is no longer pending, or the contract no longer holds the value that the row read.
    struct Caso
    {
        const char* nombre;
        const char* cambio; // what the other session does
        QString error;
    };
    const Caso casos[] = {
        {"solicitud tomada", "update nm_prtso set pro_cesa = 'S'",
         bonus::msg::solicitudNoActualizada(1201, QStringLiteral("K-1"), 1, 0)},
        {"contrato cambiado", "update nm_contr set con_fij1 = 123",
         bonus::msg::contratoCambio(1201, QStringLiteral("K-1"))},
    };
    empresa({.solicitud = true});
    regla({.porAno = 1});
    contrato({.empleado = 1201, .nro = QStringLiteral("K-1")});
    solicitud(1, 1201, QStringLiteral("K-1"), P - 5.0);
    platform::db::Connection& db = server->connection();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const QString cambio = QString::fromLatin1(caso.cambio);
        // A PostgreSQL trigger needs a function. It is replaced on each pass with the change of
        // the case, while the trigger itself is dropped at the end of the pass.
        if (isPostgres()) {
            db.exec(QStringLiteral("create or replace function zn_otro() returns trigger language "
                                   "plpgsql as $$ begin %1; return new; end $$")
                        .arg(cambio));
            db.exec(QStringLiteral("create trigger zn_otro after insert on nm_vamur for each row "
                                   "execute function zn_otro()"));
        } else {
            db.exec(QStringLiteral("create trigger zn_otro after insert on nm_vamur begin %1; end")
                        .arg(cambio));
        }
        EXPECT_FALSE(correr(false));
        EXPECT_EQ(errores(), QStringList{QStringLiteral("<b>1</b>  ") + caso.error});
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur")), 0);
        EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_hsuel")), 0);
        // The trigger's own change was made inside the row's transaction, so it is undone as well:
        // the request is pending again, and the next case starts from the same data.
        EXPECT_EQ(filas(QStringLiteral("select pro_cesa from nm_prtso")).value(0)["pro_cesa"],
                  Variant(QStringLiteral("N")));
        EXPECT_TRUE(contratoActual(QStringLiteral("K-1"))["con_fij1"].isNull());
        // Without this the next pass could not create a trigger of the same name. The two engines
        // write the command differently: PostgreSQL wants the table named.
        db.exec(isPostgres() ? QStringLiteral("drop trigger zn_otro on nm_vamur")
                             : QStringLiteral("drop trigger zn_otro"));
    }
}

// The database goes away while the list is walked: the run stops at the contract under way,
// undone, with one line, and the contracts stored before stay whole.
TEST_P(Generacion, ALostDatabaseStopsTheRunAndKeepsWhatWasStored)
{
    // Groups of two: the first two contracts are committed before the database goes, before the
    // third contract.
    const std::unique_ptr<platform::db::Connection> otra = perderBaseAntesDe(3);
    EXPECT_FALSE(correr(false));

    const bonus::TResumenGeneracion& r = dtm->resumenGeneracion();
    EXPECT_FALSE(r.accesoPerdido.isEmpty());
    // Counts the contracts that were committed, not those begun: the third was announced to the
    // progress, which is why pasos has 3 entries.
    EXPECT_EQ(r.procesados, 2);
    EXPECT_EQ(progreso.pasos.size(), 3);
    const QStringList e = errores();
    ASSERT_EQ(e.size(), 1);
    // The single line carries the counter of the contract under way. The two that were never
    // reached get no line of their own.
    EXPECT_EQ(e[0],
              QStringLiteral("<b>3</b>  ") + bonus::msg::accesoPerdido(r.accesoPerdido, 2, 5));
    EXPECT_TRUE(
        e[0].startsWith(QStringLiteral("<b>3</b>  Se perdió el acceso a la base de datos: ")))
        << e[0].toStdString();
    EXPECT_TRUE(e[0].endsWith(QStringLiteral(". Contratos procesados: 2 de 5.")))
        << e[0].toStdString();

    // Read on a connection of its own: the run's may be gone.
    const auto contar = [&](const QString& sql) {
        return otra->run(sql, {}).rows.at(0).at(0).toLongLong();
    };
    EXPECT_EQ(contar(QStringLiteral("select count(*) from nm_vamur")), 2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from nm_vamur where nro_cont in ('L-1', "
                                    "'L-2')")),
              2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from nm_prtpd")), 2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from nm_hsuel")), 2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from nm_prtso where pro_cesa = 'S'")), 2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from nm_contr where con_fij1 is not null")),
              2);
}

// The database goes away while a group is open: the contracts of that group go with it, and the
// line counts only what had been committed.
TEST_P(Generacion, ALostDatabaseTakesTheOpenGroupWithIt)
{
    // Groups of two: contracts 1 and 2 committed, 3 stored in the open group, lost before 4.
    const std::unique_ptr<platform::db::Connection> otra = perderBaseAntesDe(4);
    EXPECT_FALSE(correr(false));

    const bonus::TResumenGeneracion& r = dtm->resumenGeneracion();
    EXPECT_FALSE(r.accesoPerdido.isEmpty());
    // Three contracts had been calculated, but the third was in the group that was lost. Counting
    // it would tell the user that rows exist which do not.
    EXPECT_EQ(r.procesados, 2);
    EXPECT_EQ(errores(), QStringList{QStringLiteral("<b>4</b>  ") +
                                     bonus::msg::accesoPerdido(r.accesoPerdido, 2, 5)});
    const auto contar = [&](const QString& sql) {
        return otra->run(sql, {}).rows.at(0).at(0).toLongLong();
    };
    EXPECT_EQ(contar(QStringLiteral("select count(*) from nm_vamur where nro_cont in ('L-1', "
                                    "'L-2')")),
              2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from nm_vamur")), 2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from nm_prtpd")), 2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from nm_hsuel")), 2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from nm_prtso where pro_cesa = 'S'")), 2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from nm_contr where con_fij1 is not null")),
              2);
}

// The server ends the run's session in the middle of a contract's writes: the open group is
// gone, and the line gives the server's reason, not that of undoing what was already gone.
TEST_P(Generacion, ASessionEndedInTheMiddleOfAContractGivesTheServersReason)
{
    if (!isPostgres())
        GTEST_SKIP() << "only the server ends a session from inside a statement";
    empresa({.solicitud = true});
    regla({.porAno = 1});
    for (int i = 1; i <= 3; ++i) {
        const QString nro = QStringLiteral("T-%1").arg(i);
        contrato({.empleado = 1370.0 + i, .nro = nro});
        solicitud(i, 1370.0 + i, nro, P - 5.0);
    }
    auto& db = server->connection();
    // The function ends the session it runs in, and only for contract T-2, at the write of its
    // salary history. By then the result and details of T-2 are written, and all of T-1 waits in
    // the same open group.
    db.exec(QStringLiteral("create or replace function zn_fin() returns trigger language plpgsql "
                           "as $$ begin if new.nro_cont = 'T-2' then perform "
                           "pg_terminate_backend(pg_backend_pid()); end if; return new; end $$"));
    db.exec(QStringLiteral("create trigger zn_fin before insert on nm_hsuel for each row execute "
                           "function zn_fin()"));
    // One group for the three contracts, so T-1 is lost too and the number of processed contracts
    // has to be 0.
    dtm->agruparContratos(250, std::chrono::hours(1));
    EXPECT_FALSE(correr(false));

    const bonus::TResumenGeneracion& r = dtm->resumenGeneracion();
    // Only a part of the word is looked for, in any case, because the full wording belongs to the
    // server. It shows that the first error was kept and not replaced by that of a rollback on a
    // dead connection.
    EXPECT_TRUE(r.accesoPerdido.contains(QStringLiteral("terminat"), Qt::CaseInsensitive))
        << r.accesoPerdido.toStdString();
    EXPECT_EQ(r.procesados, 0);
    EXPECT_EQ(errores(), QStringList{QStringLiteral("<b>2</b>  ") +
                                     bonus::msg::accesoPerdido(r.accesoPerdido, 0, 3)});
    const std::unique_ptr<platform::db::Connection> otra =
        platform::db::Connection::open(settings());
    for (const char* tabla : {"nm_vamur", "nm_prtpd", "nm_hsuel"}) {
        SCOPED_TRACE(tabla);
        EXPECT_EQ(
            otra->run(QStringLiteral("select count(*) from ") + QString::fromLatin1(tabla), {})
                .rows.at(0)
                .at(0)
                .toLongLong(),
            0);
    }
}

// A contract that fails at its last write, between two others of the same open group: its own
// rows are undone back to its savepoint, the group goes on and the others are stored.
TEST_P(Generacion, AFailingContractInTheMiddleOfAGroupLeavesNothingAndTheOthersStand)
{
    empresa({.solicitud = true});
    regla({.porAno = 1});
    for (int i = 1; i <= 3; ++i) {
        const QString nro = QStringLiteral("M-%1").arg(i);
        contrato({.empleado = 1350.0 + i, .nro = nro});
        solicitud(i, 1350.0 + i, nro, P - 5.0);
    }
    auto& db = server->connection();
    // On PostgreSQL an error leaves the whole transaction unusable until it is rolled back to a
    // savepoint, so M-3 could not be written without one. In SQLite, abort undoes the failing
    // statement and keeps the transaction open.
    if (isPostgres()) {
        db.exec(QStringLiteral("create or replace function zn_falla() returns trigger language "
                               "plpgsql as $$ begin if new.nro_cont = 'M-2' then raise exception "
                               "'falla de prueba'; end if; return new; end $$"));
        db.exec(QStringLiteral("create trigger zn_falla before insert on nm_hsuel for each row "
                               "execute function zn_falla()"));
    } else {
        db.exec(QStringLiteral("create trigger zn_falla before insert on nm_hsuel when "
                               "new.nro_cont = 'M-2' begin select raise(abort, 'falla de "
                               "prueba'); end"));
    }
    // What another session sees while the group is open, before the third contract.
    const std::unique_ptr<platform::db::Connection> otra =
        platform::db::Connection::open(settings());
    const auto contar = [&](const QString& sql) {
        return otra->run(sql, {}).rows.at(0).at(0).toLongLong();
    };
    // One group for the whole list, however slow the machine.
    dtm->agruparContratos(250, std::chrono::hours(1));
    // Starts at -1 so that a callback that never ran cannot be mistaken for a count of 0, which is
    // the expected answer here.
    qint64 vistosEnGrupo = -1;
    progreso.alPaso = [&](int paso) {
        if (paso == 3)
            vistosEnGrupo = contar(QStringLiteral("select count(*) from nm_vamur"));
    };
    EXPECT_FALSE(correr(false));
    // M-1 was already written when the third contract began, but the other session must not see
    // it: the group is still uncommitted, and the failure of M-2 neither committed nor closed it.
    EXPECT_EQ(vistosEnGrupo, 0);

    const QStringList e = errores();
    ASSERT_EQ(e.size(), 1);
    EXPECT_TRUE(e[0].startsWith(QStringLiteral("<b>2</b>  "))) << e[0].toStdString();
    EXPECT_TRUE(e[0].contains(QStringLiteral("falla de prueba"))) << e[0].toStdString();
    // Failed contracts count as processed as well, so the number stored is 3 - 1 = 2.
    EXPECT_EQ(dtm->resumenGeneracion().procesados, 3);
    EXPECT_EQ(dtm->resumenGeneracion().fallidos, 1);

    EXPECT_EQ(contar(QStringLiteral("select count(*) from nm_vamur where nro_cont in ('M-1', "
                                    "'M-3')")),
              2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from nm_vamur where nro_cont = 'M-2'")), 0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from nm_prtpd")), 2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from nm_hsuel")), 2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from nm_prtso where pro_cesa = 'S'")), 2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from nm_prtso where pro_cesa = 'S' and "
                                    "nro_cont = 'M-2'")),
              0);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from nm_contr where con_fij1 is not null")),
              2);
    EXPECT_EQ(contar(QStringLiteral("select count(*) from nm_contr where con_fij1 is not null "
                                    "and nro_cont = 'M-2'")),
              0);
}

// Before the user is asked anything (whether to cancel) and when the run is cancelled, the open
// group is committed: nobody waits on the answer, and what was done before the cancel is stored.
TEST_P(Generacion, AQuestionAndACancelCommitTheOpenGroup)
{
    empresa({});
    regla({.porAno = 1});
    for (int i = 1; i <= 5; ++i)
        contrato({.empleado = 1450.0 + i, .nro = QStringLiteral("Q-%1").arg(i)});
    const std::unique_ptr<platform::db::Connection> otra =
        platform::db::Connection::open(settings());
    // Counts on the second connection, and so sees only what is committed. The same query on the
    // run's own connection would also show the rows of the open group.
    const auto vistos = [&] {
        return otra->run(QStringLiteral("select count(*) from nm_vamur"), {})
            .rows.at(0)
            .at(0)
            .toLongLong();
    };
    // Only the questions and the cancel commit here, however slow the machine.
    dtm->agruparContratos(250, std::chrono::hours(1));
    QList<qint64> antes;
    QList<qint64> despues;
    progreso.alPaso = [&](int paso) {
        // At the first step no contract is done yet, so asking would commit nothing. Steps 2, 3
        // and 4 each come with exactly one finished contract waiting in the group.
        if (paso < 2)
            return;
        antes << vistos();
        progreso.preguntar();
        despues << vistos();
    };
    // The callback of step 4 still runs before the cancel is set, so there are three questions in
    // all. The fourth contract is then finished, and the cancel commits it.
    progreso.cancelarTras = 4;
    EXPECT_TRUE(correr(false));
    // Before each question only what earlier questions committed; after it, every contract done.
    EXPECT_EQ(antes, (QList<qint64>{0, 1, 2}));
    // At step 2 the first contract is waiting: 0 rows are seen before the question and 1 after it.
    // At step 3 the second waits in a new group, which gives 1 and then 2.
    EXPECT_EQ(despues, (QList<qint64>{1, 2, 3}));
    // The cancel came with the fourth contract under way: it finished, and its group is stored.
    EXPECT_TRUE(dtm->resumenGeneracion().cancelado);
    EXPECT_EQ(dtm->resumenGeneracion().procesados, 4);
    EXPECT_EQ(vistos(), 4);
    // A run that ends early must not leave its transaction open, since the next work on the
    // connection would join it.
    EXPECT_FALSE(server->inTransaction());
}

// A copy of the SQLite file alone, without its write-ahead log, taken after a run while the
// program is still open, holds the run's rows.
TEST_P(Generacion, ACopyOfTheDatabaseFileAloneHoldsTheRun)
{
    if (isPostgres())
        GTEST_SKIP() << "the server keeps its own files";
    empresa({.solicitud = true});
    regla({.porAno = 1});
    contrato({.empleado = 1401, .nro = QStringLiteral("C-1")});
    solicitud(1, 1401, QStringLiteral("C-1"), P - 5.0);
    EXPECT_TRUE(correr(false));

    // Only the main file is copied. Rows still in the write-ahead log would be missing from the
    // copy, so the run must have brought them into the file by the time it returns.
    const QString copia = settings().file + QStringLiteral(".copia");
    ASSERT_TRUE(QFile::copy(settings().file, copia));
    platform::db::ConnectionSettings s = settings();
    s.file = copia;
    const std::unique_ptr<platform::db::Connection> c = platform::db::Connection::open(s);
    for (const char* tabla : {"nm_vamur", "nm_prtpd", "nm_hsuel"})
        EXPECT_EQ(c->run(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabla)), {})
                      .rows.at(0)
                      .at(0)
                      .toLongLong(),
                  1)
            << tabla;
}

// Each case fails for a different reason, except one that is stored between them. The walk must
// reach the last one, and each line must carry the place of its contract in the list.
TEST_P(Generacion, FailuresAreListedWithTheirCounterAndTheWalkGoesOn)
{
    empresa({.solicitud = true});
    regla({.porAno = 1, .valOmac = "S"});
    // Zero hours would be a divisor. The rule is harmless to contracts without a study of this
    // mode, and so BIEN is stored although the same rule exists for its position.
    reglaHoras(QStringLiteral("C1"), QStringLiteral("TE"), QStringLiteral("F"), 0, 1);
    reglaHoras(QStringLiteral("C1"), QStringLiteral("DI"), QStringLiteral("F"), 480, 1);
    const TDateTime pedido = P - 10.0;
    struct Caso
    {
        double empleado;
        const char* nro;
        std::function<void()> preparar;
        QString mensaje; // empty: stored
    };
    // The employee number doubles as the request number, so the walk follows the order of the
    // cases. The number and the contract are overwritten here, which is why the cases can pass 0
    // for the employee.
    const auto k = [&](double e, const char* nro, Contrato c = {.empleado = 0}) {
        c.empleado = e;
        c.nro = QString::fromLatin1(nro);
        contrato(c);
        solicitud(static_cast<int>(e), e, c.nro, pedido);
    };
    const QString cero = QStringLiteral("0");
    // The lambdas only describe the data; nothing is inserted until preparar is called. They
    // capture k, cero and pedido by reference, so the cases must not outlive this test body.
    const std::vector<Caso> casos = {
        {1, "SIN-REGLA",
         [&] { k(1, "SIN-REGLA", {.empleado = 0, .cargo = QStringLiteral("NOEXIS")}); },
         QStringLiteral("Empleado: 1 Contrato: SIN-REGLA Puntaje no definido para el cargo "
                        "(NOEXIS)")},
        {2, "BIEN", [&] { k(2, "BIEN"); }, {}},
        {3, "HORAS-0",
         [&] {
             k(3, "HORAS-0");
             estudio(3, QStringLiteral("TE"), cero, QStringLiteral("S"), fecha(2010, 1, 1), 1.0,
                     QStringLiteral("S"));
         },
         bonus::msg::horasCero(3, QStringLiteral("HORAS-0"), QStringLiteral("C1"),
                               QStringLiteral("TE"), QStringLiteral("F"))},
        {4, "UNIDAD",
         [&] {
             k(4, "UNIDAD");
             estudio(4, QStringLiteral("DI"), cero, QStringLiteral("S"), fecha(2010, 1, 1), 1.0,
                     QStringLiteral("X"));
         },
         bonus::msg::unidadTiempoInvalida(4, QStringLiteral("UNIDAD"), QStringLiteral("X"),
                                          QStringLiteral("DI"))},
        {5, "SUELDO-0",
         [&] {
             // The contract holds an old value, and its percentage of the salary would mean
             // dividing by 0.
             k(5, "SUELDO-0",
               {.empleado = 0, .sueldo = 0, .concepto = 10.0, .fechaConcepto = fecha(2020, 1, 1)});
         },
         bonus::msg::sueldoCero(5, QStringLiteral("SUELDO-0"))},
        {6, "POSTERIOR", [&] { k(6, "POSTERIOR", {.empleado = 0, .ingreso = pedido + 1.0}); },
         bonus::msg::ingresoPosterior(6, QStringLiteral("POSTERIOR"), pedido + 1.0, pedido)},
        {7, "SIN-INGRESO",
         [&] { k(7, "SIN-INGRESO", {.empleado = 0, .ingreso = Variant::null()}); },
         bonus::msg::fechaNula(7, QStringLiteral("SIN-INGRESO"),
                               QStringLiteral("fecha de ingreso"))},
        {8, "SIN-FECHA",
         [&] {
             // Built without the helper, because this request needs a null date and the helper
             // gives every request the same valid one.
             contrato({.empleado = 8, .nro = QStringLiteral("SIN-FECHA")});
             solicitud(8, 8, QStringLiteral("SIN-FECHA"), Variant::null());
         },
         bonus::msg::fechaNula(8, QStringLiteral("SIN-FECHA"),
                               QStringLiteral("fecha de la solicitud"))},
        // A century of service does not fit the 16-bit day count.
        {9, "SIGLO", [&] { k(9, "SIGLO", {.empleado = 0, .ingreso = fecha(1900, 1, 1)}); },
         QStringLiteral("*")},
    };
    for (const Caso& c : casos)
        c.preparar();

    EXPECT_FALSE(correr(false));
    const QStringList e = errores();
    // A fatal check, because the loop below takes lines by index and would run past the end of a
    // shorter list.
    ASSERT_EQ(e.size(), 8) << e.join(QLatin1Char('\n')).toStdString();
    // Two counters, because they part at the stored case: contador moves with every contract,
    // linea only with those that failed. The second error line therefore begins with 3, not 2.
    int linea = 0;
    int contador = 0;
    for (const Caso& c : casos) {
        ++contador;
        const QString nro = QString::fromLatin1(c.nro);
        const qint64 guardados =
            cuenta(QStringLiteral("select count(*) from nm_vamur where nro_cont = :n"), {nro});
        if (c.mensaje.isEmpty()) {
            EXPECT_EQ(guardados, 1) << c.nro;
            continue;
        }
        const QString prefijo = QStringLiteral("<b>%1</b>  ").arg(contador);
        // The asterisk stands for any text. From 1900 to the request there are more than 46,000
        // days, over the 32,767 of a 16-bit number, and the wording of that error is left open.
        if (c.mensaje == QLatin1String("*"))
            EXPECT_TRUE(e[linea].startsWith(prefijo) && e[linea].size() > prefijo.size())
                << e[linea].toStdString();
        else
            EXPECT_EQ(e[linea], prefijo + c.mensaje);
        ++linea;
        EXPECT_EQ(guardados, 0) << c.nro;
    }
    EXPECT_EQ(dtm->resumenGeneracion().fallidos, 8);
    EXPECT_EQ(dtm->resumenGeneracion().procesados, 9);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_prtso where pro_cesa = 'S'")), 1);
}

namespace {

// A contract with the outcome expected for its concept. Here nullopt means that the result is
// stored but the contract and the salary history stay as they were.
struct Aniversario
{
    const char* nro;
    TDateTime ingreso;
    Variant concepto;
    int ausencia;                        // days of absence, counted, before the process date
    std::optional<TDateTime> fechaNueva; // the concept's date after the run; nullopt: held back
};

} // namespace

// Without requests the concept takes effect on the anniversary of hiring in the calculation
// year; a value already held waits when that month has not come yet.
TEST_P(Generacion, AnniversaryRulesWithoutRequests)
{
    empresa({});
    regla({.univ = 10});
    // A date in March, so that hiring months both before and after it occur among the cases.
    const TDateTime proceso = fecha(2027, 3, 10);
    // ABRIL waits because April has not come, MARZO does not although the 15th is still ahead.
    // PRIMERO holds no value and so does not wait. IGUAL already holds the 100,000 that the run
    // computes, so there is nothing to update. BISIESTO falls back to 28 February because 2027 has
    // no 29th.
    const std::vector<Aniversario> casos = {
        {"ABRIL", fecha(2015, 4, 20), 100.0, 0, std::nullopt},
        {"MARZO", fecha(2015, 3, 15), 100.0, 0, fecha(2027, 3, 15)}, // days are not compared
        {"AUSENTE", fecha(2015, 3, 1), 100.0, 40, std::nullopt},     // 10 April
        {"PRIMERO", fecha(2015, 4, 20), Variant::null(), 0, fecha(2027, 4, 20)},
        {"IGUAL", fecha(2015, 1, 5), 100000.0, 0, std::nullopt},
        {"BISIESTO", fecha(2016, 2, 29), 100.0, 0, fecha(2027, 2, 28)},
    };
    double empleado = 1200;
    for (const Aniversario& c : casos) {
        ++empleado;
        const QString nro = QString::fromLatin1(c.nro);
        contrato({.empleado = empleado,
                  .nro = nro,
                  .ingreso = c.ingreso,
                  .concepto = c.concepto,
                  .fechaConcepto = fecha(2020, 1, 1)});
        estudio(empleado, QStringLiteral("UN"), QStringLiteral("0"), QStringLiteral("S"),
                fecha(2000, 1, 1));
        if (c.ausencia > 0)
            ausencia(empleado, nro, fecha(2020, 6, 1), c.ausencia);
    }
    ASSERT_TRUE(correr(false, proceso)) << errores().join(QLatin1Char('\n')).toStdString();
    for (const Aniversario& c : casos) {
        const QString nro = QString::fromLatin1(c.nro);
        // 10 % of 1,000,000 for every case. The result is stored even where the contract's update
        // is held back.
        EXPECT_EQ(resultado(nro)["val_prit"].toDouble(), 100000) << c.nro;
        const Fila k = contratoActual(nro);
        const qint64 historia =
            cuenta(QStringLiteral("select count(*) from nm_hsuel where nro_cont = :n"), {nro});
        if (c.fechaNueva) {
            EXPECT_EQ(k["con_fij1"].toDouble(), 100000) << c.nro;
            EXPECT_EQ(k["fec_fij1"].toDateTime(), *c.fechaNueva) << c.nro;
            EXPECT_EQ(historia, 1) << c.nro;
        } else {
            EXPECT_EQ(k["con_fij1"].toDouble(), c.concepto.toDouble()) << c.nro;
            EXPECT_EQ(k["fec_fij1"].toDateTime(), fecha(2020, 1, 1)) << c.nro;
            EXPECT_EQ(historia, 0) << c.nro;
        }
    }
}

TEST_P(Generacion, AbsenceDaysPushingTheAnniversaryIntoTheNextYearHoldTheUpdateBack)
{
    empresa({});
    regla({.univ = 10});
    contrato({.empleado = 1301,
              .nro = QStringLiteral("DIC"),
              .ingreso = fecha(2010, 12, 1),
              .concepto = 100.0,
              .fechaConcepto = fecha(2020, 1, 1)});
    // 35 days after 1 December 2026 is 5 January 2027, a date outside the year of the calculation,
    // so the old value stays.
    ausencia(1301, QStringLiteral("DIC"), fecha(2019, 5, 1), 35);
    // A company that does not count service takes no absence days, whatever an earlier
    // calculation left behind.
    ASSERT_TRUE(correr(false, fecha(2026, 12, 20)));
    EXPECT_EQ(contratoActual(QStringLiteral("DIC"))["con_fij1"].toDouble(), 100);

    exec({QStringLiteral("delete from nm_vamur")});
    empresa({.expi = false});
    // Plants a leftover of 35 days. If the run used it instead of clearing or ignoring it, the
    // date would again move into January and the update would be held back as in the first run.
    dtm->gSmDiasAusentismo = 35;
    ASSERT_TRUE(correr(false, fecha(2026, 12, 20)));
    EXPECT_EQ(contratoActual(QStringLiteral("DIC"))["fec_fij1"].toDateTime(), fecha(2026, 12, 1));
}

TEST_P(Generacion, CancelFinishesTheContractUnderWay)
{
    empresa({});
    regla({.porAno = 1});
    for (int i = 1; i <= 3; ++i)
        contrato({.empleado = 1400.0 + i, .nro = QStringLiteral("C-%1").arg(i)});
    // The flag goes up when the second contract begins; that one is completed and the third is not
    // started, hence 2 processed of a total of 3.
    progreso.cancelarTras = 2;
    ASSERT_TRUE(correr(true));
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur")), 2);
    EXPECT_EQ(dtm->resumenGeneracion().total, 3);
    EXPECT_EQ(dtm->resumenGeneracion().procesados, 2);
    EXPECT_TRUE(dtm->resumenGeneracion().cancelado);

    // The module's stop entry asks the same way.
    progreso.cancelarTras = 0;
    progreso.alPaso = [](int) { bonus::gBoCancelarGeneracion = true; };
    ASSERT_TRUE(correr(true));
    // One row and not three: the second simulation cleared the two rows of the first before it
    // stored the contract under way.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur")), 1);
    EXPECT_TRUE(dtm->resumenGeneracion().cancelado);
    // The run puts the global flag down itself. Left up, it would stop the next run after its
    // first contract.
    EXPECT_FALSE(bonus::gBoCancelarGeneracion);
    EXPECT_EQ(progreso.finales, 2);
}

TEST_P(Generacion, ARealRunReplacesOnlyWhatItComputesAgain)
{
    empresa({});
    regla({.porAno = 1});
    contrato({.empleado = 1501, .nro = QStringLiteral("A")});
    contrato({.empleado = 1502, .nro = QStringLiteral("B")});
    ASSERT_TRUE(correr(false));
    const Fila a1 = resultado(QStringLiteral("A"));
    const Fila b1 = resultado(QStringLiteral("B"));

    // A second run of the date over contract A alone.
    dtm->reasignarQBE(false);
    // Narrows the list after the full one was assigned, so the order of these two calls matters.
    // The shared statement is wrapped as a subquery, which keeps the columns and the order the
    // walk expects.
    dtm->QryQBE->setCommandText(
        QStringLiteral("select * from (") + TDtmNmVamur::sentenciaContratos(false) +
        QStringLiteral(") q where nro_cont = 'A' order by ") + TDtmNmVamur::ordenContratos(false));
    ASSERT_TRUE(correr(false, P, false));
    const Fila a2 = resultado(QStringLiteral("A"));
    // A new key shows that A was calculated and stored again. B keeps its key, so the cleaning
    // goes by the contracts of the run and not by the process date alone.
    EXPECT_NE(a2["rmt_prit"].toInt64(), a1["rmt_prit"].toInt64());
    EXPECT_EQ(resultado(QStringLiteral("B"))["rmt_prit"].toInt64(), b1["rmt_prit"].toInt64());
    // Details went with their results and keys never repeat.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_prtpd")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("select count(distinct rmt_prtd) from nm_prtpd")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_prtpd where rmt_prit = :k"),
                     {a2["rmt_prit"]}),
              1);
}

TEST_P(Generacion, StoringFailuresNameTheStepAndKeepTheDatabaseReason)
{
    empresa({});
    regla({.porAno = 1});
    contrato({.empleado = 1601, .nro = QStringLiteral("DUP")});
    contrato({.empleado = 1602, .nro = QStringLiteral("CLAVE")});
    // One result per contract number: an earlier result of another date makes the insert fail.
    server->connection().exec(
        QStringLiteral("create unique index ix_prueba_unico on nm_vamur (cod_empr, nro_cont)"));
    // A real result from 400 days before: a simulated run does not clear it, and the unique index
    // then refuses the new row of the same contract.
    exec({QStringLiteral("insert into nm_vamur (act_usua, act_hora, act_esta, cod_empr, fec_proc, "
                         "cod_empl, nro_cont) values ('X', :h, 'A', 1, :p, 1601, 'DUP')"),
          P, P - 400.0});
    EXPECT_FALSE(correr(true));
    const QStringList e = errores();
    ASSERT_EQ(e.size(), 1);
    const QString datos = QStringLiteral("<b>1</b>  Empleado: 1601 Contrato: DUP - Error al grabar "
                                         "datos del proceso. ");
    EXPECT_TRUE(e[0].startsWith(datos) && e[0].size() > datos.size()) << e[0].toStdString();

    // A detail key that would be 0 is refused, and its result goes with it.
    server->connection().exec(QStringLiteral("drop index ix_prueba_unico"));
    exec({QStringLiteral("delete from nm_vamur")});
    exec({QStringLiteral("delete from nm_prtpd")});
    // The next key is the highest one plus 1, so -1 leads to 0. The row belongs to company 9,
    // which shows that the numbering looks at the whole table, and it keeps the run of company 1
    // from deleting it.
    exec({QStringLiteral("insert into nm_prtpd (act_usua, act_hora, act_esta, cod_empr, rmt_prit, "
                         "rmt_prtd) values ('X', :h, 'A', 9, 1, -1)"),
          P});
    EXPECT_FALSE(correr(true));
    EXPECT_EQ(errores().value(0), QStringLiteral("<b>1</b>  ") +
                                      bonus::msg::errorGrabarDetalles(
                                          1601, QStringLiteral("DUP"),
                                          bonus::msg::claveNoAsignada(QStringLiteral("RMT_PRTD"))));
    // Both contracts fail here, since each is undone and the next one meets the same highest key.
    // Only the first line is compared above, but no result of either may remain.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur")), 0);
}

TEST_P(Generacion, DetailKeysAreTakenUnderALockOnPostgreSQL)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite serialises writers itself";
    auto otro = std::make_unique<platform::appserver::SqlAppServer>(
        platform::db::Connection::open(settings()));
    // Tells whether another session could take the lock. It has to be another session, because
    // PostgreSQL grants an advisory lock again to the session that already holds it.
    const auto libre = [&] {
        platform::dataset::SDCOMConnection c;
        c.setAppServer(otro.get());
        c.setConnected(true);
        SClientDataSet q(nullptr, QStringLiteral("QryLibre"));
        q.setRemoteServer(&c);
        q.setProviderName(QStringLiteral("DtsPTemporal"));
        // The lock's key is the table name in capitals, while the call below passes it in small
        // letters.
        q.setCommandText(QStringLiteral("select case when pg_try_advisory_xact_lock("
                                        "hashtext('NM_PRTPD')) then 1 else 0 end as libre"));
        otro->beginTransaction();
        q.open();
        const bool r = q.field(0).asInteger() == 1;
        // The trial itself takes the lock when it is free. The rollback gives it back, so that
        // asking does not block the session under test.
        otro->rollbackTransaction();
        return r;
    };
    server->beginTransaction();
    // An empty table gives 1 as its first key. The lock is held until the transaction ends, so a
    // second writer cannot read the same highest key before this one is committed.
    EXPECT_EQ(general::ObtSiguienteConsecutivo(QStringLiteral("rmt_prtd"),
                                               QStringLiteral("nm_prtpd"), 1, dtm->TblNmPrtpd),
              1);
    EXPECT_FALSE(libre());
    server->commitTransaction();
    EXPECT_TRUE(libre());
}

// TEST_P only defines the bodies. This line gives them their parameters, so a new test of the
// fixture needs no registration of its own.
ZN_INSTANTIATE_ENGINES(Generacion);

namespace {

// Both demo companies, generated on the demo's process date as a clerk would: a simulation,
// then the real run.
class GeneracionDemo : public DemoServerTest
{
protected:
    void SetUp() override
    {
        DemoServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        crearModuloCalculo(dcom.get(), cds, lib, dtm);
        dtm->setCodiUsua([] { return Usuario; });
    }
    void TearDown() override
    {
        dtm.reset();
        lib.reset();
        cds.reset();
        platform::Application::setTag(0);
        ServerTest::TearDown();
    }

    bool correr(int empresa, bool simulacion)
    {
        // The tag must be set first, because it chooses the company whose parameters are loaded on
        // the next line.
        platform::Application::setTag(empresa);
        EXPECT_TRUE(dtm->VerificarParametros(dtm->gParametros));
        // Unlike the other fixture, this one has no record of the company it runs for, so whether
        // the list goes by requests is taken from the parameters just loaded.
        dtm->reasignarQBE(dtm->gParametros.SolicPrevia);
        dtm->gParametros.Simulacion = simulacion;
        return dtm->PrimaTecnica(P, progreso);
    }
    std::int64_t cuenta(const QString& sql, const QList<Variant>& values = {})
    {
        return scalar(sql, values).toInt64();
    }
    // Reads one column by contract number alone, without the company. It is meant for contracts
    // with a single row in the table; with several, the row taken would not be determined.
    Variant valor(const QString& columna, const QString& tabla, const QString& nro)
    {
        return scalar(QStringLiteral("select %1 from %2 where nro_cont = :n").arg(columna, tabla),
                      {nro});
    }

    std::unique_ptr<SClientDataSet> cds;
    std::unique_ptr<TDtmNmVamur> dtm;
    std::unique_ptr<general::TDtmGnLibre> lib;
    ProgresoGuionado progreso;
};

} // namespace

TEST_P(GeneracionDemo, EveryListedContractEndsWithItsRowsOrItsError)
{
    // Company 1 works with requests; a simulation fails only the five contracts that fail
    // whatever the run.
    EXPECT_FALSE(correr(1, true));
    const int lista1 = dtm->resumenGeneracion().total;
    // Each pending request is an entry of its own in the list, so a contract with two requests,
    // such as D1-21, is counted and stored twice.
    EXPECT_EQ(lista1, summary.pendingRequests);
    EXPECT_EQ(dtm->resumenGeneracion().fallidos, 5);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur where cod_empr = 1 and "
                                    "act_esta = 'T'")),
              lista1 - 5);

    // The real run replaces the simulated rows of the requests it stores; D1-30 fails on the
    // concept's date and keeps its simulated row and its pending request.
    EXPECT_FALSE(correr(1, false));
    // One more than in the simulation: the check of the concept's date belongs to updating the
    // contract, which a simulated run does not do.
    EXPECT_EQ(dtm->resumenGeneracion().fallidos, 6);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur where cod_empr = 1 and "
                                    "act_esta = 'A'")),
              lista1 - 6);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur where cod_empr = 1 and "
                                    "act_esta = 'T'")),
              1);
    EXPECT_EQ(valor(QStringLiteral("act_esta"), QStringLiteral("nm_vamur"), QStringLiteral("D1-30"))
                  .toString(),
              QStringLiteral("T"));
    // The requests still pending are exactly the 6 that failed; every other one was marked
    // together with its result.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_prtso where cod_empr = 1 and "
                                    "pro_cesa = 'N'")),
              6);
    // Limited to real results on purpose: the simulated row of D1-30 rightly goes with a pending
    // request.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur v, nm_prtso s where "
                                    "v.cod_empr = 1 and v.act_esta = 'A' and s.cod_empr = 1 and "
                                    "s.rmt_soli = v.rmt_soli and s.pro_cesa <> 'S'")),
              0);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur where nro_cont = 'D1-21'")), 2);
    EXPECT_EQ(valor(QStringLiteral("por_prit"), QStringLiteral("nm_vamur"), QStringLiteral("D1-13"))
                  .toDouble(),
              60);
    EXPECT_EQ(valor(QStringLiteral("nom_espe"), QStringLiteral("nm_vamur"), QStringLiteral("D1-13"))
                  .toString(),
              QStringLiteral("NO HALLADO EN BASE DE DATOS"));
    EXPECT_EQ(valor(QStringLiteral("por_prit"), QStringLiteral("nm_vamur"), QStringLiteral("D1-14"))
                  .toDouble(),
              45.5);

    // Company 2 lists every contract; D2-10 has no rules and D2-11 a later concept date.
    const std::int64_t historiaD201 =
        cuenta(QStringLiteral("select count(*) from nm_hsuel where nro_cont = 'D2-01'"));
    // Read before the run, to be compared afterwards. This company keeps the value in concept 2,
    // hence the columns ending in 2.
    const double conceptoD202 =
        valor(QStringLiteral("con_fij2"), QStringLiteral("nm_contr"), QStringLiteral("D2-02"))
            .toDouble();
    EXPECT_FALSE(correr(2, false));
    EXPECT_EQ(dtm->resumenGeneracion().fallidos, 2);
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_vamur where cod_empr = 2")),
              dtm->resumenGeneracion().total - 2);
    EXPECT_NEAR(
        valor(QStringLiteral("val_educ"), QStringLiteral("nm_vamur"), QStringLiteral("D2-07"))
            .toDouble(),
        20 + 7.05, 1e-9); // the degree of profession 0 and the hour-based studies
    // The result of D2-01 is stored, yet its salary history gets no new row, and the value of
    // D2-02 below stays as it was.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_hsuel where nro_cont = 'D2-01'")),
              historiaD201);
    EXPECT_EQ(valor(QStringLiteral("con_fij2"), QStringLiteral("nm_contr"), QStringLiteral("D2-02"))
                  .toDouble(),
              conceptoD202);
    EXPECT_EQ(valor(QStringLiteral("con_fij2"), QStringLiteral("nm_contr"), QStringLiteral("D2-03"))
                  .toDouble(),
              valor(QStringLiteral("val_prit"), QStringLiteral("nm_vamur"), QStringLiteral("D2-03"))
                  .toDouble());
    // The new date lies 27 days after the process date but in the same month, and only months are
    // compared.
    EXPECT_EQ(valor(QStringLiteral("fec_fij2"), QStringLiteral("nm_contr"), QStringLiteral("D2-04"))
                  .toDateTime(),
              fecha(2026, 12, 28));
    EXPECT_EQ(valor(QStringLiteral("fec_fij2"), QStringLiteral("nm_contr"), QStringLiteral("D2-09"))
                  .toDateTime(),
              fecha(2026, 2, 28));

    // No detail without its result, on either company.
    EXPECT_EQ(cuenta(QStringLiteral("select count(*) from nm_prtpd d where not exists (select 1 "
                                    "from nm_vamur v where v.cod_empr = d.cod_empr and v.rmt_prit "
                                    "= d.rmt_prit)")),
              0);
    // Keeps the check above from passing for the wrong reason: with no details at all, none could
    // lack its result.
    EXPECT_GT(cuenta(QStringLiteral("select count(*) from nm_prtpd")), 0);
}

ZN_INSTANTIATE_ENGINES(GeneracionDemo);
