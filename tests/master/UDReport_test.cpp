/*
 * Takes the dynamic report form through its whole cycle on a scratch server: fields move between
 * two lists, a layout is generated from the chosen ones, previewed, stored in GN_DREPO and printed
 * again by its number. The fixture supplies the connection and a two-row dataset, and forma()
 * makes the calls that get the form ready. Printed pages are collected in vistos and prompts are
 * answered by ScriptedPrompts, so a test compares texts and counts without opening a window. An
 * answer has to be queued before the click that asks for it, because the prompt is resolved inside
 * that click.
 */
#include "MaestroReporteDinamicoTextos.h"
#include "MontoEscrito.h"
#include "UDReport.h"
#include "clientdataset.h"
#include "dbfixture.h"
#include "previewservice.h"
#include "prompts.h"
#include "sqlappserver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

using namespace Qt::StringLiterals;

using master::TFrmUDRepor;
using platform::Variant;
using platform::dataset::FieldDef;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;
using platform::forms::Prompts;
using platform::forms::ScriptedPrompts;
namespace tx = master::textos_reporte_dinamico;

namespace {

// The form over a small master dataset of positions, on the scratch server.
class FormaReporteDinamico : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be checked
        // here before the dataset is built. TearDown still runs after a skip, with maestro null.
        if (IsSkipped())
            return;
        maestro = std::make_unique<SClientDataSet>(nullptr, u"CdsBiCargo"_s);
        for (const auto& [nombre, etiqueta] :
             {std::pair{"COD_EMPR", "Empresa"}, std::pair{"COD_CARG", "Código"},
              std::pair{"NOM_CARG", "Nombre"}, std::pair{"SAL_CARG", "Salario"},
              std::pair{"CAS_CONT", "Caso"}}) {
            FieldDef f;
            f.name = QString::fromLatin1(nombre);
            // nombre is a plain char pointer; comparing it with a string_view compares the
            // letters, where == against a literal would compare addresses.
            f.type = nombre == std::string_view("SAL_CARG") ? FieldType::Float : FieldType::String;
            f.size = 20;
            f.displayLabel = QString::fromUtf8(etiqueta);
            maestro->addFieldDef(f);
        }
        maestro->createDataSet();
        // CAS_CONT stays unset. With two rows a test can look for a value of the second one,
        // "Auxiliar" or 900, and so prove that printing goes past the current record.
        for (const auto& [codigo, nombre, salario] :
             {std::tuple{"C1", "Gerente", 1500.0}, std::tuple{"C2", "Auxiliar", 900.0}}) {
            maestro->append();
            maestro->fieldByName(u"COD_EMPR"_s).setAsString(u"1"_s);
            maestro->fieldByName(u"COD_CARG"_s).setAsString(QString::fromLatin1(codigo));
            maestro->fieldByName(u"NOM_CARG"_s).setAsString(QString::fromLatin1(nombre));
            maestro->fieldByName(u"SAL_CARG"_s).setValue(Variant(salario));
            maestro->post();
        }
        // Appending leaves the cursor on the last row, so it goes back for the tests to start from
        // the first.
        maestro->first();
        platform::report::setPreviewHandler(
            [this](const platform::report::PageModel& m) { vistos.append(m); });
    }
    void TearDown() override
    {
        // The handler captured this fixture, so it is replaced before the members it writes to are
        // gone.
        platform::report::setPreviewHandler({});
        maestro.reset();
        ServerTest::TearDown();
    }

    // Hands over a form ready to use: connection and master first, then the field list, then the
    // show event. The form works on a bare pointer to maestro, which the fixture keeps owning, so
    // the form must be destroyed before TearDown.
    std::unique_ptr<TFrmUDRepor> forma(const QString& programa = u"BiCargo"_s, bool auditor = false)
    {
        auto f = std::make_unique<TFrmUDRepor>();
        f->IniciarReporteDinamico(dcom.get(), 1, programa, u"ADMIN"_s, u"Cargos"_s, auditor,
                                  maestro.get());
        f->CargarCampos(*maestro);
        f->FormShow();
        return f;
    }
    // Counts the rows on the server rather than asking the form, so it shows what was really
    // stored. It counts the whole table, rows inserted by a test itself included.
    qint64 disenos()
    {
        SClientDataSet q(nullptr, u"QryPrueba"_s);
        q.setRemoteServer(dcom.get());
        q.setProviderName(u"DtsPTemporal"_s);
        q.setCommandText(u"SELECT COUNT(*) AS N FROM GN_DREPO"_s);
        q.open();
        return q.field(0).asInteger();
    }
    static QStringList codigos(const platform::forms::TZsListCodigo& l) { return l.codes(); }

    std::unique_ptr<SClientDataSet> maestro;
    // One entry for each report shown, so its size tells whether a call printed something.
    QList<platform::report::PageModel> vistos;
};

TEST_P(FormaReporteDinamico, ShowsItsCaptionsAndStartsWithTheResultButtonsOff)
{
    auto f = forma();
    EXPECT_EQ(f->windowTitle(), u"TalveX - Cargos"_s);
    for (const auto& [boton, texto] :
         {std::pair{f->BitBtn5, u"&Generar"_s}, std::pair{f->BitBtnPreview, u"&Preview"_s},
          std::pair{f->BitBtnDiseno, u"&Diseño"_s}, std::pair{f->BitBtnGuardar, u"&Guardar"_s},
          std::pair{f->BitBtn2, u"&Salir"_s}})
        EXPECT_EQ(boton->text(), texto);
    EXPECT_TRUE(f->BitBtn5->isEnabled());
    for (QPushButton* b : {f->BitBtnPreview, f->BitBtnDiseno, f->BitBtnGuardar})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Preview is the default button even while it is disabled.
    EXPECT_TRUE(f->BitBtnPreview->isDefault());
    EXPECT_EQ(f->BitBtnGuardar->toolTip(), u"Guardar en el Menú"_s);
    // "&Diseño" opens the designer; no hint says otherwise.
    EXPECT_TRUE(f->BitBtnDiseno->toolTip().isEmpty());
    EXPECT_EQ(f->ImgTalvex->toolTip(), u"Acerca de TalveX"_s);
    // The proposed number is the count of the program's stored designs plus one: 0 + 1 = 1 on the
    // empty table.
    EXPECT_EQ(f->EdtNomRepo->text(), u"Reporte Dinámico 1"_s);
    EXPECT_EQ(f->QrDRepo->providerName(), u"DtsPDRepo"_s);
    EXPECT_EQ(f->QrTemporal->providerName(), u"DtsPTemporal"_s);
    EXPECT_EQ(f->CdsGnEmpre->commandText(), tx::sqlEmpresa());
    // A user who is not an auditor never sees the company column; CAS_CONT is never offered.
    EXPECT_EQ(codigos(*f->ZLCDisp), (QStringList{u"COD_CARG"_s, u"NOM_CARG"_s, u"SAL_CARG"_s}));
    // The temporary form lives until the end of this statement, and codigos returns a copy of the
    // codes, so nothing dangles.
    EXPECT_EQ(codigos(*forma(u"BiCargo"_s, true)->ZLCDisp),
              (QStringList{u"COD_EMPR"_s, u"COD_CARG"_s, u"NOM_CARG"_s, u"SAL_CARG"_s}));
}

TEST_P(FormaReporteDinamico, CompanyZeroPrintsUnderTheDefaultCompany)
{
    // Built by hand because forma() always passes company 1. The company query must already be
    // open after this single call, before the form is shown.
    TFrmUDRepor f;
    f.IniciarReporteDinamico(dcom.get(), 0, u"BiCargo"_s, u"ADMIN"_s, u"Cargos"_s, false,
                             maestro.get());
    EXPECT_EQ(f.CdsGnEmpre->commandText(), tx::sqlEmpresaDefecto());
    EXPECT_TRUE(f.CdsGnEmpre->active());
}

TEST_P(FormaReporteDinamico, MovesTheSelectedOrAllFieldsBetweenTheLists)
{
    auto f = forma();
    // Positions 0 and 2 of COD, NOM, SAL are the code and the salary; they arrive in list order
    // and the name stays behind.
    f->ZLCDisp->item(0)->setSelected(true);
    f->ZLCDisp->item(2)->setSelected(true);
    f->SpeedButton1Click();
    EXPECT_EQ(codigos(*f->ZLCSele), (QStringList{u"COD_CARG"_s, u"SAL_CARG"_s}));
    EXPECT_EQ(codigos(*f->ZLCDisp), QStringList{u"NOM_CARG"_s});
    // Moving all appends what is left, so the name ends up third instead of returning to its place
    // in the dataset.
    f->SpeedButton2Click();
    EXPECT_EQ(codigos(*f->ZLCSele), (QStringList{u"COD_CARG"_s, u"SAL_CARG"_s, u"NOM_CARG"_s}));
    EXPECT_TRUE(f->ZLCDisp->codes().isEmpty());
    f->ZLCSele->item(1)->setSelected(true);
    f->SpeedButton3Click();
    EXPECT_EQ(codigos(*f->ZLCDisp), QStringList{u"SAL_CARG"_s});
    // The salary was already back, so the other two land after it: SAL, COD, NOM. Neither list is
    // sorted again after a move.
    f->SpeedButton4Click();
    EXPECT_TRUE(f->ZLCSele->codes().isEmpty());
    EXPECT_EQ(codigos(*f->ZLCDisp), (QStringList{u"SAL_CARG"_s, u"COD_CARG"_s, u"NOM_CARG"_s}));
}

TEST_P(FormaReporteDinamico, GenerarWithoutFieldsSaysSoAndEnablesNothing)
{
    ScriptedPrompts avisos;
    auto f = forma();
    f->BitBtn5->click();
    ASSERT_EQ(avisos.asked().size(), 1);
    // The warning carries the window caption as its title, while the question about saving carries
    // the report title alone.
    EXPECT_EQ(avisos.asked().front(),
              (ScriptedPrompts::Prompt{Prompts::Kind::Warning, f->windowTitle(),
                                       u"No Ha Seleccionado ningún Campo."_s}));
    EXPECT_FALSE(f->BitBtnPreview->isEnabled());
    EXPECT_FALSE(f->diseno().has_value());
}

TEST_P(FormaReporteDinamico, NoToTheSaveQuestionStoresNothingAndClearsTheChosenList)
{
    ScriptedPrompts avisos;
    auto f = forma();
    f->SpeedButton2Click();
    f->BitBtn5->click();
    // No answer is queued up to here: generating with fields chosen must not ask anything.
    ASSERT_TRUE(avisos.asked().isEmpty());
    EXPECT_TRUE(f->BitBtnPreview->isEnabled());
    EXPECT_TRUE(f->BitBtnGuardar->isEnabled());
    EXPECT_TRUE(f->BitBtnDiseno->isEnabled());
    f->BitBtnPreview->click();
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_TRUE(vistos.front().pages.front().texts().contains(u"Gerente"_s));

    // Queued just before the click that consumes it. Declining counts as finishing with this
    // layout, so the chosen list empties and the three buttons go off, as after a successful save.
    avisos.answer(false);
    f->BitBtnGuardar->click();
    ASSERT_EQ(avisos.asked().size(), 1);
    EXPECT_EQ(avisos.asked().front(),
              (ScriptedPrompts::Prompt{Prompts::Kind::Question, u"Cargos"_s,
                                       u"Desea Guardar Este Diseño de Reporte?"_s}));
    EXPECT_EQ(disenos(), 0);
    EXPECT_FALSE(f->CreoReporte());
    EXPECT_TRUE(f->ZLCSele->codes().isEmpty());
    // The chosen fields do not go back to the available list.
    EXPECT_TRUE(f->ZLCDisp->codes().isEmpty());
    for (QPushButton* b : {f->BitBtnPreview, f->BitBtnDiseno, f->BitBtnGuardar})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_P(FormaReporteDinamico, YesStoresTheDesignThatRunsAgainUnderAnyCaseOfTheProgram)
{
    // Seeds number 4 under the program in capitals, while the form opens as "BiCargo". The
    // proposed name becomes 1 + 1 = 2, which shows that the count ignores case. The row has no
    // rep_plan, so it stands for a design without a layout.
    exec({u"insert into gn_drepo (act_usua, act_hora, act_esta, for_drep, rmt_drep, nom_drep, "
          u"rut_drep) values ('ADMIN', :h, 'A', 'BICARGO', 4, 'Viejo', 'X')"_s,
          Variant(platform::TDateTime(45000.0))});
    ScriptedPrompts avisos;
    auto f = forma();
    EXPECT_EQ(f->EdtNomRepo->text(), u"Reporte Dinámico 2"_s);
    f->ZLCDisp->item(1)->setSelected(true);
    f->SpeedButton1Click();
    f->BitBtn5->click();
    avisos.answer(true);
    f->BitBtnGuardar->click();
    EXPECT_EQ(avisos.asked().size(), 1);
    EXPECT_TRUE(f->CreoReporte());
    // The seeded row and the new one.
    EXPECT_EQ(disenos(), 2);

    // The largest number of the program + 1, whatever the count proposed.
    auto otra = forma(u"BICARGO"_s);
    EXPECT_EQ(otra->EdtNomRepo->text(), u"Reporte Dinámico 3"_s);
    ASSERT_TRUE(vistos.isEmpty());
    // The new design was stored as 4 + 1 = 5, although its proposed name said 2. Opening it prints
    // straight away, with no need to generate a layout in this second form.
    otra->AbrirReporteDinamico(5);
    ASSERT_EQ(vistos.size(), 1);
    const QStringList textos = vistos.front().pages.front().texts();
    EXPECT_TRUE(textos.contains(u"Nombre"_s));
    EXPECT_TRUE(textos.contains(u"Auxiliar"_s));
    EXPECT_TRUE(textos.contains(u"Reporte Dinámico Cargos"_s));
    EXPECT_TRUE(textos.contains(u"Usuario: ADMIN"_s));
    // A missing design and one without a layout are silently not shown.
    otra->AbrirReporteDinamico(4);
    // Number 4 is the seeded row without rep_plan and 9 does not exist; after both calls vistos
    // still holds one report.
    otra->AbrirReporteDinamico(9);
    EXPECT_EQ(vistos.size(), 1);
    EXPECT_TRUE(avisos.asked().size() == 1);
}

TEST_P(FormaReporteDinamico, ABlankNameIsRefusedBeforeAskingAndKeepsTheLayout)
{
    ScriptedPrompts avisos;
    auto f = forma();
    f->SpeedButton2Click();
    f->BitBtn5->click();
    // Spaces alone count as blank. No answer is queued, because the name is checked before the
    // question and the warning must be the single prompt.
    f->EdtNomRepo->setText(u"   "_s);
    f->BitBtnGuardar->click();
    ASSERT_EQ(avisos.asked().size(), 1);
    EXPECT_EQ(avisos.asked().front(),
              (ScriptedPrompts::Prompt{Prompts::Kind::Warning, f->windowTitle(),
                                       u"Nuevo Nombre del Reporte Inválido."_s}));
    EXPECT_EQ(disenos(), 0);
    // The three fields stay chosen and saving stays enabled, so correcting the name is enough to
    // try again.
    EXPECT_EQ(f->ZLCSele->count(), 3);
    EXPECT_TRUE(f->BitBtnGuardar->isEnabled());
}

// A store the server refuses keeps the layout, the chosen list and the buttons: once the server
// takes it again, Guardar stores the one design.
TEST_P(FormaReporteDinamico, ARefusedStoreKeepsTheLayoutToStoreAgain)
{
    ScriptedPrompts avisos;
    auto f = forma();
    f->SpeedButton2Click();
    f->BitBtn5->click();
    // Renaming the table makes the server reject the insert. It happens after the form has taken
    // its proposed name from that table, so the save is the step that fails.
    exec({u"ALTER TABLE GN_DREPO RENAME TO GN_DREPX"_s});
    avisos.answer(true);
    f->BitBtnGuardar->click();
    ASSERT_EQ(avisos.asked().size(), 2);
    EXPECT_EQ(avisos.asked().at(1).kind, Prompts::Kind::Error);
    EXPECT_TRUE(avisos.asked().at(1).text.startsWith(tx::errorGuardar()))
        << avisos.asked().at(1).text.toStdString();
    // Cuts off the first prefix and checks that the rest does not begin with it again, which would
    // happen if the message were wrapped twice on its way up.
    EXPECT_FALSE(
        avisos.asked().at(1).text.mid(tx::errorGuardar().size()).startsWith(tx::errorGuardar()));
    EXPECT_FALSE(f->CreoReporte());
    EXPECT_EQ(f->ZLCSele->count(), 3);
    EXPECT_TRUE(f->diseno().has_value());
    for (QPushButton* b : {f->BitBtnPreview, f->BitBtnDiseno, f->BitBtnGuardar})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    // The table must be back before disenos() runs, since that queries it too. The earlier yes was
    // used up, so the retry needs its own answer; the prompts then total two from the first
    // attempt plus one question.
    exec({u"ALTER TABLE GN_DREPX RENAME TO GN_DREPO"_s});
    avisos.answer(true);
    f->BitBtnGuardar->click();
    EXPECT_EQ(avisos.asked().size(), 3);
    EXPECT_TRUE(f->CreoReporte());
    EXPECT_EQ(disenos(), 1);
    EXPECT_TRUE(f->ZLCSele->codes().isEmpty());
    EXPECT_FALSE(f->BitBtnGuardar->isEnabled());
}

TEST_P(FormaReporteDinamico, AStoredDesignPrintsAnAmountInWordsThroughValorEscrito)
{
    // Takes the generated template for one field and replaces the cell's expression. The cell is
    // found by its text, so the test does not depend on which band holds it.
    platform::report::ReportTemplate diseno =
        master::FormaQuickDesigner({{u"Salario"_s, u"SAL_CARG"_s}});
    for (platform::report::Band& b : diseno.bands)
        for (platform::report::ReportObject& o : b.objects)
            if (o.text == u"[QryDatos.SAL_CARG]"_s)
                o.text = u"[ValorEscrito(QryDatos.SAL_CARG)]"_s;
    // Inserted directly with its XML in rep_plan, so the form only has to load and print it.
    exec({u"insert into gn_drepo (act_usua, act_hora, act_esta, for_drep, rmt_drep, nom_drep, "
          u"rut_drep, rep_plan) values ('ADMIN', :h, 'A', 'BICARGO', 1, 'Letras', 'X', :r)"_s,
          Variant(platform::TDateTime(45000.0)), Variant(diseno.toXml())});
    auto f = forma();
    f->AbrirReporteDinamico(1);
    ASSERT_EQ(vistos.size(), 1);
    const QStringList textos = vistos.front().pages.front().texts();
    // The expected words come from the converter itself, so the wording is not fixed here. The
    // check that they are not empty matters because an empty text on the page could match by
    // accident.
    const QString letras = general::MontoEnLetras(1500);
    ASSERT_FALSE(letras.isEmpty());
    EXPECT_TRUE(textos.contains(letras)) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(general::MontoEnLetras(900)));
}

// TEST_P bodies run only for the parameters an instantiation supplies; without this line none of
// the tests above would run.
ZN_INSTANTIATE_ENGINES(FormaReporteDinamico);

} // namespace
