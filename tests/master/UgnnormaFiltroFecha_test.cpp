#include "MaestroErroresTextos.h"
#include "MaestroFiltroFechaTextos.h"
#include "UgnnormaPrueba.h"
#include "clock.h"
#include "format.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using platform::TDateTime;

namespace {

// These forms run without the error library beside them: the prompt tells so, then the failure.
QString sinLibreria(const QString& mensaje)
{
    return master::textos_errores::sinLibreria() + QLatin1Char('\n') + mensaje;
}

// Positions of both companies audited around one day: the last second of the day before, the
// day's first and last seconds, the next day's midnight, and the day in the other company.
class FiltroFechaForma : public FormaMaestroTest
{
protected:
    void SetUp() override
    {
        FormaMaestroTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const TDateTime segundo = TDateTime::encodeTime(0, 0, 1, 0);
        const struct
        {
            int empresa;
            const char* cargo;
            const char* grado;
            TDateTime hora;
        } filas[] = {
            {1, "F0", "10", dia - segundo.value()},
            {1, "F1", "10", dia},
            {1, "F2", "12", dia + (1.0 - segundo.value())},
            {1, "F3", "10", dia + 1.0},
            {2, "F4", "10", dia + 0.5},
        };
        for (const auto& f : filas)
            exec({u"INSERT INTO BI_CARGO (COD_EMPR, COD_CARG, GRA_CARG, NOM_CARG, ACT_USUA, "
                  "ACT_HORA, ACT_ESTA) VALUES (:E, :C, :G, :N, :U, :H, :A)"_s,
                  f.empresa, QString::fromLatin1(f.cargo), QString::fromLatin1(f.grado),
                  u"Cargo "_s + QString::fromLatin1(f.cargo), u"PRUEBA"_s, f.hora, u"A"_s});
    }

    void abrirFiltro()
    {
        abrir();
        ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
        form->SpFiltroFecha->click();
        ASSERT_FALSE(form->PnlFecFilt->isHidden());
    }
    QString texto(TDateTime fecha) const
    {
        return platform::DateToStr(fecha, form->formatoFechaForma());
    }
    void filtrar(const QString& inicio, const QString& fin)
    {
        form->EdtFecIfil->setText(inicio);
        form->EdtFecFfil->setText(fin);
        form->SpFecFiltr->click();
    }
    QStringList cargos() const
    {
        QStringList c;
        SClientDataSet& m = *form->maestro();
        if (!m.active())
            return c;
        for (m.first(); !m.eof(); m.next())
            c << m.fieldByName(u"COD_CARG"_s).asString();
        return c;
    }
    bool conFoco()
    {
        QApplication::setActiveWindow(form.get());
        form->DBGFrm->setFocus();
        return QApplication::focusWidget() == form->DBGFrm;
    }

    using SClientDataSet = platform::dataset::SClientDataSet;
    const TDateTime dia = TDateTime::encodeDate(2026, 3, 10);
};

TEST_P(FiltroFechaForma, ASameDayFilterSelectsFromMidnightToBeforeTheNextOne)
{
    abrirFiltro();
    filtrar(texto(dia), texto(dia));
    EXPECT_TRUE(prompts.asked().isEmpty());
    EXPECT_EQ(cargos(), (QStringList{u"F1"_s, u"F2"_s}));
    EXPECT_TRUE(form->PnlFecFilt->isHidden());
    EXPECT_EQ(form->PnlFecFilt->parentWidget(), form->PnlMenu);

    // The next run starts again from the saved statement, and comes back in the second row.
    form->SpFiltroFecha->click();
    EXPECT_EQ(form->PnlFecFilt->parentWidget(), form->Panel2);
    EXPECT_FALSE(form->PnlFecFilt->isHidden());
    filtrar(texto(dia - 1.0), texto(dia + 1.0));
    EXPECT_TRUE(prompts.asked().isEmpty());
    EXPECT_EQ(cargos(), (QStringList{u"F0"_s, u"F1"_s, u"F2"_s, u"F3"_s}));
}

TEST_P(FiltroFechaForma, ConditionsBeforeTheCompanysStayWithTheirParameters)
{
    // A master statement with conditions of its own, before the company's: a text and a
    // date-time, which must reach the database as a date-time again.
    form = std::make_unique<master::TFrmBiCargo>();
    SClientDataSet& m = *form->maestro();
    m.setCommandText(u"SELECT * FROM BI_CARGO C WHERE C.GRA_CARG = :PST_GRA AND C.ACT_HORA >= "
                     ":PDT_DESDE AND C.COD_EMPR = 1"_s);
    m.paramByName(u"PST_GRA"_s).setAsString(u"10"_s);
    m.paramByName(u"PDT_DESDE"_s).setAsDateTime(dia + 0.5);
    // The selection button's tag tells the form the statement has a condition already.
    form->DBQbe1->setTag(1);
    form->show();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    form->SpFiltroFecha->click();
    filtrar(texto(dia - 1.0), texto(dia + 1.0));
    EXPECT_TRUE(prompts.asked().isEmpty());
    // F0 and F1 are before noon of the day, F2 of another grade, F4 of the other company.
    EXPECT_EQ(cargos(), QStringList{u"F3"_s});
    EXPECT_EQ(m.paramByName(u"PDT_DESDE"_s).value(), platform::Variant(dia + 0.5));
}

TEST_P(FiltroFechaForma, RefusedDatesLeaveTheMasterAsItWas)
{
    abrirFiltro();
    const bool foco = conFoco();
    const struct
    {
        QString inicio, fin;
        QString mensaje;
        QWidget* enfocado;
    } casos[] = {
        {texto(dia + 1.0), texto(dia), master::textos::fechasAuditoriaInconsistentes(), nullptr},
        {u"31/02/2026"_s, texto(dia), master::textos::fechaFiltroNoValida(), form->EdtFecIfil},
        {texto(dia), u"1O/03/2026"_s, master::textos::fechaFiltroNoValida(), form->PnlFecFilt},
    };
    SClientDataSet& m = *form->maestro();
    const QString antes = m.commandText();
    const QStringList filas = cargos();
    for (const auto& c : casos) {
        SCOPED_TRACE((c.inicio + u" - "_s + c.fin).toStdString());
        prompts.clear();
        filtrar(c.inicio, c.fin);
        ASSERT_EQ(prompts.asked().size(), 1);
        EXPECT_EQ(prompts.asked().front().text, sinLibreria(c.mensaje));
        EXPECT_EQ(m.commandText(), antes);
        EXPECT_EQ(cargos(), filas);
        EXPECT_FALSE(form->PnlFecFilt->isHidden());
        if (foco && c.enfocado) {
            EXPECT_EQ(QApplication::focusWidget(), c.enfocado);
        }
    }
}

TEST_P(FiltroFechaForma, TheBoxesTakeOnlyDigitsTheSeparatorAndEditingKeys)
{
    abrirFiltro();
    QLineEdit* caja = form->EdtFecIfil;
    caja->clear();
    const QChar separador = form->formatoFechaForma().dateSeparator;
    const struct
    {
        Qt::Key tecla;
        QString texto;
        QString queda;
    } teclas[] = {
        {Qt::Key_A, u"a"_s, QString()},
        {Qt::Key_1, u"1"_s, u"1"_s},
        {Qt::Key_unknown, QString(separador), u"1"_s + separador},
        {Qt::Key_Minus, separador == u'-' ? u"."_s : u"-"_s, u"1"_s + separador},
        {Qt::Key_Space, u" "_s, u"1"_s + separador},
        {Qt::Key_Backspace, u"\b"_s, u"1"_s},
    };
    for (const auto& t : teclas) {
        SCOPED_TRACE(t.texto.toStdString());
        QKeyEvent pulsada(QEvent::KeyPress, t.tecla, Qt::NoModifier, t.texto);
        QApplication::sendEvent(caja, &pulsada);
        EXPECT_EQ(caja->text(), t.queda);
    }
}

// A message box that, like a real one, takes the focus while it is up.
class MensajeConFoco : public platform::forms::ScriptedPrompts
{
public:
    QWidget* foco = nullptr;
    void error(const QString& title, const QString& text) override
    {
        ScriptedPrompts::error(title, text);
        if (foco)
            foco->setFocus(Qt::OtherFocusReason);
    }
};

TEST_P(FiltroFechaForma, LeavingABoxWithoutADateTellsOnceAndKeepsTheFocus)
{
    abrirFiltro();
    if (!conFoco())
        GTEST_SKIP() << "the platform gives no focus";
    const struct
    {
        QString texto;
        bool mensajeQuitaFoco;
        bool avisa;
    } casos[] = {
        {texto(dia), false, false},
        {u"99/99/2026"_s, false, true},
        {u"10/03"_s + QString(form->formatoFechaForma().dateSeparator) + u"x"_s, true, true},
        {QString(), true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        MensajeConFoco mensajes;
        if (c.mensajeQuitaFoco)
            mensajes.foco = form->DBGFrm;
        form->EdtFecIfil->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), form->EdtFecIfil);
        form->EdtFecIfil->setText(c.texto);
        form->EdtFecFfil->setFocus(Qt::TabFocusReason);
        // Nothing is said inside the focus change itself.
        EXPECT_TRUE(mensajes.asked().isEmpty());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (c.avisa) {
            ASSERT_EQ(mensajes.asked().size(), 1);
            EXPECT_EQ(mensajes.asked().front().text,
                      sinLibreria(master::textos::fechaSalidaNoValida()));
            EXPECT_EQ(QApplication::focusWidget(), form->EdtFecIfil);
        } else {
            EXPECT_TRUE(mensajes.asked().isEmpty());
            EXPECT_EQ(QApplication::focusWidget(), form->EdtFecFfil);
        }
    }
    // A form closed with a bad box in focus has nothing left to tell.
    form->EdtFecIfil->setFocus(Qt::OtherFocusReason);
    form->EdtFecIfil->setText(u"x"_s);
    form.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompts.asked().isEmpty());
}

TEST_P(FiltroFechaForma, TheControlsReachThePanelWhenItIsFirstShownAndMouseMovesStopThen)
{
    abrir();
    ASSERT_TRUE(form->errorInicio().isEmpty()) << form->errorInicio().toStdString();
    for (QWidget* w : QList<QWidget*>{form->EdtFecIfil, form->EdtFecFfil, form->SpFecFiltr}) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget(), nullptr) << w->objectName().toStdString();
    }
    ASSERT_EQ(form->ImageList1.size(), 1);
    EXPECT_FALSE(form->ImageList1.front().isNull());
    EXPECT_EQ(form->ToolBar1->iconSize(), QSize(16, 16));

    const auto moverRaton = [this] {
        QMouseEvent movida(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton,
                           Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form->PnlFecFilt, &movida);
    };
    const QString hoy = texto(platform::Date());
    form->EdtFecIfil->clear();
    form->EdtFecFfil->clear();
    moverRaton();
    EXPECT_EQ(form->EdtFecIfil->text(), hoy);
    EXPECT_EQ(form->EdtFecFfil->text(), hoy);

    form->SpFiltroFecha->click();
    const struct
    {
        QWidget* control;
        QRect lugar;
    } lugares[] = {
        {form->EdtFecIfil, QRect(2, 2, 87, 22)},
        {form->EdtFecFfil, QRect(92, 2, 87, 22)},
        {form->SpFecFiltr, QRect(182, 2, 23, 22)},
    };
    for (const auto& l : lugares) {
        SCOPED_TRACE(l.control->objectName().toStdString());
        EXPECT_EQ(l.control->parentWidget(), form->PnlFecFilt);
        EXPECT_EQ(l.control->geometry(), l.lugar);
        EXPECT_TRUE(l.control->isEnabled());
    }
    EXPECT_EQ(form->EdtFecIfil->maxLength(), 10);
    EXPECT_EQ(form->EdtFecFfil->maxLength(), 10);
    EXPECT_EQ(form->PnlFecFilt->size(), QSize(210, 25));
    EXPECT_FALSE(form->SpFecFiltr->icon().isNull());
    form->Panel2->layout()->activate();
    EXPECT_EQ(form->PnlFecFilt->x(), 456);

    form->EdtFecIfil->setText(u"01/01/2020"_s);
    form->EdtFecFfil->setText(u"02/01/2020"_s);
    moverRaton();
    EXPECT_EQ(form->EdtFecIfil->text(), u"01/01/2020"_s);
    EXPECT_EQ(form->EdtFecFfil->text(), u"02/01/2020"_s);
}

} // namespace

ZN_INSTANTIATE_ENGINES(FiltroFechaForma);
