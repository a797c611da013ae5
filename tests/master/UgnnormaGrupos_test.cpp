#include "MaestroActualizacionTextos.h"
#include "MaestroErroresTextos.h"
#include "MaestroGruposTextos.h"
#include "UgnnormaPrueba.h"

#include <QAbstractButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

using platform::TDateTime;
using platform::forms::Prompts;
namespace tg = master::textos_grupos;

namespace {

const QString kTitulo = u"Cargos"_s;
using Aviso = platform::forms::ScriptedPrompts::Prompt;
// The values typed in the group update dialog, by field name.
using Valores = std::map<QString, QString>;

// Answers the group update dialog: types the values by field name and presses "Si".
class GrillaGrupo
{
public:
    explicit GrillaGrupo(const Valores& valores)
    {
        m_previo = platform::forms::setModalDriver([this, valores](QDialog& d) {
            ++mostrada;
            auto* grilla = d.findChild<QTableWidget*>(u"StrngGrdUpdate"_s);
            for (int r = 0; r < grilla->rowCount(); ++r)
                if (const auto v = valores.find(grilla->item(r, 1)->text()); v != valores.end())
                    grilla->item(r, 3)->setText(v->second);
            d.findChild<QAbstractButton*>(u"SpeedButton1"_s)->click();
            return d.result();
        });
    }
    ~GrillaGrupo() { platform::forms::setModalDriver(m_previo); }
    GrillaGrupo(const GrillaGrupo&) = delete;
    GrillaGrupo& operator=(const GrillaGrupo&) = delete;

    int mostrada = 0;

private:
    platform::forms::ModalDriver m_previo;
};

// Positions C01 to C04 and X01 of company 1 and C01, C02 of company 2; the form selects the
// positions of company 1 whose code begins with C.
class GruposForma : public FormaMaestroTest
{
protected:
    void SetUp() override
    {
        FormaMaestroTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        sembrar();
        base = platform::db::Connection::open(settings());
    }
    void TearDown() override
    {
        form.reset();
        base.reset();
        FormaMaestroTest::TearDown();
    }

    static TDateTime dia(int d) { return TDateTime::encodeDate(2026, 3, d); }

    // The positions afresh and an empty log; each written on a day of March.
    void sembrar()
    {
        exec({u"DELETE FROM BI_CARGO"_s});
        exec({u"DELETE FROM GN_LOGBO"_s});
        const struct
        {
            int empresa;
            const char* codigo;
            int dia;
        } filas[] = {{1, "C01", 10}, {1, "C02", 16}, {1, "C03", 20}, {1, "C04", 22},
                     {1, "X01", 16}, {2, "C01", 16}, {2, "C02", 20}};
        for (const auto& f : filas)
            exec({u"INSERT INTO BI_CARGO (COD_EMPR, COD_CARG, GRA_CARG, NOM_CARG, ACT_HORA) "
                  "VALUES (:E, :C, '10', :N, :H)"_s,
                  f.empresa, QString::fromLatin1(f.codigo),
                  u"Cargo "_s + QString::fromLatin1(f.codigo), dia(f.dia)});
    }

    // The form started and its master opened on the selection.
    void seleccionar()
    {
        abrir();
        ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
        form->NotasTalvex->setTituloForma(kTitulo);
        platform::forms::CondicionQbe empiezaPorC;
        empiezaPorC.field = u"COD_CARG"_s;
        empiezaPorC.op = platform::forms::Operador::EmpiezaPor;
        empiezaPorC.value = u"C"_s;
        form->DBQbe1->setConditions({empiezaPorC});
        form->DBQbe1->apply();
        ASSERT_EQ(form->CdsBiCargo->recordCount(), 4);
        prompts.clear();
    }

    // "codigo nombre grado" of every position of a company, by code.
    QStringList cargos(int empresa)
    {
        QStringList lista;
        for (const auto& f : base->run(u"SELECT COD_CARG, NOM_CARG, GRA_CARG FROM BI_CARGO "
                                       "WHERE COD_EMPR = ? ORDER BY COD_CARG"_s,
                                       {empresa})
                                 .rows)
            lista << f.at(0).toString() + u' ' + f.at(1).toString() + u' ' + f.at(2).toString();
        return lista;
    }
    QStringList codigos(int empresa)
    {
        QStringList lista;
        for (const QString& c : cargos(empresa))
            lista << c.section(u' ', 0, 0);
        return lista;
    }
    QList<QList<QVariant>> logs()
    {
        return base->run(u"SELECT LOG_TIPO, LOG_USUA, LOG_TABL, LOG_REGI FROM GN_LOGBO"_s, {}).rows;
    }

    const QStringList empresa2 = {u"C01 Cargo C01 10"_s, u"C02 Cargo C02 10"_s};
    std::unique_ptr<platform::db::Connection> base; // reads what the form left in the database
};

QString conLibreria(const QString& mensaje)
{
    return master::textos_errores::sinLibreria() + u'\n' + mensaje;
}

} // namespace

TEST_P(GruposForma, GeneralDeleteAndUpdateChangeOnlyTheSelectionAndWriteOneLogRow)
{
    const QString jefe = u"Jefe, área = 1"_s;
    const struct
    {
        const char* nombre;
        QAction* master::TfrmFormaMaestro::*accion;
        QString letra;
        Prompts::Kind pregunta;
        QString texto;
        QString regi; // how the logged statement begins
        QStringList empresa1;
    } casos[] = {
        {"delete",
         &master::TfrmFormaMaestro::LogGeneral1,
         u"D"_s,
         Prompts::Kind::Question,
         tg::borrarSeleccionGeneral(),
         u" DELETE FROM BI_CARGO WHERE COD_EMPR = 1 AND "_s,
         {u"X01 Cargo X01 10"_s}},
        {"update",
         &master::TfrmFormaMaestro::LogGeneral2,
         u"E"_s,
         Prompts::Kind::Confirmation,
         tg::actualizarSeleccion(),
         u"Update BI_CARGO set  NOM_CARG = :PVA_NOM_CARG, "_s,
         {u"C01 "_s + jefe + u" 10"_s, u"C02 "_s + jefe + u" 10"_s, u"C03 "_s + jefe + u" 10"_s,
          u"C04 "_s + jefe + u" 10"_s, u"X01 Cargo X01 10"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        sembrar();
        seleccionar();
        GrillaGrupo grilla(Valores{{u"NOM_CARG"_s, jefe}});
        prompts.answer(true);
        (form.get()->*c.accion)->trigger();
        ASSERT_EQ(prompts.asked().size(), 1);
        EXPECT_EQ(prompts.asked().front(), (Aviso{c.pregunta, kTitulo, c.texto}));
        EXPECT_EQ(grilla.mostrada, c.letra == u"E"_s ? 1 : 0);
        EXPECT_EQ(cargos(1), c.empresa1);
        EXPECT_EQ(cargos(2), empresa2);
        const auto log = logs();
        ASSERT_EQ(log.size(), 1);
        EXPECT_EQ(log.at(0).at(0).toString(), c.letra);
        EXPECT_EQ(log.at(0).at(1).toString(), usuario);
        EXPECT_EQ(log.at(0).at(2).toString(), u"BI_CARGO"_s);
        EXPECT_TRUE(log.at(0).at(3).toString().startsWith(c.regi))
            << log.at(0).at(3).toString().toStdString();
        EXPECT_FALSE(form->CdsBiCargo->active());
        form.reset();
    }
}

// The master statement as the audit-date filter leaves it: its two date parameters follow the
// update's own values and the company in the statements.
TEST_P(GruposForma, UnderTheDateFilterTheStatementsTakeTheFilterDates)
{
    const struct
    {
        const char* nombre;
        QAction* master::TfrmFormaMaestro::*accion;
        QStringList empresa1;
    } casos[] = {
        {"delete",
         &master::TfrmFormaMaestro::LogGeneral1,
         {u"C01 Cargo C01 10"_s, u"C04 Cargo C04 10"_s, u"X01 Cargo X01 10"_s}},
        {"update",
         &master::TfrmFormaMaestro::LogGeneral2,
         {u"C01 Cargo C01 10"_s, u"C02 Filtrado 10"_s, u"C03 Filtrado 10"_s, u"C04 Cargo C04 10"_s,
          u"X01 Cargo X01 10"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        sembrar();
        seleccionar();
        auto& ds = *form->CdsBiCargo;
        ds.close();
        ds.setCommandText(u"SELECT * FROM BI_CARGO C WHERE C.COD_EMPR = 1 AND C.COD_CARG LIKE "
                          ":PQB_1 AND C.ACT_HORA >= :PDT_ACT_HORA_INIC AND C.ACT_HORA < "
                          ":PDT_ACT_HORA_FINA"_s);
        ds.Params().paramByName(u"PQB_1"_s).setAsString(u"C%"_s);
        ds.Params().paramByName(u"PDT_ACT_HORA_INIC"_s).setAsDateTime(dia(15));
        ds.Params().paramByName(u"PDT_ACT_HORA_FINA"_s).setAsDateTime(dia(21));
        ds.open();
        ASSERT_EQ(ds.recordCount(), 2);
        GrillaGrupo grilla(Valores{{u"NOM_CARG"_s, u"Filtrado"_s}});
        prompts.answer(true);
        (form.get()->*c.accion)->trigger();
        EXPECT_EQ(prompts.asked().size(), 1);
        EXPECT_EQ(cargos(1), c.empresa1);
        EXPECT_EQ(cargos(2), empresa2);
        EXPECT_FALSE(ds.active());
        form.reset();
    }
}

TEST_P(GruposForma, RowByRowUpdateKeepsACommaAndAnEqualsSignInAValue)
{
    seleccionar();
    const QString valor = u"Jefe, área = 1"_s;
    GrillaGrupo grilla(Valores{{u"NOM_CARG"_s, valor}, {u"GRA_CARG"_s, u"7"_s}});
    prompts.answer(true);
    form->LogRegistro2->trigger();
    EXPECT_EQ(grilla.mostrada, 1);
    EXPECT_EQ(prompts.asked(),
              (QList<Aviso>{{Prompts::Kind::Confirmation, kTitulo, tg::actualizarSeleccion()}}));
    QStringList esperados;
    for (const char* codigo : {"C01", "C02", "C03", "C04"})
        esperados << QString::fromLatin1(codigo) + u' ' + valor + u" 7"_s;
    esperados << u"X01 Cargo X01 10"_s;
    EXPECT_EQ(cargos(1), esperados);
    EXPECT_EQ(cargos(2), empresa2);
    EXPECT_TRUE(logs().isEmpty());
    EXPECT_FALSE(form->CdsBiCargo->active());
    EXPECT_FALSE(form->CdsBiCargo->controlsDisabled());
}

// The second row cannot take the first row's code: the first stays posted, the failure is shown,
// the controls are enabled again and the master stays open.
TEST_P(GruposForma, ARowRefusedInTheRowByRowUpdateLeavesTheRowsBefore)
{
    seleccionar();
    GrillaGrupo grilla(Valores{{u"COD_CARG"_s, u"C01"_s}, {u"NOM_CARG"_s, u"Nuevo"_s}});
    prompts.answer(true);
    form->LogRegistro2->trigger();
    ASSERT_EQ(prompts.asked().size(), 2);
    EXPECT_EQ(prompts.asked().at(1).kind, Prompts::Kind::Error);
    EXPECT_EQ(cargos(1),
              (QStringList{u"C01 Nuevo 10"_s, u"C02 Cargo C02 10"_s, u"C03 Cargo C03 10"_s,
                           u"C04 Cargo C04 10"_s, u"X01 Cargo X01 10"_s}));
    EXPECT_FALSE(form->CdsBiCargo->controlsDisabled());
    EXPECT_TRUE(form->CdsBiCargo->active());
    EXPECT_EQ(form->CdsBiCargo->state(), platform::dataset::SClientDataSet::State::Browse);
}

TEST_P(GruposForma, RowByRowDeleteStartsAtTheFirstRowAndStopsAtACancel)
{
    const struct
    {
        const char* nombre;
        bool enUltima;
        QList<bool> respuestas; // to each "Eliminar Registro ?"
        QStringList quedan;
    } casos[] = {
        {"Cancel at the third", false, {true, true, false}, {u"C03"_s, u"C04"_s, u"X01"_s}},
        {"from the last row, the first goes first",
         true,
         {true, false},
         {u"C02"_s, u"C03"_s, u"C04"_s, u"X01"_s}},
        {"from the last row, every row", true, {true, true, true, true}, {u"X01"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        sembrar();
        seleccionar();
        if (c.enUltima)
            form->CdsBiCargo->last();
        prompts.answer(true);
        for (const bool r : c.respuestas)
            prompts.answer(r);
        form->LogRegistro1->trigger();
        QList<Aviso> esperadas = {
            {Prompts::Kind::Confirmation, kTitulo, tg::borrarSeleccionRegistro()}};
        for (qsizetype i = 0; i < c.respuestas.size(); ++i)
            esperadas.append({Prompts::Kind::Confirmation, platform::Application::title(),
                              u"Eliminar Registro ?"_s});
        EXPECT_EQ(prompts.asked(), esperadas);
        EXPECT_EQ(prompts.pendingAnswers(), 0);
        EXPECT_EQ(codigos(1), c.quedan);
        EXPECT_EQ(cargos(2), empresa2);
        EXPECT_TRUE(logs().isEmpty());
        // The master stays open with the rows it did not delete.
        EXPECT_TRUE(form->CdsBiCargo->active());
        EXPECT_EQ(form->CdsBiCargo->recordCount(), c.quedan.size() - 1);
        form.reset();
    }
}

// The question answered No or Cancel (nothing queued answers so).
TEST_P(GruposForma, NoAndCancelChangeNothing)
{
    for (QAction* master::TfrmFormaMaestro::*accion :
         {&master::TfrmFormaMaestro::LogRegistro1, &master::TfrmFormaMaestro::LogGeneral1,
          &master::TfrmFormaMaestro::LogRegistro2, &master::TfrmFormaMaestro::LogGeneral2}) {
        seleccionar();
        GrillaGrupo grilla(Valores{{u"NOM_CARG"_s, u"Jefe"_s}});
        (form.get()->*accion)->trigger();
        EXPECT_EQ(prompts.asked().size(), 1);
        EXPECT_EQ(prompts.unanswered(), 1);
        EXPECT_EQ(codigos(1).size(), 5);
        EXPECT_EQ(cargos(1).filter(u"Jefe"_s), QStringList());
        EXPECT_TRUE(logs().isEmpty());
        EXPECT_TRUE(form->CdsBiCargo->active());
        form.reset();
    }
}

TEST_P(GruposForma, WithoutTheRightTheOperationIsRefusedWithAWarning)
{
    const struct
    {
        const char* nombre;
        QString permisos;
        QAction* master::TfrmFormaMaestro::*accion;
        QString mensaje;
    } casos[] = {
        {"row-by-row delete", u"SSNSSSSSS"_s, &master::TfrmFormaMaestro::LogRegistro1,
         tg::sinPermisoBorrado()},
        {"general delete", u"SSNSSSSSS"_s, &master::TfrmFormaMaestro::LogGeneral1,
         tg::sinPermisoBorrado()},
        {"row-by-row update", u"NSSSSSSSS"_s, &master::TfrmFormaMaestro::LogRegistro2,
         tg::sinPermisoActualizacion()},
        {"general update", u"NSSSSSSSS"_s, &master::TfrmFormaMaestro::LogGeneral2,
         tg::sinPermisoActualizacion()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        permitir(u"C"_s, c.permisos);
        seleccionar();
        GrillaGrupo grilla(Valores{{u"NOM_CARG"_s, u"Jefe"_s}});
        prompts.answer(true);
        (form.get()->*c.accion)->trigger();
        EXPECT_EQ(prompts.asked(), (QList<Aviso>{{Prompts::Kind::Warning, kTitulo, c.mensaje}}));
        EXPECT_EQ(grilla.mostrada, 0);
        EXPECT_EQ(codigos(1).size(), 5);
        EXPECT_EQ(cargos(1).filter(u"Jefe"_s), QStringList());
        EXPECT_TRUE(form->CdsBiCargo->active());
        form.reset();
    }
}

TEST_P(GruposForma, AMasterOfSeveralTablesIsRefusedBeforeAnyQuestion)
{
    for (QAction* master::TfrmFormaMaestro::*accion :
         {&master::TfrmFormaMaestro::LogGeneral1, &master::TfrmFormaMaestro::LogGeneral2}) {
        seleccionar();
        auto& ds = *form->CdsBiCargo;
        ds.close();
        ds.setCommandText(u"SELECT C.* FROM BI_CARGO C, GN_EMPRE E WHERE C.COD_EMPR = 1 AND "
                          "E.COD_EMPR = C.COD_EMPR"_s);
        ds.open();
        GrillaGrupo grilla(Valores{{u"NOM_CARG"_s, u"Jefe"_s}});
        prompts.answer(true);
        (form.get()->*accion)->trigger();
        ASSERT_EQ(prompts.asked().size(), 1);
        EXPECT_EQ(prompts.asked().front().kind, Prompts::Kind::Error);
        EXPECT_EQ(prompts.asked().front().text,
                  conLibreria(u"La consulta principal debe ser de una única tabla."_s));
        EXPECT_EQ(grilla.mostrada, 0);
        EXPECT_EQ(codigos(1).size(), 5);
        EXPECT_TRUE(ds.active());
        form.reset();
    }
}

// The update's failure wrapper: the log row cannot be stored, so nothing changes and the message
// tells why inside the wrapper.
TEST_P(GruposForma, AGeneralUpdateWithoutTheLogTableChangesNothingAndSaysWhy)
{
    seleccionar();
    base->exec(u"ALTER TABLE GN_LOGBO RENAME TO GN_LOGBX"_s);
    GrillaGrupo grilla(Valores{{u"NOM_CARG"_s, u"Jefe"_s}});
    prompts.answer(true);
    form->LogGeneral2->trigger();
    ASSERT_EQ(prompts.asked().size(), 2);
    EXPECT_EQ(prompts.asked().at(1).kind, Prompts::Kind::Error);
    EXPECT_TRUE(prompts.asked().at(1).text.startsWith(conLibreria(
        tg::actualizacionFallida() + u"\r\r"_s + master::textos::logNoRegistrado(QString()))))
        << prompts.asked().at(1).text.toStdString();
    EXPECT_TRUE(prompts.asked().at(1).text.contains(u"GN_LOGBO"_s, Qt::CaseInsensitive));
    EXPECT_EQ(cargos(1).filter(u"Jefe"_s), QStringList());
    EXPECT_TRUE(form->CdsBiCargo->active());
    base->exec(u"ALTER TABLE GN_LOGBX RENAME TO GN_LOGBO"_s);
}

ZN_INSTANTIATE_ENGINES(GruposForma);
