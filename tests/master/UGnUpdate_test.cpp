/*
 * Tests a dialog that lists table fields in a grid, takes new values for them and turns the values
 * into a group Update statement. Two tests read the form directly; the other two place a
 * Respuestas first, because the form runs modally inside its FboGn_ calls and something has to
 * type and click meanwhile. That script works through the modal driver, which is shared by the
 * process, so each Respuestas hands the earlier driver back when it goes. ScriptedPrompts collects
 * the messages raised along the way.
 */
#include "MaestroActualizacionTextos.h"
#include "UGnUpdate.h"
#include "modal.h"
#include "prompts.h"

#include <QAbstractButton>
#include <QDate>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

using master::TArregloCampos;
using master::TFrmGnUpdate;

namespace {

// The order counts: the tests address fields by grid row, so row 1 is NOM_CARG and row 2 is
// SAL_BASI.
const QList<TArregloCampos> kCampos = {
    {QStringLiteral("COD_CARG"), QStringLiteral("Código"), QStringLiteral("S"), QString()},
    {QStringLiteral("NOM_CARG"), QStringLiteral("Cargo"), QStringLiteral("S"), QString()},
    {QStringLiteral("SAL_BASI"), QStringLiteral("Salario básico"), QStringLiteral("N"), QString()},
};
// Carries the alias A on purpose: the expected statement names the table without it and turns
// A.COD_EMPR into COD_EMPR.
const QString kMaestro = QStringLiteral("SELECT * FROM GN_CARGO A WHERE A.COD_EMPR = 1");

QTableWidget* grilla(QDialog& d)
{
    return d.findChild<QTableWidget*>(QStringLiteral("StrngGrdUpdate"));
}

// Answers each run of the dialog by typing `valores` (row, text) and pressing `boton`, as many
// times as there are answers; afterwards the previous driver is back.
class Respuestas
{
public:
    struct Paso
    {
        // Grid row and the text typed in its VALOR column.
        QList<std::pair<int, QString>> valores;
        QString boton;
    };
    explicit Respuestas(QList<Paso> pasos) : m_pasos(std::move(pasos))
    {
        // The lambda keeps `this`, so the object must stay in place and alive for as long as a
        // dialog may run.
        m_previo = platform::forms::setModalDriver([this](QDialog& d) {
            // "Si" with an error keeps the dialog open: the next step answers it again.
            while (!m_pasos.isEmpty()) {
                const Paso paso = m_pasos.takeFirst();
                for (const auto& [fila, texto] : paso.valores)
                    grilla(d)->item(fila, 3)->setText(texto);
                // Cleared before each click so that a result left by an earlier step is not taken
                // for this one's. Zero is also QDialog::Rejected, so the result cannot tell "No"
                // from a refused "Si"; the button's name decides that below.
                d.setResult(0);
                d.findChild<QAbstractButton*>(paso.boton)->click();
                if (d.result() != 0 || paso.boton == QLatin1String("SpeedButton2"))
                    return d.result();
            }
            // With the script used up the dialog is rejected, so a test short of answers fails
            // instead of waiting forever.
            return static_cast<int>(QDialog::Rejected);
        });
    }
    ~Respuestas() { platform::forms::setModalDriver(m_previo); }

private:
    QList<Paso> m_pasos;
    platform::forms::ModalDriver m_previo;
};

} // namespace

TEST(FormaActualizacionGrupo, ShowsTheFieldsWithOnlyTheValueColumnEditable)
{
    TFrmGnUpdate forma(nullptr, kCampos, platform::FormatSettings::spanish());
    QTableWidget* g = grilla(forma);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->rowCount(), 3);
    const QStringList cabecera = {QStringLiteral("DESCRIPCION"), QStringLiteral("CAMPO"),
                                  QStringLiteral("TIPO"), QStringLiteral("VALOR")};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(g->horizontalHeaderItem(c)->text(), cabecera.at(c));
        EXPECT_EQ(g->item(2, c)->flags().testFlag(Qt::ItemIsEditable), c == 3) << c;
    }
    EXPECT_EQ(g->item(2, 0)->text(), QStringLiteral("Salario básico"));
    EXPECT_EQ(g->item(2, 1)->text(), QStringLiteral("SAL_BASI"));
    EXPECT_EQ(g->item(2, 2)->text(), QStringLiteral("N"));

    // The title is read once the form is shown, and its year comes from the clock as the expected
    // text does.
    forma.show();
    EXPECT_EQ(forma.windowTitle(), QStringLiteral("Talvex ") +
                                       QString::number(QDate::currentDate().year()) +
                                       QStringLiteral(" - Actualización en Grupo."));
}

TEST(FormaActualizacionGrupo, SearchMakesTheValueCellOfTheFirstMatchCurrent)
{
    TFrmGnUpdate forma(nullptr, kCampos, platform::FormatSettings::spanish());
    QTableWidget* g = grilla(forma);
    const struct
    {
        QString texto;
        int fila;
    } casos[] = {
        {QStringLiteral("carg"), 1},
        {QStringLiteral("SALARIO"), 2},
        {QStringLiteral("SAL_BASI"), -1}, // the field-name column is not searched
        {QString(), -1},
    };
    for (const auto& c : casos) {
        // Every case starts at row 0, so a search without a match (-1) must leave row 0 current.
        // "carg" must give row 1, "Cargo": row 0 has it in COD_CARG only.
        g->setCurrentCell(0, 3);
        forma.findChild<QLineEdit*>(QStringLiteral("EdtCampos"))->setText(c.texto);
        EXPECT_EQ(g->currentRow(), c.fila < 0 ? 0 : c.fila) << c.texto.toStdString();
        EXPECT_EQ(g->currentColumn(), 3);
        forma.findChild<QLineEdit*>(QStringLiteral("EdtCampos"))->clear();
    }
}

TEST(FormaActualizacionGrupo, SiGivesTheTypedChangesAndTheStatement)
{
    platform::forms::ScriptedPrompts avisos;
    // " Jefe " must come back trimmed and "1,5", with the Spanish decimal comma, as the number
    // 1.5. Row 0 is left alone, so COD_CARG must not appear in the statement.
    Respuestas r({{{{1, QStringLiteral(" Jefe ")}, {2, QStringLiteral("1,5")}},
                   QStringLiteral("SpeedButton1")}});
    TFrmGnUpdate forma(nullptr, kCampos, platform::FormatSettings::spanish());
    master::SentenciaGrupo s;
    ASSERT_TRUE(forma.FboGn_EstructurarUpdate(kMaestro, s));
    EXPECT_EQ(s.sql, QStringLiteral("Update GN_CARGO set  NOM_CARG = :PVA_NOM_CARG,  SAL_BASI = "
                                    ":PVA_SAL_BASI, ACT_USUA = :PST_COD_USUA, ACT_HORA = "
                                    ":PDT_ACT_HORA, ACT_ESTA = :PST_ACT_ESTA WHERE COD_EMPR = 1"));
    // Just the two typed values, in field order; the three ACT_ parameters are named in the text
    // without a value here.
    ASSERT_EQ(s.valores.size(), 2);
    EXPECT_EQ(s.valores.at(0), platform::Variant(QStringLiteral("Jefe")));
    EXPECT_EQ(s.valores.at(1), platform::Variant(1.5));
    EXPECT_TRUE(avisos.asked().isEmpty());
}

TEST(FormaActualizacionGrupo, ARefusedValueKeepsTheDialogOpenAndNoCancels)
{
    platform::forms::ScriptedPrompts avisos;
    // One run, three answers: "Si" with nothing typed, "Si" with "1.000" in a numeric field, then
    // "No". The first two each raise a message and leave the dialog open.
    Respuestas r({
        {{}, QStringLiteral("SpeedButton1")},
        {{{2, QStringLiteral("1.000")}}, QStringLiteral("SpeedButton1")},
        {{}, QStringLiteral("SpeedButton2")},
    });
    TFrmGnUpdate forma(nullptr, kCampos, platform::FormatSettings::spanish());
    // Starts with one element, so finding it empty shows that the cancelled call cleared it.
    QList<master::CambioGrupo> cambios = {{}};
    EXPECT_FALSE(forma.FboGn_EstructurarCambios(cambios));
    EXPECT_TRUE(cambios.isEmpty());
    ASSERT_EQ(avisos.asked().size(), 2);
    EXPECT_EQ(avisos.asked().at(0).text, master::textos::sinModificaciones());
    EXPECT_EQ(avisos.asked().at(1).text, master::textos::valorNoValido(QStringLiteral("SAL_BASI")));
}
