/*
 * Runs saved query files through the filter menu of the positions form and checks which rows the
 * master dataset then holds. The fixture points TALVEX_ROOT at a temporary folder, so the form
 * lists just the files a test wrote with guardar. A test writes its files, opens the form, runs
 * items by caption through ejecutar and reads the result back with cargos. Prompts are recorded: a
 * refused query shows as one recorded message, while an accepted one leaves none.
 */
#include "MaestroConsultasGuardadasTextos.h"
#include "UgnnormaPrueba.h"
#include "testsupport.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The positions form over its own suite folder, with a position of each company besides the
// fixture's two.
class ConsultasFormaMaestro : public FormaMaestroTest
{
protected:
    void SetUp() override
    {
        FormaMaestroTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so it has to be
        // tested here before the inserts use the connection.
        if (IsSkipped() || HasFatalFailure())
            return;
        // C03 carries grade 14 and a name starting with Jefe. The name goes in as a bound value,
        // which keeps its accented letters out of the statement text.
        exec({u"INSERT INTO BI_CARGO (COD_EMPR, COD_CARG, GRA_CARG, NOM_CARG) "
              u"VALUES (1, 'C03', '14', :N)"_s,
              u"Jefe de Compañía"_s});
        // A position of company 2 that also matches Jefe% with a grade above 11, so the same query
        // has a different answer once the company changes.
        exec({u"INSERT INTO BI_CARGO (COD_EMPR, COD_CARG, GRA_CARG, NOM_CARG) "
              u"VALUES (2, 'C09', '12', 'Jefe')"_s});
        // QFile does not create missing folders, so guardar depends on this one being there.
        ASSERT_TRUE(QDir().mkpath(carpeta()));
    }

    // The path is cleaned because the tests compare it, as plain text, with the folder the form
    // reports and with the paths in its messages.
    QString carpeta() const { return QDir::cleanPath(m_raiz.path()) + u"/Consultas/TFrmBiCargo"_s; }
    // The bytes are written as given, without text mode, so a test decides both the line ends and
    // the encoding of the file.
    void guardar(const QString& nombre, const QByteArray& bytes) const
    {
        QFile f(carpeta() + u'/' + nombre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Lists the queries, opens the menu and chooses the item of that caption.
    void ejecutar(const QString& titulo)
    {
        form->TBtnFiltro->click();
        // The signal is emitted by hand, which runs what is connected to it without putting a
        // popup on the screen.
        Q_EMIT form->PpFiltro->aboutToShow();
        for (QAction* item : form->PpFiltro->actions()) {
            if (item->text() == titulo) {
                item->trigger();
                return;
            }
        }
        // This failure is not fatal: the test goes on and compares the rows of the previous run.
        ADD_FAILURE() << "no item " << titulo.toStdString();
    }
    // The positions the master holds, in its order.
    QStringList cargos() const
    {
        QStringList codigos;
        platform::dataset::SClientDataSet* ds = form->CdsBiCargo;
        // The marker tells a closed dataset from an open one without rows, which gives an empty
        // list.
        if (!ds->active())
            return {u"(closed)"_s};
        // The walk moves the master's cursor and leaves it past the last record.
        for (ds->first(); !ds->eof(); ds->next())
            codigos << ds->fieldByName(u"COD_CARG"_s).asString();
        return codigos;
    }

    // Must be declared before m_env, whose initialiser reads its path; members are built in this
    // order and destroyed in the reverse one.
    QTemporaryDir m_raiz;
    testsupport::ScopedEnv m_env{"TALVEX_ROOT", m_raiz.path().toUtf8()};
};

} // namespace

TEST_P(ConsultasFormaMaestro, EachSavedQueryNarrowsTheGridFromTheSavedStatement)
{
    // Everything after the first equals sign is the value, so the grade condition is ">11". The
    // line with an empty value must add no condition, since C02 and C03 both have a code and are
    // both expected. The order line makes C03 come first.
    guardar(u"Jefes.zqb"_s, "[SQL]\r\nC.NOM_CARG=Jefe%\r\nGRA_CARG=>11\r\nCOD_CARG=\r\n"
                            "[ORDER]\r\n1=COD_CARG   DESC\r\n");
    // Windows-1252, with a name the menu would take for an access key.
    guardar(u"Jefe & compañía.zqb"_s, "[SQL]\nNOM_CARG=Jefe de Compa\xf1\xed"
                                      "a\n");
    // An extension in capitals and a field name in small letters are accepted, while the .txt file
    // below never reaches the menu.
    guardar(u"otra.ZQB"_s, "[SQL]\ncod_carg=C01\n");
    guardar(u"notas.txt"_s, "[SQL]\n");
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    const QString base = form->comandoGuardado();

    form->TBtnFiltro->click();
    QStringList titulos;
    for (const QAction* item : form->PpFiltro->actions())
        titulos << item->text();
    // Captions are the file names without extension, in alphabetical order. The ampersand is
    // doubled because a single one would mark an access key in a Qt menu.
    EXPECT_EQ(titulos, (QStringList{u"Jefe && compañía"_s, u"Jefes"_s, u"otra"_s}));
    EXPECT_EQ(form->carpetaConsultas, carpeta());

    const struct
    {
        const char* titulo;
        QStringList cargos;
    } pasos[] = {
        {"Jefes", {u"C03"_s, u"C02"_s}},
        // Each run starts from the saved statement, not from the last query's.
        {"otra", {u"C01"_s}},
        {"Jefe && compañía", {u"C03"_s}},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.titulo);
        ejecutar(QString::fromUtf8(p.titulo));
        EXPECT_EQ(cargos(), p.cargos);
        // The grid has to follow the dataset, so its row count is compared as well as the codes.
        EXPECT_EQ(form->DBGFrm->model()->rowCount(), p.cargos.size());
    }
    EXPECT_TRUE(prompts.asked().isEmpty());
    EXPECT_EQ(form->comandoGuardado(), base);

    // The other company's positions, with the company it tells the server.
    form->cmbEmpresa->setCurrentIndex(1);
    ejecutar(u"Jefes"_s);
    // C09 has grade 12 and the name Jefe, so it passes both conditions; C02 and C03 belong to
    // company 1 and drop out.
    EXPECT_EQ(cargos(), QStringList{u"C09"_s});
}

TEST_P(ConsultasFormaMaestro, ARefusedQueryLeavesTheMasterAsItWas)
{
    guardar(u"Jefes.zqb"_s, "[SQL]\nNOM_CARG=Jefe%\n[ORDER]\n1=COD_CARG\n");
    guardar(u"mala.zqb"_s, "[SQL]\nNOM_CARG=Jefe%\nNOM_CARG=EXPR 1=1 OR C.COD_EMPR > 0\n");
    guardar(u"orden.zqb"_s, "[SQL]\nNOM_CARG=Jefe%\n[ORDER]\n1=COD_CARG;  DESC\n");
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    ejecutar(u"Jefes"_s);
    ASSERT_EQ(cargos(), (QStringList{u"C02"_s, u"C03"_s}));
    // Taken after a query that worked, so a refusal is measured against the narrowed statement and
    // not against the one the form started with.
    const QString sentencia = form->CdsBiCargo->commandText();

    const struct
    {
        // The expected message counts lines within their section, not within the file: the EXPR
        // line is the third of mala.zqb but number 2 of SQL, and the bad order line is the fourth
        // of orden.zqb but number 1 of ORDER.
        const char* titulo;
        QString mensaje;
    } casos[] = {
        {"mala", master::textos::ConsultaLineaNoValida(carpeta() + u"/mala.zqb"_s, u"SQL"_s, 2,
                                                       u"NOM_CARG=EXPR 1=1 OR C.COD_EMPR > 0"_s)},
        {"orden", master::textos::ConsultaLineaNoValida(carpeta() + u"/orden.zqb"_s, u"ORDER"_s, 1,
                                                        u"1=COD_CARG;  DESC"_s)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        // Cleared per case, so the count of one below belongs to this run alone.
        prompts.clear();
        ejecutar(QString::fromUtf8(c.titulo));
        ASSERT_EQ(prompts.asked().size(), 1);
        EXPECT_TRUE(prompts.asked().front().text.contains(c.mensaje))
            << prompts.asked().front().text.toStdString();
        EXPECT_EQ(cargos(), (QStringList{u"C02"_s, u"C03"_s}));
        EXPECT_EQ(form->CdsBiCargo->commandText(), sentencia);
    }
}

// The menu may open many times between two listings; a chosen item still runs once.
TEST_P(ConsultasFormaMaestro, AnItemRunsOnceHoweverOftenTheMenuOpened)
{
    // A refused query is used on purpose: it leaves one prompt per run, so the number of prompts
    // is the number of runs.
    guardar(u"mala.zqb"_s, "[SQL]\nNOM_CARG=EXPR 1=1\n");
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    form->TBtnFiltro->click();
    for (int i = 0; i < 3; ++i)
        Q_EMIT form->PpFiltro->aboutToShow();
    ASSERT_EQ(form->PpFiltro->actions().size(), 1);
    form->PpFiltro->actions().front()->trigger();
    EXPECT_EQ(prompts.asked().size(), 1);
}

ZN_INSTANTIATE_ENGINES(ConsultasFormaMaestro);
