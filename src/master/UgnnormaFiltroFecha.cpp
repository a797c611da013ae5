#include "MaestroFiltroFecha.h"
#include "MaestroFiltroFechaTextos.h"
#include "Ugnnorma.h"
#include "UgnnormaTextos.h"
#include "appcontext.h"
#include "clock.h"
#include "exceptions.h"
#include "format.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include <utility>

namespace master {

namespace {

// Places inside the date panel.
const QRect kCajaInicial(2, 2, 87, 22);
const QRect kCajaFinal(92, 2, 87, 22);
const QRect kBotonFiltro(182, 2, 23, 22);
const QSize kPanelFecha(210, 25);
constexpr int kLargoFecha = 10;

QIcon imagen(const QString& recurso)
{
    return QIcon(QStringLiteral(":/master/") + recurso);
}

// The date boxes' keys and exits and the panel's mouse moves, handed to the form. It also
// disposes of the controls that never reached the panel: until then they have no parent to do
// it. Removing the filter from the panel stops its mouse moves.
class EventosFiltroFecha : public QObject
{
public:
    explicit EventosFiltroFecha(TfrmFormaMaestro& forma) : m_forma(forma) {}
    ~EventosFiltroFecha() override
    {
        for (const QPointer<QWidget>& w : std::as_const(sinPadre))
            if (w && !w->parentWidget())
                delete w.data();
    }

    QList<QPointer<QWidget>> sinPadre;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* caja = qobject_cast<QLineEdit*>(watched);
        if (caja != m_forma.EdtFecIfil && caja != m_forma.EdtFecFfil)
            caja = nullptr;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (caja && m_forma.EdtFecFiltKeyPress(*static_cast<QKeyEvent*>(event)))
                return true;
            break;
        case QEvent::FocusOut: {
            // Another window or a popup taking the focus is not the user leaving the box.
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
            if (caja && motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
                m_forma.EdtFecFiltExit(caja);
            break;
        }
        case QEvent::MouseMove:
            if (watched == m_forma.PnlFecFilt)
                m_forma.PnlFecFiltMouseMove();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TfrmFormaMaestro& m_forma;
};

} // namespace

platform::FormatSettings TfrmFormaMaestro::formatoFechaForma() const
{
    return FormatoFechaCorta(m_respuesta ? m_respuesta->formatoFecha : QString());
}

void TfrmFormaMaestro::CrearFiltroFecha()
{
    if (EdtFecIfil)
        return;
    ImageList1 = {imagen(QStringLiteral("EJECFILTRO"))};
    ToolBar1->setIconSize(QSize(16, 16));
    // Flat: no handle to drag the bar by.
    ToolBar1->setMovable(false);

    auto* eventos = new EventosFiltroFecha(*this);
    m_eventosFiltroFecha.reset(eventos);
    const auto caja = [&](const QString& nombre, const QRect& lugar) {
        auto* c = new platform::forms::TDateEdit(nullptr, nombre);
        c->setMaxLength(kLargoFecha);
        c->setGeometry(lugar);
        c->installEventFilter(eventos);
        eventos->sinPadre.append(c);
        m_componentes->add(c);
        return c;
    };
    EdtFecIfil = caja(QStringLiteral("EdtFecIfil"), kCajaInicial);
    EdtFecFfil = caja(QStringLiteral("EdtFecFfil"), kCajaFinal);
    SpFecFiltr = new QToolButton(nullptr);
    SpFecFiltr->setObjectName(QStringLiteral("SpFecFiltr"));
    SpFecFiltr->setToolTip(textosForma::filtrarFechas());
    SpFecFiltr->setGeometry(kBotonFiltro);
    enlazarAyuda(SpFecFiltr);
    eventos->sinPadre.append(SpFecFiltr);
    m_componentes->add(SpFecFiltr);

    PnlFecFilt->setFixedSize(kPanelFecha);
    PnlFecFilt->setMouseTracking(true);
    PnlFecFilt->installEventFilter(eventos);
}

void TfrmFormaMaestro::SpFiltroFechaClick()
{
    // Before the start-up built them (a form without companies never does) there is no panel
    // to show.
    if (!EdtFecIfil || !EdtFecFfil || !SpFecFiltr)
        return;
    const QString hoy = platform::DateToStr(platform::Date(), formatoFechaForma());
    for (const auto& [control, lugar] : {std::pair<QWidget*, QRect>{EdtFecIfil, kCajaInicial},
                                         std::pair<QWidget*, QRect>{EdtFecFfil, kCajaFinal},
                                         std::pair<QWidget*, QRect>{SpFecFiltr, kBotonFiltro}}) {
        if (control->parentWidget() != PnlFecFilt)
            control->setParent(PnlFecFilt);
        control->setGeometry(lugar);
        control->setEnabled(true);
        control->show();
        control->raise();
    }
    EdtFecIfil->setDateText(hoy);
    EdtFecFfil->setDateText(hoy);

    if (!m_fecFiltMostrado) {
        m_fecFiltMostrado = true;
        PnlFecFilt->removeEventFilter(m_eventosFiltroFecha.get());
        PnlFecFilt->setMouseTracking(false);
        ponerIcono(SpFecFiltr, QStringLiteral("FECHA1"));
        connect(SpFecFiltr, &QAbstractButton::clicked, this,
                [this] { ejecutar([this] { SpFecFiltrClick(); }); });
    }

    // Into the second row, right after the filter buttons (456 from its left edge).
    if (PnlFecFilt->parentWidget() != Panel2) {
        PnlFecFilt->setParent(Panel2);
        if (auto* fila = qobject_cast<QBoxLayout*>(Panel2->layout()))
            fila->insertWidget(fila->indexOf(TBtnFiltro) + 1, PnlFecFilt);
    }
    PnlFecFilt->show();
    SpFecFiltr->setEnabled(true);
}

bool TfrmFormaMaestro::EdtFecFiltKeyPress(QKeyEvent& event)
{
    const QChar separador = formatoFechaForma().dateSeparator;
    const QString texto = event.text();
    for (const QChar c : texto)
        if (!CaracterFechaAdmitido(c, separador))
            return true;
    return false;
}

void TfrmFormaMaestro::EdtFecFiltExit(QLineEdit* caja)
{
    // While the message is up its own focus changes are no new exit.
    if (!caja || m_fecFiltAvisando)
        return;
    if (LeerFechaCorta(caja->text(), formatoFechaForma()))
        return;
    m_fecFiltAvisando = true;
    // Never from inside the focus change: the box takes the focus back, then the message.
    QTimer::singleShot(0, this, [this, c = QPointer<QLineEdit>(caja)] {
        const auto fin = qScopeGuard([this] { m_fecFiltAvisando = false; });
        if (!c || !c->isVisible())
            return;
        c->setFocus(Qt::OtherFocusReason);
        AppException(std::make_exception_ptr(platform::Exception(textos::fechaSalidaNoValida())));
        if (c) {
            c->setFocus(Qt::OtherFocusReason);
            c->selectAll();
        }
    });
}

void TfrmFormaMaestro::PnlFecFiltMouseMove()
{
    if (!EdtFecIfil || !EdtFecFfil)
        return;
    const QString hoy = platform::DateToStr(platform::Date(), formatoFechaForma());
    EdtFecIfil->setDateText(hoy);
    EdtFecFfil->setDateText(hoy);
}

void TfrmFormaMaestro::SpFecFiltrClick()
{
    platform::dataset::SClientDataSet* m = maestro();
    if (!m || !EdtFecIfil || !EdtFecFfil)
        return;
    const QString alias = HallarAliasTabla();
    const platform::FormatSettings fs = formatoFechaForma();
    const std::optional<platform::TDateTime> inicio = LeerFechaCorta(EdtFecIfil->text(), fs);
    if (!inicio) {
        EdtFecIfil->setFocus(Qt::OtherFocusReason);
        throw platform::Exception(textos::fechaFiltroNoValida());
    }
    const std::optional<platform::TDateTime> fin = LeerFechaCorta(EdtFecFfil->text(), fs);
    if (!fin) {
        PnlFecFilt->setFocus(Qt::OtherFocusReason);
        throw platform::Exception(textos::fechaFiltroNoValida());
    }
    const RangoFechas rango = RangoFiltroFecha(*inicio, *fin);
    const int empresa = platform::forms::ApplicationContext::tag();
    const QString base = comandoGuardado();
    // Built before the master is touched: a base whose company condition cannot be found
    // leaves it as it was.
    const QString sentencia = ConstruirSentenciaFiltroFecha(base, alias, empresa);
    ParametrosGuardados guardados;
    if (base.contains(QStringLiteral("WHERE"), Qt::CaseInsensitive) && m->Params().count() > 0)
        guardados = GuardarParametros(m->Params());

    m->close();
    m->setCommandText(sentencia);
    RestaurarParametros(m->Params(), guardados);
    m->paramByName(QStringLiteral("PDT_ACT_HORA_INIC")).setAsDateTime(rango.inicio);
    m->paramByName(QStringLiteral("PDT_ACT_HORA_FINA")).setAsDateTime(rango.fin);
    m->paramByName(QStringLiteral("P_COD_EMPR")).setAsSmallInt(empresa);
    m->open();
    if (m->afterScroll)
        m->afterScroll(*m);

    PnlFecFilt->setParent(PnlMenu);
    PnlFecFilt->hide();
}

} // namespace master
