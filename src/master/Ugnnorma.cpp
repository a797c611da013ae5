/*
 * Builds the master form of a database program and runs its start-up, company changes, editing
 * commands, grid colours, help and close. The constructor makes the widgets and connects their
 * signals without touching the server; the first show runs FormCreate, which logs in, applies the
 * permissions and fills the form. Its steps depend on each other through m_login, m_respuesta,
 * m_permisos and a few globals, so their order matters. The visible parts share one data source,
 * dtsFrm, whose dataset the derived form supplies through setMaestro. DCOMCnction holds a plain
 * pointer to the server object kept in m_servidor, so cerrarConexion detaches it before the object
 * goes.
 */
#include "Ugnnorma.h"

#include "DGnArbol.h"
#include "MaestroAyuda.h"
#include "MaestroAyudaTextos.h"
#include "MaestroCalculadora.h"
#include "MaestroColores.h"
#include "MaestroConsulta.h"
#include "MaestroConsultasGuardadas.h"
#include "MaestroFiltro.h"
#include "MaestroLanzamiento.h"
#include "MaestroLog.h"
#include "MaestroTexto.h"
#include "MaestroTextos.h"
#include "UGnLibre.h"
#include "ULocalAppData.h"
#include "UgnnormaTextos.h"
#include "acercade.h"
#include "appcontext.h"
#include "choosers.h"
#include "connect.h"
#include "desktop.h"
#include "dlgbrevflags.h"
#include "exceptions.h"
#include "formsmessages.h"
#include "inifile.h"
#include "modal.h"
#include "previewdialog.h"
#include "previewservice.h"
#include "prompts.h"
#include "suitepaths.h"
#include "templatedesigner.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStatusTipEvent>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <pwd.h>
#include <unistd.h>

// The icons live in a static library: their resource is registered explicitly.
static void iniciarRecursosMaestro()
{
    // The macro declares an external function and must be expanded outside any namespace, which is
    // why this helper stands before namespace master and the constructor calls it.
    Q_INIT_RESOURCE(master);
}

namespace master {

namespace tf = textosForma;
using platform::Variant;
using platform::dataset::SClientDataSet;
using platform::forms::NavigateBtn;
using platform::forms::TZNavegador;

namespace {

// The operating system's name of the user running the program, at most 255 characters; the
// environment's USER only when the user database does not know the id.
QString usuarioSistema()
{
    // getpwuid returns storage that a later call may overwrite, so the name is copied into a
    // QString at once. The lookup uses the effective user id, not the real one.
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name).left(255);
    // An unset variable gives an empty string, so callers may receive an empty name.
    return qEnvironmentVariable("USER").left(255);
}

// Side in pixels of the square tool buttons; iniciarComponentes also gives it to the navigators as
// their height, so both line up in the strip.
constexpr int kBoton = 28;

QIcon icono(const QString& recurso)
{
    // Resource paths are case sensitive, so the callers' spelling counts: "QBE" and "tinyqbe" are
    // two different names.
    return QIcon(QStringLiteral(":/master/") + recurso);
}

// Rethrows the stored exception just to sort it by type, since an exception_ptr cannot be
// inspected directly. The pointer must not be null. The suite's own exception is tried first so
// that its message is taken as a QString, before the general std::exception case reads what() as
// UTF-8.
QString mensajeDe(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const platform::Exception& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return platform::forms::msg::errorInesperado();
    }
}

// Makes one sunken cell of the status line. A width of 0 leaves the label free to stretch, as PD
// does; a positive width fixes it.
QLabel* panelEstado(QWidget* parent, const char* name, int width = 0)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    // Without its own background fill the label would not paint the Window colour that colorEstado
    // and mostrarLineaConexion put in its palette.
    l->setAutoFillBackground(true);
    if (width > 0)
        l->setFixedWidth(width);
    return l;
}

// Takes buttons away from what the navigator shows at present and never adds one. Naming a button
// that is already gone changes nothing, so several permission rules can call this one after the
// other.
void quitarBotones(TZNavegador* nav, const QList<NavigateBtn>& quitar)
{
    QList<NavigateBtn> visibles = nav->VisibleButtons();
    for (const NavigateBtn b : quitar)
        visibles.removeAll(b);
    nav->setVisibleButtons(visibles);
}

} // namespace

// The factory lives in a function-local static, built on first use, so it does not depend on the
// order in which other files' statics are built. All master forms share it.
TfrmFormaMaestro::FabricaServidor& TfrmFormaMaestro::fabrica()
{
    static FabricaServidor f;
    return f;
}

// conectarServidor reads the factory during start-up, so it has to be set before the form is first
// shown. An empty function brings back openAppServer.
void TfrmFormaMaestro::setFabricaServidor(FabricaServidor f)
{
    fabrica() = std::move(f);
}

TfrmFormaMaestro::LanzadorCalculadora& TfrmFormaMaestro::lanzador()
{
    static LanzadorCalculadora l;
    return l;
}

// The launcher is read at every click on the calculator, so a new one counts from the next click.
// An empty function brings back the detached process.
void TfrmFormaMaestro::setLanzadorCalculadora(LanzadorCalculadora l)
{
    lanzador() = std::move(l);
}

// The order of the steps matters: construirMenus needs the root layout and the grid's pop-up made
// by construirLayout, the run-time menus need the component list and the menu bar, and
// conectarSenales needs the actions of both menu steps. Nothing here contacts the server; that
// waits for showEvent.
TfrmFormaMaestro::TfrmFormaMaestro(QWidget* parent) : TFrmCliAncestro(parent)
{
    iniciarRecursosMaestro();
    setObjectName(QStringLiteral("frmFormaMaestro"));
    resize(866, 554);
    construirLayout();
    construirMenus();
    // GnNormaFormCreate: the run-time component list and the run-time menus.
    platform::forms::gRntmComps = std::make_unique<platform::forms::TZListComponents>();
    // The global owns the list. This plain pointer lets FormDestroy tell whether the global still
    // holds this form's list or a later form's.
    m_componentes = platform::forms::gRntmComps.get();
    construirMenusEjecucion();
    conectarSenales();
    // Builders registered here do not run yet: DBQbe1Click runs them the first time a query is
    // applied. It goes through the slots in its own order, reports, graphs, Word and rules, not in
    // the order of registration.
    registrarConstructorMenu(MenuDinamico::Graficas,
                             [](TfrmFormaMaestro& f) { f.CargarMenuGraficas(); });
    registrarConstructorMenu(MenuDinamico::Reportes,
                             [](TfrmFormaMaestro& f) { f.CargarMenuReportes(); });
    registrarConstructorMenu(MenuDinamico::Reglas,
                             [](TfrmFormaMaestro& f) { f.CargarMenuReglas(); });
    registrarConstructorMenu(MenuDinamico::Word, [](TfrmFormaMaestro& f) { f.CargarMenuWord(); });
    // The organisation tree's data module lives while a master form does.
    adquirirDtmGnArbol();
}

// The connection goes first because m_servidor, a member, is destroyed before QObject deletes the
// child datasets and DCOMCnction. A form that was never shown passes through here too, with no
// server and no editing object.
TfrmFormaMaestro::~TfrmFormaMaestro()
{
    // Datasets of the derived form outlive this part of it: none may reach the server now.
    cerrarConexion();
    FormDestroy();
    // The application object may already be gone when a form dies late. Removing a filter that
    // start-up never installed does nothing.
    if (qApp)
        qApp->removeEventFilter(this);
    // Pairs with the adquirirDtmGnArbol at the end of the constructor, so each master form holds
    // the module exactly once.
    liberarDtmGnArbol();
}

void TfrmFormaMaestro::FormDestroy()
{
    Lista.clear();
    // m_edicion exists only when instalarEventos found a master dataset, so a form without one
    // skips this.
    if (m_edicion)
        m_edicion->ListaBeforePost().clear();
    m_variables.clear();
    platform::forms::gExportarConDetalle.reset();
    // A later form may have made its own list already: only this form's own goes.
    if (platform::forms::gRntmComps.get() == m_componentes)
        platform::forms::gRntmComps.reset();
    m_componentes = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Layout

void TfrmFormaMaestro::construirLayout()
{
    using namespace platform::forms;
    // Becomes the form's own layout. construirMenus later asks layout() for it to attach the menu
    // bar, so this method must run first.
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    // Makes a flat square tool button. Its tool tip also serves the status line, because
    // enlazarAyuda makes the form watch the button and ObjectMouseEnter copies the tip there. An
    // empty resource name leaves the button without an icon.
    const auto boton = [this](QWidget* parent, const char* name, const QString& hint,
                              const QString& recurso) {
        auto* b = new QToolButton(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setAutoRaise(true);
        b->setFixedSize(kBoton, kBoton);
        if (!recurso.isEmpty())
            b->setIcon(icono(recurso));
        enlazarAyuda(b);
        return b;
    };

    // Top strip: the tool buttons and, in a fixed cell, the logo.
    GridPanel1 = new QWidget(this);
    GridPanel1->setObjectName(QStringLiteral("GridPanel1"));
    GridPanel1->setFixedHeight(65);
    auto* tira = new QHBoxLayout(GridPanel1);
    tira->setContentsMargins(0, 0, 0, 0);
    PnlMenu = new QWidget(GridPanel1);
    PnlMenu->setObjectName(QStringLiteral("PnlMenu"));
    auto* filas = new QVBoxLayout(PnlMenu);
    filas->setContentsMargins(2, 2, 2, 2);
    filas->setSpacing(1);
    auto* fila1 = new QHBoxLayout;
    fila1->setSpacing(0);
    SpdBttnCorreo =
        boton(PnlMenu, "SpdBttnCorreo", tf::correoElectronico(), QStringLiteral("correo"));
    SpeedButton2 = boton(PnlMenu, "SpeedButton2", tf::copiarRegistro(), QStringLiteral("copiar"));
    SpeedButton4 = boton(PnlMenu, "SpeedButton4", tf::pegarRegistro(), QStringLiteral("pegar"));
    spbReporte = boton(PnlMenu, "spbReporte", tf::imprimirReporte(), QStringLiteral("printer"));
    spbPreview =
        boton(PnlMenu, "spbPreview", tf::presentacionPreliminar(), QStringLiteral("presentacion"));
    ZNvgdrFrm = new TZNavegador(PnlMenu, QStringLiteral("ZNvgdrFrm"));
    // The full set of buttons the form starts with. aplicarPermisos only takes from it, and
    // cmbEmpresaChange takes the insert button away and puts it back.
    ZNvgdrFrm->setVisibleButtons(
        {nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel});
    DBQbe1 = new TZSDBQbe(PnlMenu, QStringLiteral("DBQbe1"));
    // A glyph, no caption: it sits among the tool buttons.
    DBQbe1->setText(QString());
    DBQbe1->setToolTip(tf::queryByExample());
    DBQbe1->setPermiteFiltro(true);
    DBQbe1->setModoMaestro(true);
    DBQbe1->setIcon(icono(QStringLiteral("QBE")));
    DBQbe1->setFixedSize(kBoton, kBoton);
    enlazarAyuda(DBQbe1);
    SpeedButton1 = boton(PnlMenu, "SpeedButton1", tf::formaTabla(), QStringLiteral("formatabla"));
    SpdBttnGraph = boton(PnlMenu, "SpdBttnGraph", tf::cuboGraficas(), QStringLiteral("graficas"));
    NotasTalvex = new TZNotas(PnlMenu, QStringLiteral("NotasTalvex"));
    NotasTalvex->setFixedSize(kBoton, kBoton);
    enlazarAyuda(NotasTalvex);
    SpdBttnReportes =
        boton(PnlMenu, "SpdBttnReportes", tf::reportesDinamicos(), QStringLiteral("reportes"));
    SpBAyuda = boton(PnlMenu, "SpBAyuda", tf::combinacionWord(), QStringLiteral("word"));
    SpExportaExcel = boton(PnlMenu, "SpExportaExcel", tf::exportarExcel(), QStringLiteral("excel"));
    spAccessExport =
        boton(PnlMenu, "spAccessExport", tf::exportarAccess(), QStringLiteral("TZAccessExport"));
    // The order of this list is the order on screen from left to right; the stretch added
    // afterwards keeps the buttons packed at the left.
    for (QWidget* w :
         QList<QWidget*>{SpdBttnCorreo, SpeedButton2, SpeedButton4, spbReporte, spbPreview,
                         ZNvgdrFrm, DBQbe1, SpeedButton1, SpdBttnGraph, NotasTalvex,
                         SpdBttnReportes, SpBAyuda, SpExportaExcel, spAccessExport})
        fila1->addWidget(w);
    fila1->addStretch(1);
    filas->addLayout(fila1);

    // The second row: company, date filter and the filters.
    Panel2 = new QWidget(PnlMenu);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* fila2 = new QHBoxLayout(Panel2);
    fila2->setContentsMargins(0, 0, 0, 0);
    fila2->setSpacing(0);
    cmbEmpresa = new TZsCmbCodigo(Panel2, QStringLiteral("cmbEmpresa"));
    cmbEmpresa->setFixedWidth(400);
    {
        QFont f = cmbEmpresa->font();
        f.setBold(true);
        cmbEmpresa->setFont(f);
        // Both the Base/Text and the Button/ButtonText pairs are set, because widget styles differ
        // in which pair they use for a combo box that cannot be edited. The palette is a copy, so
        // it only counts once it is set back.
        QPalette p = cmbEmpresa->palette();
        p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
        p.setColor(QPalette::Button, p.color(QPalette::ToolTipBase));
        p.setColor(QPalette::Text, QColor(0, 0, 128));
        p.setColor(QPalette::ButtonText, QColor(0, 0, 128));
        cmbEmpresa->setPalette(p);
    }
    SpFiltroFecha =
        boton(Panel2, "SpFiltroFecha", tf::filtroFecha(), QStringLiteral("filtrofecha"));
    TBtnFiltro = boton(Panel2, "TBtnFiltro", tf::ejecutarFiltros(), QStringLiteral("filtro"));
    PpFiltro = new QMenu(this);
    PpFiltro->setObjectName(QStringLiteral("PpFiltro"));
    TBtnFiltro->setMenu(PpFiltro);
    // The button has two parts in this mode: a click on its face emits clicked and runs
    // TBtnFiltroClick, while the arrow opens PpFiltro, which PpFiltroPopup prepares just before it
    // shows.
    TBtnFiltro->setPopupMode(QToolButton::MenuButtonPopup);
    PnlFecFilt = new QWidget(Panel2);
    PnlFecFilt->setObjectName(QStringLiteral("PnlFecFilt"));
    auto* fecFilt = new QHBoxLayout(PnlFecFilt);
    fecFilt->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new QToolBar(PnlFecFilt);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    fecFilt->addWidget(ToolBar1);
    PnlFecFilt->hide();
    SBReglas = boton(Panel2, "SBReglas", tf::reglas(), QStringLiteral("reglas"));
    SBReglas->hide();
    SBReglasInactivo =
        boton(Panel2, "SBReglasInactivo", tf::reglasInactivas(), QStringLiteral("reglas"));
    SBReglasInactivo->hide();
    for (QWidget* w : QList<QWidget*>{cmbEmpresa, SpFiltroFecha, TBtnFiltro, PnlFecFilt, SBReglas,
                                      SBReglasInactivo})
        fila2->addWidget(w);
    fila2->addStretch(1);
    filas->addWidget(Panel2);
    tira->addWidget(PnlMenu, 1);

    PnlTalveX = new QWidget(GridPanel1);
    PnlTalveX->setObjectName(QStringLiteral("PnlTalveX"));
    // The logo cell keeps its width while PnlMenu, added with stretch 1, takes the rest of the
    // strip.
    PnlTalveX->setFixedWidth(185);
    auto* logo = new QHBoxLayout(PnlTalveX);
    logo->setContentsMargins(0, 0, 0, 0);
    ImgTalvex = new QLabel(PnlTalveX);
    ImgTalvex->setObjectName(QStringLiteral("ImgTalvex"));
    ImgTalvex->setToolTip(tf::acercaDe());
    ImgTalvex->setAlignment(Qt::AlignCenter);
    ImgTalvex->setPixmap(icono(QStringLiteral("logo")).pixmap(48, 48));
    // A QLabel has no clicked signal. Watching it with the form's event filter brings both its
    // hint and its mouse click to eventFilter.
    enlazarAyuda(ImgTalvex);
    logo->addWidget(ImgTalvex);
    tira->addWidget(PnlTalveX);
    raiz->addWidget(GridPanel1);

    // Body: the grid and, over the same area, the form view; the audit panel; the status line.
    dtsFrm = new TDataSource(this, QStringLiteral("dtsFrm"));
    // Navigator, grid, form view and audit fields all hang on dtsFrm, so changing its dataset in
    // setMaestro moves them together.
    ZNvgdrFrm->setDataSource(dtsFrm);
    PnlFrmPrncpal = new QWidget(this);
    PnlFrmPrncpal->setObjectName(QStringLiteral("PnlFrmPrncpal"));
    auto* cuerpo = new QVBoxLayout(PnlFrmPrncpal);
    cuerpo->setContentsMargins(0, 0, 0, 0);
    cuerpo->setSpacing(0);
    PnlGrdFrm = new QWidget(PnlFrmPrncpal);
    PnlGrdFrm->setObjectName(QStringLiteral("PnlGrdFrm"));
    auto* vistas = new QVBoxLayout(PnlGrdFrm);
    vistas->setContentsMargins(0, 0, 0, 0);
    DBGFrm = new TTalvexDBgrid(PnlGrdFrm, QStringLiteral("DBGFrm"));
    DBGFrm->setDataSource(dtsFrm);
    // With this policy the grid emits customContextMenuRequested instead of handling the right
    // click itself; conectarSenales answers it by opening PpMGrilla.
    DBGFrm->setContextMenuPolicy(Qt::CustomContextMenu);
    ScBFrm = new TDBFormView(PnlGrdFrm, QStringLiteral("ScBFrm"));
    ScBFrm->setDataSource(dtsFrm);
    // Grid and form view share one layout with equal stretch. The form starts with the grid, and
    // SpeedButton1Click hides one view before it shows the other.
    ScBFrm->hide();
    vistas->addWidget(DBGFrm, 1);
    vistas->addWidget(ScBFrm, 1);
    cuerpo->addWidget(PnlGrdFrm, 1);

    pnlAuditor = new QWidget(PnlFrmPrncpal);
    pnlAuditor->setObjectName(QStringLiteral("pnlAuditor"));
    auto* auditor = new QHBoxLayout(pnlAuditor);
    auditor->setContentsMargins(2, 0, 2, 0);
    DBEUsuario = new TDBEdit(pnlAuditor, QStringLiteral("DBEUsuario"));
    DBEUsuario->setDataSource(dtsFrm);
    // The audit fields have fixed names, the same three that PrepararGrillaMaestro adds as columns
    // for an auditor. The controls are read-only: they show the audit data and do not change it.
    DBEUsuario->setDataField(QStringLiteral("act_usua"));
    DBEUsuario->setMaxLength(8);
    DBEUsuario->setReadOnly(true);
    DBEFecha = new TDBEdit(pnlAuditor, QStringLiteral("DBEFecha"));
    DBEFecha->setDataSource(dtsFrm);
    DBEFecha->setDataField(QStringLiteral("act_hora"));
    DBEFecha->setReadOnly(true);
    dbrgAuditor = new TDBRadioGroup(pnlAuditor, QStringLiteral("dbrgAuditor"));
    // Captions and values pair up by position: the caption at index i is chosen when the field
    // holds the value at index i. Both lists must keep the same length and order.
    dbrgAuditor->setItems(tf::estadosAuditoria());
    dbrgAuditor->setValues(tf::valoresAuditoria());
    dbrgAuditor->setDataSource(dtsFrm);
    dbrgAuditor->setDataField(QStringLiteral("act_esta"));
    dbrgAuditor->setReadOnly(true);
    // The three states side by side, so the panel takes one line.
    if (auto* fila = qobject_cast<QBoxLayout*>(dbrgAuditor->layout())) {
        fila->setDirection(QBoxLayout::LeftToRight);
        fila->setContentsMargins(4, 0, 4, 0);
    }
    auditor->addWidget(DBEUsuario);
    auditor->addWidget(DBEFecha);
    auditor->addWidget(dbrgAuditor, 1);
    cuerpo->addWidget(pnlAuditor);

    PnlStatus = new QWidget(PnlFrmPrncpal);
    PnlStatus->setObjectName(QStringLiteral("PnlStatus"));
    auto* estado = new QHBoxLayout(PnlStatus);
    estado->setContentsMargins(0, 0, 0, 0);
    estado->setSpacing(1);
    // Panel4 receives the record count from the editing object each time the master dataset opens.
    Panel4 = panelEstado(PnlStatus, "Panel4", 60);
    PD = panelEstado(PnlStatus, "PD");
    PD->setText(tf::estadoPorDefecto());
    pnlEmpresa = panelEstado(PnlStatus, "pnlEmpresa", 110);
    pnlUsuario = panelEstado(PnlStatus, "pnlUsuario", 150);
    pnlPrograma = panelEstado(PnlStatus, "pnlPrograma", 90);
    pnlMotor = panelEstado(PnlStatus, "pnlMotor", 14);
    estado->addWidget(Panel4);
    estado->addWidget(PD, 1);
    estado->addWidget(pnlEmpresa);
    estado->addWidget(pnlUsuario);
    estado->addWidget(pnlPrograma);
    estado->addWidget(pnlMotor);
    cuerpo->addWidget(PnlStatus);
    raiz->addWidget(PnlFrmPrncpal, 1);

    // Non-visual components.
    DCOMCnction = new platform::dataset::SDCOMConnection(this, QStringLiteral("DCOMCnction"));
    // Makes a client dataset bound to the shared connection. Until conectarServidor gives
    // DCOMCnction a server object there is nothing behind it, so the datasets are only set up here
    // and not opened.
    const auto cds = [this](const char* name, const char* provider) {
        auto* ds = new SClientDataSet(this, QString::fromLatin1(name));
        ds->setRemoteServer(DCOMCnction);
        ds->setProviderName(QString::fromLatin1(provider));
        return ds;
    };
    CdsGnEmpre = cds("CdsGnEmpre", "DtsGnEmpre");
    // The command takes the company as the parameter PSM_COD_EMPR, which cmbEmpresaChange fills
    // before every opening.
    CdsGnEmpre->setCommandText(tf::sqlEmpresa());
    DtsGnEmpre = new TDataSource(this, QStringLiteral("DtsGnEmpre"));
    DtsGnEmpre->setDataSet(CdsGnEmpre);
    // A scratch dataset: the flag variables, the translation, the help document and the rules are
    // all read through it, so no code should count on its contents after another of these reads.
    CdsTemporal = cds("CdsTemporal", "DtsPTemporal");
    CdsTmpExpExcel = cds("CdsTmpExpExcel", "DtsPExpExcel");
    CdsGnUempr = cds("CdsGnUempr", "DtsPGnUempr");
    CdsGnUempr->setCommandText(tf::sqlUsuarioEmpresas());
    ZDtstLgFrm = new TZDatasetLog(this, QStringLiteral("ZDtstLgFrm"));
    ApplicationEvents = new QObject(this);
    ApplicationEvents->setObjectName(QStringLiteral("ApplicationEvents"));
    Exportar = new QFileDialog(this);
    Exportar->setObjectName(QStringLiteral("Exportar"));
    Exportar->setAcceptMode(QFileDialog::AcceptSave);
    Exportar->setDefaultSuffix(tf::extensionExportar());
    ColorGrilla = new QColorDialog(this);
    ColorGrilla->setObjectName(QStringLiteral("ColorGrilla"));
    // Made here because conectarSenales opens it for the grid. construirMenus adds the colour
    // items and construirMenuColumnas later adds one item for each grid column title.
    PpMGrilla = new QMenu(this);
    PpMGrilla->setObjectName(QStringLiteral("PpMGrilla"));
}

void TfrmFormaMaestro::construirMenus()
{
    // The object name goes on the action, so that it can be found by name whatever its caption
    // says after translation.
    const auto item = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    // Gives the same name to the menu and to its action, so either can be found by type and name.
    // The menu is not yet placed in its parent: the caller does that with addMenu, which fixes its
    // position.
    const auto submenu = [](QWidget* parent, const char* name, const QString& caption) {
        auto* m = new QMenu(caption, parent);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };

    MMnFrm = new QMenuBar(this);
    MMnFrm->setObjectName(QStringLiteral("MMnFrm"));
    layout()->setMenuBar(MMnFrm);

    Archivo1 = submenu(MMnFrm, "Archivo1", tf::menuArchivo());
    Imprimir3 = item(Archivo1, "Imprimir3", tf::menuPresentacion());
    PrepararPgina1 = item(Archivo1, "PrepararPgina1", tf::menuPrepararPagina());
    Imprimir1 = item(Archivo1, "Imprimir1", tf::menuImprimir());
    GenerarReportes1 = item(Archivo1, "GenerarReportes1", tf::menuGenerarReportes());
    MMnFrm->addMenu(Archivo1);

    Edicion1 = submenu(MMnFrm, "Edicin1", tf::menuEdicion());
    Cortar1 = item(Edicion1, "Cortar1", tf::cortarRegistro());
    // The cut command starts hidden, yet conectarSenales connects it like the others, so showing
    // the action is enough to offer it.
    Cortar1->setVisible(false);
    Copiar1 = item(Edicion1, "Copiar1", tf::copiarRegistro());
    Pegar1 = item(Edicion1, "Pegar1", tf::pegarRegistro());
    Edicion1->addSeparator();
    QBE1 = item(Edicion1, "QBE1", tf::menuQbe());
    Tabla1 = item(Edicion1, "Tabla1", tf::menuTabla());
    Edicion1->addSeparator();
    BorradoenGrupo1 = submenu(Edicion1, "BorradoenGrupo1", tf::menuBorradoGrupo());
    LogRegistro1 = item(BorradoenGrupo1, "LogRegistro1", tf::menuLogRegistro());
    LogGeneral1 = item(BorradoenGrupo1, "LogGeneral1", tf::menuLogGeneral());
    Edicion1->addMenu(BorradoenGrupo1);
    ActualizacionenGrupo1 =
        submenu(Edicion1, "ActualizacionenGrupo1", tf::menuActualizacionGrupo());
    LogRegistro2 = item(ActualizacionenGrupo1, "LogRegistro2", tf::menuLogRegistro());
    LogGeneral2 = item(ActualizacionenGrupo1, "LogGeneral2", tf::menuLogGeneral());
    Edicion1->addMenu(ActualizacionenGrupo1);
    MMnFrm->addMenu(Edicion1);

    Exportar1 = submenu(MMnFrm, "Exportar1", tf::menuExportar());
    Texto1 = item(Exportar1, "Texto1", tf::menuTexto());
    XML1 = item(Exportar1, "XML1", tf::menuXml());
    MMnFrm->addMenu(Exportar1);

    Correo1 = submenu(MMnFrm, "Correo1", tf::menuHerramientas());
    MMnFrm->addMenu(Correo1);

    N1 = submenu(MMnFrm, "N1", tf::menuAyudaRaiz());
    N1->menuAction()->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    Ayuda1 = item(N1, "Ayuda1", tf::menuAyuda());
    N1->addSeparator();
    zzz1 = item(N1, "zzz1", tf::menuCalculadora());
    // Kept in a member so that construirMenusHerramientas can hide it with the calculator item. It
    // follows the plain separator added above; QMenu shows neighbouring separators as one by
    // default.
    N2 = N1->insertSeparator(zzz1);
    N2->setObjectName(QStringLiteral("N2"));
    N1->addSeparator();
    AcercadeTalveX1 = item(N1, "AcercadeTalveX1", tf::acercaDe());
    MMnFrm->addMenu(N1);

    // An action without text placed straight on the menu bar. mostrarLineaConexion writes the
    // connection line into it at the end of start-up.
    InfoBde = MMnFrm->addAction(QString());
    InfoBde->setObjectName(QStringLiteral("InfoBde"));

    // Items of later tools: present with caption and state; their features fill them.
    for (QAction* a : {Imprimir3, PrepararPgina1, Imprimir1, GenerarReportes1, LogRegistro1,
                       LogGeneral1, LogRegistro2, LogGeneral2, Texto1, XML1, Ayuda1})
        a->setEnabled(true);

    // The grid's pop-up: its colours.
    ColorFoco1 = item(PpMGrilla, "ColorFoco1", tf::menuColorFoco());
    ColorFilaA1 = item(PpMGrilla, "ColorFilaA1", tf::menuColorFilaA());
    ColorFilaB1 = item(PpMGrilla, "ColorFilaB1", tf::menuColorFilaB());
    DesactivarColores1 = item(PpMGrilla, "DesactivarColores1", tf::menuDesactivarColores());
    ColoresDefault1 = item(PpMGrilla, "ColoresDefault1", tf::menuColoresDefault());
}

// Adds the parameters menu in front of the help menu, so N1 must already be in the bar. The
// created objects are also entered in the component list, through which other code reaches them by
// name.
void TfrmFormaMaestro::construirMenusEjecucion()
{
    MnuParametros = new QMenu(tf::menuParametros(), MMnFrm);
    MnuParametros->setObjectName(QStringLiteral("MnuParametros"));
    MnuParametros->menuAction()->setObjectName(QStringLiteral("MnuParametros"));
    // Just before "?".
    MMnFrm->insertMenu(N1->menuAction(), MnuParametros);
    MnuIGnBrevf = MnuParametros->addAction(tf::menuBrevFlags());
    MnuIGnBrevf->setObjectName(QStringLiteral("MnuIGnBrevf"));
    MnuParametrosDependInfo = MnuParametros->addAction(tf::menuLibrerias());
    MnuParametrosDependInfo->setObjectName(QStringLiteral("MnuParametrosDependInfo"));
    ZLngDefiTalvex = new platform::forms::TZLngDefi(this, QStringLiteral("ZLngDefiTalvex"));
    m_componentes->add(MnuParametros);
    // cmbEmpresaChange looks this entry up as "MnuIGnBrevf" and casts the result to QAction, so
    // the name must stay with an action.
    m_componentes->add(MnuIGnBrevf);
    m_componentes->add(MnuParametrosDependInfo);
    m_componentes->add(ZLngDefiTalvex);
}

// The list does two jobs: it stops a control from being entered twice, and eventFilter consults it
// to decide whose tool tip goes to the status line. There its pointers are only compared, and the
// call uses the live widget of the event.
void TfrmFormaMaestro::enlazarAyuda(QWidget* control)
{
    if (!m_conAyuda.contains(control)) {
        m_conAyuda.append(control);
        control->installEventFilter(this);
    }
}

// Actions and buttons have no common base with setIcon, so each type is tried in turn. Other
// objects and null are passed over, because qobject_cast gives null for them.
void TfrmFormaMaestro::ponerIcono(QObject* componente, const QString& recurso)
{
    if (auto* a = qobject_cast<QAction*>(componente))
        a->setIcon(icono(recurso));
    else if (auto* b = qobject_cast<QAbstractButton*>(componente))
        b->setIcon(icono(recurso));
}

void TfrmFormaMaestro::vaciarMenu(QMenu& menu)
{
    // actions() returns a copy of the list, so removing entries inside the loop does not disturb
    // it.
    for (QAction* a : menu.actions()) {
        menu.removeAction(a);
        // Only actions owned by the menu are deleted; the action of a submenu belongs to that
        // submenu and is merely taken out. The deletion is deferred because one of these actions
        // may be the one whose signal is being handled.
        if (a->parent() == &menu)
            a->deleteLater();
    }
}

// Connects the controls to their handlers, nearly all through ejecutar, so handlers share one way
// of being run. The actions made later, in construirMenusHerramientas and construirMenuColumnas,
// are connected there, since they do not exist yet.
void TfrmFormaMaestro::conectarSenales()
{
    // The member pointer is called through this, so a handler that is virtual runs the derived
    // form's override.
    const auto alClic = [this](QAbstractButton* b, void (TfrmFormaMaestro::*handler)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, handler] { ejecutar([&] { (this->*handler)(); }); });
    };
    const auto alActivar = [this](QAction* a, void (TfrmFormaMaestro::*handler)()) {
        connect(a, &QAction::triggered, this,
                [this, handler] { ejecutar([&] { (this->*handler)(); }); });
    };
    // The signal also fires when code changes the index, not only when the user does. That is why
    // llenarEmpresas blocks it while it fills the list.
    connect(cmbEmpresa, &QComboBox::currentIndexChanged, this,
            [this] { ejecutar([this] { cmbEmpresaChange(); }); });
    alActivar(MnuIGnBrevf, &TfrmFormaMaestro::MnuIGnBrevfClick);
    alActivar(Ayuda1, &TfrmFormaMaestro::Ayuda1Click);
    connect(MnuParametrosDependInfo, &QAction::triggered, this,
            [this] { ejecutar([this] { verDlgDependInfo(); }); });
    alClic(SpeedButton1, &TfrmFormaMaestro::SpeedButton1Click);
    alClic(SpFiltroFecha, &TfrmFormaMaestro::SpFiltroFechaClick);
    // Listens to applied rather than clicked: the handler is for a query that was carried out, not
    // for the opening of the query window.
    connect(DBQbe1, &platform::forms::TZSDBQbe::applied, this,
            [this] { ejecutar([this] { DBQbe1Click(); }); });
    alClic(SpeedButton2, &TfrmFormaMaestro::SpeedButton2Click);
    alClic(SpeedButton4, &TfrmFormaMaestro::SpeedButton4Click);
    alActivar(Copiar1, &TfrmFormaMaestro::spCopiarClick);
    alActivar(Pegar1, &TfrmFormaMaestro::SpbPegarClick);
    alActivar(Cortar1, &TfrmFormaMaestro::SpbCortarClick);
    alActivar(QBE1, &TfrmFormaMaestro::QBE1Click);
    alActivar(Tabla1, &TfrmFormaMaestro::Tabla1Click);
    alActivar(LogRegistro1, &TfrmFormaMaestro::LogRegistro1Click);
    alActivar(LogGeneral1, &TfrmFormaMaestro::LogGeneral1Click);
    alActivar(LogRegistro2, &TfrmFormaMaestro::LogRegistro2Click);
    alActivar(LogGeneral2, &TfrmFormaMaestro::LogGeneral2Click);
    alActivar(Texto1, &TfrmFormaMaestro::Texto1Click);
    alActivar(XML1, &TfrmFormaMaestro::MnuIExportXMLClick);
    connect(DBGFrm, &QAbstractItemView::doubleClicked, this,
            [this] { ejecutar([this] { DBGFrmDblClick(); }); });
    // For an item view the signal gives the point in viewport coordinates, so it is mapped from
    // the viewport. Mapping from the grid would be off by the headers.
    connect(DBGFrm, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PpMGrilla->popup(DBGFrm->viewport()->mapToGlobal(p)); });
    alActivar(AcercadeTalveX1, &TfrmFormaMaestro::AcercadeTalveX1Click);
    alActivar(zzz1, &TfrmFormaMaestro::zzz1Click);
    alActivar(ColorFoco1, &TfrmFormaMaestro::ColorFoco1Click);
    alActivar(ColorFilaA1, &TfrmFormaMaestro::ColorFilaA1Click);
    alActivar(ColorFilaB1, &TfrmFormaMaestro::ColorFilaB1Click);
    alActivar(DesactivarColores1, &TfrmFormaMaestro::DesactivarColores1Click);
    alActivar(ColoresDefault1, &TfrmFormaMaestro::ColoresDefault1Click);
    alClic(TBtnFiltro, &TfrmFormaMaestro::TBtnFiltroClick);
    alClic(SpExportaExcel, &TfrmFormaMaestro::SpBExcelClick);
    alClic(spAccessExport, &TfrmFormaMaestro::spAccessExportClick);

    alClic(SpdBttnReportes, &TfrmFormaMaestro::SpdBttnReportesClick);
    alClic(SpdBttnGraph, &TfrmFormaMaestro::SpdBttnGraphClick);
    alClic(SpdBttnCorreo, &TfrmFormaMaestro::SpdBttnCorreoClick);
    alActivar(GenerarReportes1, &TfrmFormaMaestro::GenerarReportes1Click);

    alClic(SpBAyuda, &TfrmFormaMaestro::NuevaCombinacionWord);
    // aboutToShow comes before the menu is drawn, so PpFiltroPopup can still change its items.
    connect(PpFiltro, &QMenu::aboutToShow, this, [this] { ejecutar([this] { PpFiltroPopup(); }); });
}

// ---------------------------------------------------------------------------------------------
// Master dataset

void TfrmFormaMaestro::setMaestro(SClientDataSet* dataset)
{
    // Call this before the first show: instalarEventos builds the editing object on the dataset it
    // finds then, and a dataset set later is not handed to it. The query button keeps its own
    // reference and has to be told separately.
    dtsFrm->setDataSet(dataset);
    DBQbe1->SetDataset(dataset);
}

SClientDataSet* TfrmFormaMaestro::maestro() const
{
    // Null until a dataset has been set. The form can run without one, which is why callers test
    // the result before using it.
    return dtsFrm->DataSet();
}

QString TfrmFormaMaestro::GenerarSqlBorrado() const
{
    // The free function has the same name as this member, so it needs the namespace in front;
    // otherwise the member would hide it. The statement is derived from the command text of the
    // moment, and is empty without a master dataset.
    return maestro() ? master::GenerarSqlBorrado(maestro()->commandText()) : QString();
}

bool TfrmFormaMaestro::EsConsultaDeUnaTabla() const
{
    return maestro() && master::EsConsultaDeUnaTabla(maestro()->commandText());
}

QString TfrmFormaMaestro::HallarAliasTabla() const
{
    return maestro() ? master::HallarAliasTabla(maestro()->commandText(), maestro()->tableName())
                     : QString();
}

QStringList TfrmFormaMaestro::camposMaestro() const
{
    SClientDataSet* ds = maestro();
    return ds ? NombresCampos(CamposConsulta(*ds)) : QStringList();
}

// Several builders can share a slot and run in the order they were added, so a derived form's
// builder finds what the earlier ones made. One added after the menus were built waits for Bandera
// to be true again.
void TfrmFormaMaestro::registrarConstructorMenu(MenuDinamico slot, ConstructorMenu builder)
{
    m_constructores[slot].append(std::move(builder));
}

// ---------------------------------------------------------------------------------------------
// Start-up

void TfrmFormaMaestro::showEvent(QShowEvent* event)
{
    // Start-up waits for the first show because by then the derived form's constructor has
    // finished and its dataset and components exist. Later shows find m_inicioEjecutado set and
    // skip it.
    TFrmCliAncestro::showEvent(event);
    if (!m_inicioEjecutado)
        FormCreate();
}

// Can be called repeatedly: each handler is installed only when none is present. Both start-up and
// BvAsignarRptPreview use it.
void TfrmFormaMaestro::instalarServiciosReporte()
{
    // Reports preview in the form's window and the user-designed ones open their layouts in the
    // designer, unless the program installed its own.
    if (!platform::report::hasPreviewHandler())
        platform::report::setPreviewHandler(
            [](const platform::report::PageModel& report) { BvRptPreview(report); });
    if (!platform::report::hasDesignHandler())
        platform::report::useTemplateDesigner();
}

// Runs the start-up steps in sequence. An exception in one skips the rest and ends in the single
// handler below, which shows the error, closes the connection and disables the form. Steps that
// need the user, the permissions or the server's reply must stay behind the ones that obtain them.
void TfrmFormaMaestro::FormCreate()
{
    // Set before any work, so that another show event during start-up, for instance while a
    // message is open, does not begin it again.
    m_inicioEjecutado = true;
    instalarServiciosReporte();
    try {
        // The title comes first because the messages of the following steps, errors included, are
        // shown under it.
        platform::forms::ApplicationContext::setTitle(NotasTalvex->TituloForma().isEmpty()
                                                          ? tf::tituloAplicacion()
                                                          : NotasTalvex->TituloForma());
        m_variables.clear();
        m_direccionLocal = direccionLocal();
        gStSqlExcel.clear();
        iniciarComponentes();
        leerDatosLogin();
        instalarEventos();
        conectarServidor();
        iniciarSesion();
        verificarEntrega();
        verificarAcceso();
        leerYAplicarPermisos();
        conectarComponentes();
        // A user without companies is told so and the data steps are skipped. This is not treated
        // as a failure: the connection stays open and the form is not disabled.
        if (!m_respuesta->tieneEmpresas) {
            avisarSinEmpresas();
        } else {
            llenarEmpresas();
            // Cleared before the stored colours are read. leerColoresGrilla uses the grid's plain
            // setters and leaves this flag alone, so FormClose asks about saving only after the
            // user has changed a colour.
            gBoColoresCambiados = false;
            leerColoresGrilla();
            asignarFormatoFecha();
            inicializarConsulta();
            gBoCopyPaste = false;
            enlazarLogDatos();
            construirMenusHerramientas();
            generarEstructura();
            construirMenuColumnas();
            construirFiltroFecha();
            // Must come before the connection line, because mostrarLineaConexion reads gBoTraza,
            // which is set here.
            guardarDatosServidor();
            mostrarLineaConexion();
            // Runs after the menus have been built, so that the captions made at run time are
            // there to be translated.
            traducir();
        }
        enlazarAyudasNavegador();
    } catch (...) {
        // The exception is held by pointer so that it can be passed on to both mensajeDe and
        // AppException, which each sort it out in their own way.
        const std::exception_ptr error = std::current_exception();
        m_errorInicio = mensajeDe(error);
        AppException(error);
        // Comes after the message, and leaves m_servidor empty, which FormClose takes as a sign
        // that there is no exit to record.
        cerrarConexion();
        // Inert: nothing of the form answers, but it stays where the host put it.
        GridPanel1->setEnabled(false);
        PnlFrmPrncpal->setEnabled(false);
        MMnFrm->setEnabled(false);
    }
}

void TfrmFormaMaestro::iniciarComponentes()
{
    // The maker's buttons get their glyphs and the form's hint handlers.
    struct Glifo
    {
        const QMetaObject* clase;
        QString recurso;
        bool ayuda;
    };
    const QList<Glifo> glifos = {
        {&platform::forms::TZPField::staticMetaObject, QStringLiteral("ZPFIELD"), true},
        {&platform::forms::TZNotas::staticMetaObject, QStringLiteral("NOTAS"), true},
        {&platform::forms::TZsFecha::staticMetaObject, QStringLiteral("Fecha"), false},
        {&platform::forms::TZPQuery::staticMetaObject, QStringLiteral("ZPQUERY"), true},
        {&platform::forms::TZSDBQbe::staticMetaObject, QStringLiteral("QBE"), true},
    };
    // The search goes through the whole tree of children, so it also reaches the components that
    // the derived form has added.
    for (QObject* c : findChildren<QObject*>()) {
        if (auto* nav = qobject_cast<TZNavegador*>(c)) {
            nav->setFixedHeight(kBoton);
            // Hints already given to a navigator are kept; only an empty list gets the standard
            // ones.
            if (nav->Hints().isEmpty())
                nav->setHints(platform::forms::msg::navegadorHints());
            continue;
        }
        // These two were already given their icon, size and hint handler in construirLayout.
        if (c == NotasTalvex || c == DBQbe1)
            continue;
        for (const Glifo& g : glifos) {
            // Compares the exact class, not the inheritance: a subclass keeps its own look. The
            // comparison is also what allows the static_cast below, since the table lists button
            // classes only.
            if (c->metaObject() != g.clase)
                continue;
            auto* b = static_cast<QAbstractButton*>(c);
            b->setIcon(icono(g.recurso));
            b->setFixedSize(kBoton, kBoton);
            if (g.ayuda)
                enlazarAyuda(b);
        }
    }
}

void TfrmFormaMaestro::leerDatosLogin()
{
    // A copy of the module's login data. Both hold the password, which is why iniciarSesion has to
    // erase it in two places.
    m_login = datosLoginModulo();
    m_usuarioSistema = usuarioSistema();
    m_filtroInicial = false;
    // Whether the initial filter applies depends on the master's field names, so without a master
    // dataset it stays off.
    if (maestro())
        m_filtroInicial = filtroInicialActivo(m_login.filtroInicial, camposMaestro());
    m_usuario.clear();
    m_empresa.clear();
    if (!m_login.usuario.isEmpty()) {
        m_usuario = m_login.usuario;
        pnlUsuario->setText(m_usuarioSistema + QStringLiteral(":") + m_usuario);
        NotasTalvex->setUsuario(m_usuario);
    }
    m_permiso = leerPermisoIngreso(m_login.permisos);
    m_empresa = m_permiso.empresa;
    // m_empresa follows the user's choice later on, while this one keeps the company of the login.
    // cmbEmpresaChange compares against it to colour the status line.
    m_empresaLogin = m_permiso.empresa;
    DCOMCnction->computerName = m_login.servidor;
    DCOMCnction->serverGUID = m_login.servidorGuid;
    DCOMCnction->serverName = m_login.servidorNombre;
    // Cleared first so that the DCOM case ends with these three empty; the branch below fills them
    // for other protocols.
    DCOMCnction->ownServerGUID.clear();
    DCOMCnction->ownServerName.clear();
    DCOMCnction->identityText.clear();
    // Any other protocol uses the alternative server data: the computer name is emptied and the
    // GUID and name are replaced, overriding what was assigned just above.
    if (m_login.protocolo != tf::protocoloDcom()) {
        DCOMCnction->computerName.clear();
        DCOMCnction->serverGUID = m_login.altGuid;
        DCOMCnction->serverName = m_login.altNombre;
        DCOMCnction->ownServerGUID = m_login.altGuid;
        DCOMCnction->ownServerName = m_login.altNombre;
        DCOMCnction->identityText = m_login.altIdentidad;
    }
}

void TfrmFormaMaestro::instalarEventos()
{
    // The form asks before a delete itself.
    ZNvgdrFrm->setConfirmDelete(false);
    // Watching the whole application lets the form see the keys of widgets it did not create, such
    // as a cell editor inside the grid. The destructor removes the filter.
    qApp->installEventFilter(this);
    // Without a master dataset there is nothing to edit, and a second call must not make another
    // editing object and connect it twice.
    if (!maestro() || m_edicion)
        return;
    // The form is its parent, so it is deleted with the form's children and is still there when
    // the destructor calls FormDestroy. The permissions are not known yet; leerYAplicarPermisos
    // hands them over.
    m_edicion = new MaestroEdicion(*maestro(), DCOMCnction, m_usuario, this);
    m_edicion->setConfirmacion([](const QString& titulo, const QString& texto) {
        return platform::forms::prompts().confirm(titulo, texto);
    });
    m_edicion->instalar();
    connect(m_edicion, &MaestroEdicion::abierto, this, [this](int registros, bool teclado) {
        Panel4->setText(QString::number(registros));
        // Typing may start an edit only when the keyboard mode allows it and editing is not
        // refused. The permission is read when the signal arrives, not when it is connected,
        // because it is loaded later in start-up.
        dtsFrm->setAutoEdit(teclado && !rehusa(m_permisos.editar));
    });
    connect(m_edicion, &MaestroEdicion::edicionPorTecladoCambiada, this,
            [this](bool teclado) { dtsFrm->setAutoEdit(teclado && !rehusa(m_permisos.editar)); });
    connect(dtsFrm, &platform::forms::TDataSource::dataChange, m_edicion,
            &MaestroEdicion::datosCambiados);
}

void TfrmFormaMaestro::conectarServidor()
{
    // Carries the password, so the connection must be made before iniciarSesion erases it.
    const platform::appserver::ServerLogin login{m_login.servidor, m_login.alias, m_login.usuario,
                                                 m_login.password};
    // An installed factory replaces the usual way of opening the server, which lets a program
    // supply its own server object.
    if (fabrica())
        m_servidor = fabrica()(login);
    else
        m_servidor = platform::forms::openAppServer(login);
    // Only a plain pointer is handed over; m_servidor keeps the object alive and has to outlast
    // the connection's use of it. The server is set before the connection is marked as open.
    DCOMCnction->setAppServer(m_servidor.get());
    DCOMCnction->setConnected(true);
    if (m_login.protocolo != tf::protocoloDcom())
        m_servidor->Set_Appserver(m_login.protocolo, m_login.servidor);
}

// Logs the program in and keeps the reply in m_respuesta, which most later steps read. A result of
// 1 is a refusal and throws with the server's text; 2 lets the login stand and sends
// verificarEntrega to check the program's release; other values go on as they are.
void TfrmFormaMaestro::iniciarSesion()
{
    QList<Variant> respuesta;
    m_textoLogin.clear();
    // Built before the call because it needs the login data complete, before the password is
    // erased from it.
    const QList<Variant> solicitud = solicitudLogin(m_login, m_permiso, m_direccionLocal);
    m_resultadoLogin = 0;
    try {
        m_resultadoLogin = m_servidor->ProgramLogin(solicitud, respuesta, m_textoLogin);
    } catch (...) {
        // A failing call must not leave the password behind either, so it is erased from both
        // copies before the same exception goes on.
        m_login.borrarPassword();
        datosLoginModulo().borrarPassword();
        throw;
    }
    // Nothing after the login needs the password.
    m_login.borrarPassword();
    datosLoginModulo().borrarPassword();
    if (m_resultadoLogin == 1)
        throw platform::Exception(textos::errorIniciarSesion(m_textoLogin));
    // The reply is read only after the refusal test, so a refused login is reported with its own
    // text and not as an unreadable reply.
    m_respuesta = RespuestaLogin::leer(respuesta);
    pnlPrograma->setText(m_login.programa);
    Lista.clear();
    m_portapapeles = {Variant(), Variant()};
    // Makes the next DBQbe1Click build the dynamic menus, once for this session.
    Bandera = true;
    gStMaquina = nombreComputador();
}

void TfrmFormaMaestro::verificarEntrega()
{
    // In this case the text that came back with the login is passed on to the release check
    // together with the program's name.
    if (m_resultadoLogin == 2)
        verificarLanzamiento(m_login.programa, m_textoLogin);
}

void TfrmFormaMaestro::verificarAcceso()
{
    // A reason, if there is one, is thrown so that FormCreate's handler shows it and leaves the
    // form disabled. iniciarSesion must have filled m_respuesta by now.
    if (const std::optional<QString> rechazo = rechazoAcceso(m_usuario, *m_respuesta))
        throw platform::Exception(*rechazo);
}

void TfrmFormaMaestro::leerYAplicarPermisos()
{
    m_motor = m_respuesta->motor;
    m_permisos = leerPermisos(m_respuesta->permisos);
    aplicarPermisos(m_permisos);
    // The editing object was made before the login was answered, so it receives the permissions
    // here, and the user once more.
    if (m_edicion) {
        m_edicion->setPermisos(m_permisos);
        m_edicion->setUsuario(m_usuario);
    }
}

// Turns the permissions into what the user can see and press. Nothing here gives back a button
// taken earlier, so it is meant for a freshly built form. Menu items of group deletion and update
// are shown only for the exact value "S", so an empty value hides them.
void TfrmFormaMaestro::aplicarPermisos(const Permisos& p)
{
    const auto si = [](const QString& v) { return v == QLatin1String("S"); };
    if (rehusa(p.consultar)) {
        quitarBotones(ZNvgdrFrm, {platform::forms::nbFirst, platform::forms::nbPrior,
                                  platform::forms::nbNext, platform::forms::nbLast});
        DBQbe1->setEnabled(false);
    }
    if (rehusa(p.editar)) {
        dtsFrm->setAutoEdit(false);
        quitarBotones(ZNvgdrFrm, {platform::forms::nbEdit});
    }
    if (rehusa(p.insertar))
        quitarBotones(ZNvgdrFrm, {platform::forms::nbInsert});
    if (rehusa(p.borrar))
        quitarBotones(ZNvgdrFrm, {platform::forms::nbDelete});
    // The buttons are disabled before construirMenusHerramientas runs, which copies their state to
    // the menu items it creates. If the order were reversed, the export, report, graph and Word
    // items would stay enabled.
    if (rehusa(p.reportes)) {
        for (QAbstractButton* b :
             QList<QAbstractButton*>{spbReporte, spbPreview, SpdBttnGraph, SpdBttnReportes,
                                     SpBAyuda, SpExportaExcel, spAccessExport})
            b->setEnabled(false);
        Imprimir3->setEnabled(false);
        Imprimir1->setEnabled(false);
        Texto1->setEnabled(false);
        XML1->setEnabled(false);
    }
    recorrerFormaVista(ScBFrm, p);
    // Post and cancel have no use when nothing can be changed. Making the dataset read-only as
    // well stops changes that do not come through the navigator.
    if (p.soloLectura()) {
        quitarBotones(ZNvgdrFrm, {platform::forms::nbPost, platform::forms::nbCancel});
        if (maestro())
            maestro()->setReadOnly(true);
    }
    // A submenu is shown when at least one of its items is: with borRegistro "S" and borGeneral
    // "N" it appears with the first item alone.
    BorradoenGrupo1->menuAction()->setVisible(si(p.borRegistro) || si(p.borGeneral));
    LogRegistro1->setVisible(si(p.borRegistro));
    LogGeneral1->setVisible(si(p.borGeneral));
    ActualizacionenGrupo1->menuAction()->setVisible(si(p.actRegistro) || si(p.actGeneral));
    LogRegistro2->setVisible(si(p.actRegistro));
    LogGeneral2->setVisible(si(p.actGeneral));
    // Remembers the buttons the permissions leave, before cmbEmpresaChange can take the insert
    // button away for company "0".
    BtnNavigator = ZNvgdrFrm->VisibleButtons();
}

// Walks the form view depth first and applies the permissions to each navigator in it. A navigator
// is not searched further; any other widget is, whatever its class. Children that are not widgets,
// such as layouts, are skipped.
void TfrmFormaMaestro::recorrerFormaVista(QWidget* contenedor, const Permisos& p)
{
    for (QObject* hijo : contenedor->children()) {
        auto* control = qobject_cast<QWidget*>(hijo);
        if (!control)
            continue;
        if (control->metaObject() == &TZNavegador::staticMetaObject) {
            auto* nav = static_cast<TZNavegador*>(control);
            platform::forms::TDataSource* fuente = nav->DataSource();
            if (rehusa(p.consultar))
                quitarBotones(nav, {platform::forms::nbFirst, platform::forms::nbPrior,
                                    platform::forms::nbNext, platform::forms::nbLast});
            // Removing the edit button is not enough, since typing in a control could still begin
            // an edit; automatic editing of this navigator's own data source is turned off too.
            if (rehusa(p.editar)) {
                if (fuente)
                    fuente->setAutoEdit(false);
                quitarBotones(nav, {platform::forms::nbEdit});
            }
            if (rehusa(p.insertar))
                quitarBotones(nav, {platform::forms::nbInsert});
            if (rehusa(p.borrar))
                quitarBotones(nav, {platform::forms::nbDelete});
            // Decided from the three permissions together: with insertion alone allowed, post and
            // cancel must remain to finish the new record.
            if (rehusa(p.editar) && rehusa(p.insertar) && rehusa(p.borrar)) {
                quitarBotones(nav, {platform::forms::nbPost, platform::forms::nbCancel});
                if (fuente && fuente->DataSet())
                    fuente->DataSet()->setReadOnly(true);
            }
            continue;
        }
        try {
            recorrerFormaVista(control, p);
        } catch (...) {
            // A control that cannot be walked keeps what it had; the others still get theirs.
        }
    }
}

void TfrmFormaMaestro::conectarComponentes()
{
    const auto si = [](const QString& v) { return v == QLatin1String("S"); };
    if (maestro())
        maestro()->setAuditUser(m_usuario);
    // Hands the server, user and program to the components of the whole form. The company is not
    // among them: cmbEmpresaChange gives it to the adjustment buttons at each change.
    for (QObject* c : findChildren<QObject*>()) {
        // Unlike the exact comparison in iniciarComponentes, these casts accept subclasses too.
        // The first matching type decides.
        if (auto* f = qobject_cast<platform::forms::TZPField*>(c)) {
            f->SetServidor(DCOMCnction);
        } else if (auto* q = qobject_cast<platform::forms::TZPQuery*>(c)) {
            q->SetServidor(DCOMCnction);
            q->setPrograma(m_login.programa);
            q->setUsuario(m_usuario);
        } else if (auto* a = qobject_cast<platform::forms::TAdjButton*>(c)) {
            a->SetRemoteServer(DCOMCnction);
            a->setUsuario(m_usuario);
            a->setPrograma(m_login.programa);
            a->setTipoUsuario(m_permiso.tipo);
            // Changing is allowed with either permission: with editar "N" and insertar "S" the
            // button may both modify and add, and may delete only if borrar is "S".
            a->setPuedeModificar(si(m_permisos.editar) || si(m_permisos.insertar));
            a->setPuedeAdicionar(si(m_permisos.insertar));
            a->setPuedeBorrar(si(m_permisos.borrar));
        } else if (auto* n = qobject_cast<platform::forms::TZNotas*>(c)) {
            n->SetServidor(DCOMCnction);
            n->setUsuario(m_usuario);
            n->setForma(objectName());
            n->setToolTip(tf::notas(platform::forms::ApplicationContext::title()));
        }
    }
}

void TfrmFormaMaestro::avisarSinEmpresas()
{
    platform::forms::prompts().error(platform::forms::ApplicationContext::title(),
                                     mensajeSinEmpresas(m_usuario));
}

void TfrmFormaMaestro::llenarEmpresas()
{
    {
        // Filling the list moves its current index, which would otherwise run cmbEmpresaChange for
        // a company that nobody chose. The blocker ends with this inner block.
        const QSignalBlocker block(cmbEmpresa);
        cmbEmpresa->setItems(m_respuesta->nombres, m_respuesta->codigos);
    }
    // A login company missing from the list gives -1, and the first entry is chosen instead. The
    // change is made quietly because inicializarConsulta calls cmbEmpresaChange itself.
    const int i = cmbEmpresa->indexOfCode(m_empresaLogin);
    cmbEmpresa->setItemIndexQuiet(i < 0 ? 0 : i);
}

void TfrmFormaMaestro::asignarFormatoFecha()
{
    const QString formato = m_respuesta->formatoFecha;
    // The date of the about box arrives in the Spanish format and is rewritten in the server's, so
    // it reads like the other dates of the form.
    m_login.acercaFecha =
        reescribirFechaAcerca(m_login.acercaFecha, platform::FormatSettings::spanish(), formato);
    DBQbe1->setFormatoFecha(formato);
    // Query buttons may also live under the application's owner object, outside this form. That
    // owner can be null and is then passed over.
    QList<QObject*> duenos{this, platform::forms::ApplicationContext::owner()};
    for (QObject* dueno : duenos) {
        if (!dueno)
            continue;
        for (auto* qbe : dueno->findChildren<platform::forms::TZSDBQbe*>())
            qbe->setFormatoFecha(formato);
    }
}

void TfrmFormaMaestro::inicializarConsulta()
{
    DBQbe1->Inicializar(m_permisos.auditor);
    // The alias must be set before prefijoAlias reads it back further down to qualify the fields
    // of the initial filter.
    if (maestro())
        DBQbe1->setAlias(HallarAliasTabla());
    // Runs while m_filtroInicial is still true, so the company change does not replace the query
    // with a blank one. The flag is cleared only afterwards, and from then on every company change
    // blanks the grid.
    cmbEmpresaChange();
    if (!m_filtroInicial || !maestro()) {
        PrepararGrillaMaestro();
        return;
    }
    m_filtroInicial = false;
    const QString prefijo = prefijoAlias(DBQbe1->Alias());
    FiltroInicial filtro;
    try {
        filtro = analizarFiltroInicial(m_login.filtroInicial, camposMaestro(), prefijo);
    } catch (...) {
        // A filter that does not read is told, and the grid opens without it: blank, as after
        // any company change.
        AppException(std::current_exception());
        // The condition 1=0 holds for no row, so the grid opens empty. It begins with WHERE only
        // for company "0" with a query tag of 0; company "3", for example, gets " AND 1=0"
        // whatever the tag.
        DBQbe1->setKquery(m_empresa == QLatin1String("0") && DBQbe1->Tag() == 0
                              ? QStringLiteral(" WHERE 1=0")
                              : QStringLiteral(" AND 1=0"));
        PrepararGrillaMaestro();
        return;
    }
    // The text given at login is replaced by the condition the analysis made of it, and
    // abrirConsultaInicial opens the master with that result.
    m_login.filtroInicial = filtro.condicion;
    abrirConsultaInicial(*maestro(), prefijo, m_empresa, DBQbe1->Tag(), filtro);
}

void TfrmFormaMaestro::PrepararGrillaMaestro()
{
    SClientDataSet* ds = maestro();
    if (!ds)
        return;
    // A dataset that the derived form or an earlier step has opened is left as it is, so its
    // position and data are kept.
    if (!ds->active())
        ds->open();
    // The grid shows the visible fields unless it names its own columns; an auditor sees the
    // audit columns after them.
    if (DBGFrm->columns().isEmpty()) {
        // Field order in the dataset becomes column order in the grid. Once columns exist this
        // block is skipped, so the fields are not listed a second time.
        QStringList propias;
        for (int i = 0; i < ds->fieldCount(); ++i)
            if (ds->field(i).visible())
                propias << ds->field(i).fieldName();
        DBGFrm->setColumns(propias);
    }
    if (m_permisos.auditor)
        for (const char* campo : {"act_usua", "act_hora", "act_esta"})
            DBGFrm->addColumn(QString::fromLatin1(campo));
    // Takes back one wait cursor, if one was set; with none set the call does nothing.
    QApplication::restoreOverrideCursor();
}

void TfrmFormaMaestro::enlazarLogDatos()
{
    if (!maestro())
        return;
    // The log gets its dataset before it is switched on. A form without a master leaves it off.
    ZDtstLgFrm->setDataSet(maestro());
    ZDtstLgFrm->setActive(true);
    ZDtstLgFrm->setUser(m_usuario);
}

void TfrmFormaMaestro::construirMenusHerramientas()
{
    // Notes glyph.
    NotasTalvex->setIcon(
        icono(NotasTalvex->ExistenNotas() ? QStringLiteral("NOTASB") : QStringLiteral("NOTAS")));
    NotasTalvex->update();

    // Export items, as enabled as their buttons are now.
    MnuExportarExcel =
        Exportar1->addAction(icono(QStringLiteral("excel")), tf::menuExportarExcel());
    MnuExportarExcel->setObjectName(QStringLiteral("MnuExportarExcel"));
    // The state is copied once. Disabling the button later does not reach this menu item.
    MnuExportarExcel->setEnabled(SpExportaExcel->isEnabled());
    MnuExportarAccess =
        Exportar1->addAction(icono(QStringLiteral("TZAccessExport")), tf::menuExportarAccess());
    MnuExportarAccess->setObjectName(QStringLiteral("MnuExportarAccess"));
    MnuExportarAccess->setEnabled(spAccessExport->isEnabled());
    connect(MnuExportarExcel, &QAction::triggered, this,
            [this] { ejecutar([this] { SpBExcelClick(); }); });
    connect(MnuExportarAccess, &QAction::triggered, this,
            [this] { ejecutar([this] { spAccessExportClick(); }); });

    // "Herramientas": the position of each submenu matters to the tools that fill them.
    Correo1->clear();
    // Adds one tool submenu with the entries insert, delete and edit, in that order, and enters it
    // in the component list under its name. The entries are not connected here.
    const auto conItems = [this](const QString& caption, const QString& recurso, bool enabled,
                                 const char* name) {
        auto* m = new QMenu(caption, Correo1);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        m->setIcon(icono(recurso));
        m->addAction(tf::menuInsertar());
        m->addAction(tf::menuEliminar());
        m->addAction(tf::menuEditar());
        m->menuAction()->setEnabled(enabled);
        Correo1->addMenu(m);
        m_componentes->add(m);
    };
    QAction* correo = Correo1->addAction(icono(QStringLiteral("correo")), tf::menuCorreo());
    correo->setObjectName(QStringLiteral("MnuCorreo"));
    connect(correo, &QAction::triggered, this, [this] { ejecutar([this] { Correo2Click(); }); });
    Correo1->addSeparator();
    conItems(tf::menuReportes(), QStringLiteral("reportes"), SpdBttnReportes->isEnabled(),
             "MnuReportes");
    conItems(tf::menuGraficas(), QStringLiteral("graficas"), SpdBttnGraph->isEnabled(),
             "MnuGraficas");
    // The graphs need other entries than the standard three, so the submenu is emptied and filled
    // again. It is found by the object name given just above, so the two spellings must agree.
    if (QMenu* graficas = Correo1->findChild<QMenu*>(QStringLiteral("MnuGraficas"))) {
        graficas->clear();
        agregarItemsGraficas(graficas);
    }
    conItems(tf::menuWord(), QStringLiteral("word"), SpBAyuda->isEnabled(), "MnuWord");
    Correo1->addSeparator();
    QAction* suma = Correo1->addAction(icono(QStringLiteral("sumatoria")), tf::menuSumatoria());
    suma->setObjectName(QStringLiteral("MnuSumatoria"));
    connect(suma, &QAction::triggered, this, [this] { ejecutar([this] { SumatoriaColumna(); }); });
    QAction* calc = Correo1->addAction(icono(QStringLiteral("calculadora")), tf::menuCalculadora());
    calc->setObjectName(QStringLiteral("MnuCalculadora"));
    connect(calc, &QAction::triggered, this, [this] { ejecutar([this] { zzz1Click(); }); });
    // The calculator now sits under "Herramientas".
    zzz1->setVisible(false);
    // The separator goes with the calculator item. Both remain in the menu, only hidden, and
    // zzz1Click still serves the new entry.
    N2->setVisible(false);

    // Menu bitmaps.
    const QList<QPair<QAction*, QString>> bitmaps = {
        {Copiar1, QStringLiteral("copiar")},
        {Pegar1, QStringLiteral("pegar")},
        {Cortar1, QStringLiteral("cortar")},
        {QBE1, QStringLiteral("tinyqbe")},
        {Tabla1, QStringLiteral("lista")},
        {Imprimir3, QStringLiteral("presentacion")},
        {PrepararPgina1, QStringLiteral("confprint")},
        {Imprimir1, QStringLiteral("printer")},
        {Ayuda1, QStringLiteral("ayuda")},
    };
    for (const auto& [item, recurso] : bitmaps)
        ponerIcono(item, recurso);
}

void TfrmFormaMaestro::generarEstructura()
{
    // Fills Lista from the master's structure. iniciarSesion has emptied the list before, and
    // FormDestroy empties it at the end.
    if (maestro())
        PLsGn_GenerarEstructura(*maestro(), Lista);
}

// Returns the logical indexes of the visible columns in the order seen on screen. With columns 0,
// 1 and 2 shown as 2, 0, 1 and column 1 hidden, the result is 2, 0. Without a model it is empty.
QList<int> TfrmFormaMaestro::columnasGrilla() const
{
    QList<int> columnas;
    const QHeaderView* header = DBGFrm->horizontalHeader();
    for (int visual = 0; DBGFrm->model() && visual < DBGFrm->model()->columnCount(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!DBGFrm->isColumnHidden(logical))
            columnas << logical;
    }
    return columnas;
}

QString TfrmFormaMaestro::tituloColumna(int columna) const
{
    // Needs a model. Its callers take their columns from columnasGrilla, which returns none when
    // there is no model, so they never get here without one.
    return DBGFrm->model()->headerData(columna, Qt::Horizontal, Qt::DisplayRole).toString();
}

void TfrmFormaMaestro::construirMenuColumnas()
{
    QStringList titulos;
    for (const int col : columnasGrilla())
        titulos << tituloColumna(col);
    // The menu lists the titles in alphabetical order, not in grid order, so an entry's position
    // says nothing about its column; SetupColumnaGrilla goes by the title.
    titulos.sort();
    QAction* sep = PpMGrilla->addSeparator();
    sep->setObjectName(QStringLiteral("SepColumnas"));
    for (const QString& t : titulos) {
        // The captions carry their own hot keys: an "&" of a title is not one.
        QAction* a =
            PpMGrilla->addAction(QString(t).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // The action itself is captured, so the handler can read which title was chosen.
        connect(a, &QAction::triggered, this,
                [this, a] { ejecutar([this, a] { SetupColumnaGrilla(a); }); });
    }
}

// Moves the grid to the column whose title was picked, staying in the current row. Titles are
// compared trimmed, and when two are equal the first one on screen is taken.
void TfrmFormaMaestro::SetupColumnaGrilla(QAction* item)
{
    QString caption = item->text().trimmed();
    // Undoes the doubling made for the menu: the title "A&B" is shown as "A&&B", and removing the
    // first "&" gives "A&B" again.
    const qsizetype amp = caption.indexOf(QLatin1Char('&'));
    if (amp >= 0)
        caption.remove(amp, 1);
    for (const int col : columnasGrilla()) {
        if (tituloColumna(col).trimmed() == caption) {
            // Without a current cell the row is -1, which would make an invalid index; the first
            // row is used then.
            DBGFrm->setCurrentIndex(
                DBGFrm->model()->index(std::max(0, DBGFrm->currentIndex().row()), col));
            return;
        }
    }
}

void TfrmFormaMaestro::construirFiltroFecha()
{
    CrearFiltroFecha();
}

void TfrmFormaMaestro::guardarDatosServidor()
{
    // Copies parts of the server's reply to globals read elsewhere: the about box takes the
    // version and date, and the connection line takes the trace flag.
    gStSvrVersion = m_respuesta->version;
    gStSvrDate = m_respuesta->fecha;
    gInEntero12 = m_respuesta->entero12;
    gSmCantHilos = m_respuesta->hilos;
    gBoTraza = m_respuesta->traza;
}

void TfrmFormaMaestro::mostrarLineaConexion()
{
    InfoBde->setText(lineaConexion(*m_respuesta, m_login.protocolo));
    // When no colour is defined for the engine and trace state, the cell keeps its usual one.
    if (const std::optional<QColor> c = colorMotor(m_motor, gBoTraza)) {
        QPalette p = pnlMotor->palette();
        p.setColor(QPalette::Window, *c);
        pnlMotor->setPalette(p);
    }
}

void TfrmFormaMaestro::traducir()
{
    // The language is loaded first, and then the form and the modules under the application's
    // owner are translated. CdsTemporal serves as the reader. A failure part way leaves the
    // remaining texts untranslated, and start-up goes on.
    try {
        InicLanguage(CdsTemporal, m_usuario, m_login.programa);
        Traducir(this);
        if (QObject* dueno = platform::forms::ApplicationContext::owner())
            for (QObject* modulo : dueno->children())
                Traducir(modulo);
    } catch (...) {
        // A translation that fails leaves the texts as they are.
    }
}

void TfrmFormaMaestro::enlazarAyudasNavegador()
{
    // The navigator makes its buttons itself, so they are looked up among its children instead of
    // being entered in construirLayout.
    for (auto* b : ZNvgdrFrm->findChildren<platform::forms::TNavButton*>())
        enlazarAyuda(b);
}

// Detaches the connection from the server object before that object is released, so DCOMCnction
// never points to something already deleted. It may run twice, once from a failed start-up and
// again from the destructor; the second time there is nothing left to release.
void TfrmFormaMaestro::cerrarConexion()
{
    DCOMCnction->setConnected(false);
    DCOMCnction->setAppServer(nullptr);
    m_servidor.reset();
}

// ---------------------------------------------------------------------------------------------
// Company change

void TfrmFormaMaestro::colorEstado(const QColor& color)
{
    // pnlMotor is left out because its colour tells the engine, not the company.
    for (QLabel* l : {Panel4, PD, pnlUsuario, pnlPrograma, pnlEmpresa}) {
        QPalette p = l->palette();
        p.setColor(QPalette::Window, color);
        l->setPalette(p);
    }
}

// Carries a company change through the form: query, company record, insert button, status colours,
// server, adjustment buttons and flag variables. The combo box calls it on a change, and
// inicializarConsulta calls it once at start-up.
void TfrmFormaMaestro::cmbEmpresaChange()
{
    using platform::forms::ApplicationContext;
    const QString codigo = cmbEmpresa->currentCode();
    DBQbe1->setEmpresa(codigo);
    bool ok = false;
    // The code must be a 16-bit number: "12" passes, while "abc", an empty text or "40000" stop
    // here with a conversion error before the company record or the server is touched.
    const short empresa = codigo.trimmed().toShort(&ok);
    if (!ok)
        throw platform::EConvertError(platform::msg::invalidInteger(codigo));
    // The dataset is closed so that the new parameter takes effect at the next opening; a dataset
    // left open would keep showing the previous company.
    CdsGnEmpre->close();
    CdsGnEmpre->paramByName(QStringLiteral("PSM_COD_EMPR")).setAsSmallInt(empresa);
    CdsGnEmpre->open();
    pnlEmpresa->setText(CdsGnEmpre->isEmpty()
                            ? QString()
                            : CdsGnEmpre->fieldByName(QStringLiteral("INI_EMPR")).asString());
    const bool insertVisible = ZNvgdrFrm->VisibleButtons().contains(platform::forms::nbInsert);
    if (codigo == QLatin1String("0")) {
        ApplicationContext::setTag(0);
        // The navigator's tag remembers that this method took the insert button away. From "3" to
        // "0" the tag becomes 1 and the button goes; back at "3" the button returns and the tag is
        // 0. If permissions had removed the button, the tag stays 0 and it is never given back.
        if (ZNvgdrFrm->Tag() == 0) {
            ZNvgdrFrm->setTag(insertVisible ? 1 : 0);
            quitarBotones(ZNvgdrFrm, {platform::forms::nbInsert});
        }
        // A new company leaves the grid blank until the user queries. While an initial filter is
        // pending this is skipped, so the filter's query is not overwritten.
        if (!m_filtroInicial)
            DBQbe1->setKquery(DBQbe1->Tag() == 0 ? QStringLiteral(" WHERE 1=0")
                                                 : QStringLiteral(" AND 1=0"));
    } else {
        // Only a real company is remembered; choosing "0" leaves m_empresa at the last one.
        m_empresa = codigo;
        ApplicationContext::setTag(empresa);
        if (ZNvgdrFrm->Tag() != 0) {
            QList<NavigateBtn> visibles = ZNvgdrFrm->VisibleButtons();
            visibles << platform::forms::nbInsert;
            ZNvgdrFrm->setVisibleButtons(visibles);
            ZNvgdrFrm->setTag(0);
        }
        if (!m_filtroInicial)
            DBQbe1->setKquery(QStringLiteral(" AND 1=0"));
        // Working in the login's own company shows the normal colour, and any other company shows
        // the tool tip colour, so the user notices it. Choosing "0" leaves the colour as it was.
        colorEstado(codigo == m_empresaLogin ? palette().color(QPalette::Button)
                                             : palette().color(QPalette::ToolTipBase));
    }
    // The server is told the company before the flag variables are read below. The tag holds 0 or
    // the number converted above, depending on the branch taken.
    DCOMCnction->AppServer().AsignaEmpresa({Variant(ApplicationContext::tag())});
    for (auto* adj : findChildren<platform::forms::TAdjButton*>())
        adj->setEmpresa(ApplicationContext::tag());
    // Keeps the command text as it stands after the change of company.
    if (maestro())
        m_comandoGuardado = maestro()->commandText();
    // Read again at each change, so the menu item below is enabled only while there are variables
    // to show.
    m_variables = leerVariablesBandera(*CdsTemporal, m_login.programa);
    if (QObject* item = m_componentes->ItemByName(QStringLiteral("MnuIGnBrevf")))
        static_cast<QAction*>(item)->setEnabled(!m_variables.isEmpty());
}

void TfrmFormaMaestro::MnuIGnBrevfClick()
{
    if (m_variables.isEmpty())
        return;
    // The dialog works on the variables of the last company change; with none there would be
    // nothing to show, hence the early return above.
    platform::forms::TDlgBrevflags dlg(this, DCOMCnction, m_variables);
    platform::forms::runModal(dlg);
}

// ---------------------------------------------------------------------------------------------
// Editing

void TfrmFormaMaestro::SpeedButton2Click()
{
    if (!m_edicion)
        return;
    m_edicion->copiar();
    // Records that a copy was made. Start-up clears the flag, and the cut command sets it too.
    gBoCopyPaste = true;
}

void TfrmFormaMaestro::spCopiarClick()
{
    SpeedButton2Click();
}

void TfrmFormaMaestro::SpeedButton4Click()
{
    if (m_edicion)
        m_edicion->pegar();
}

void TfrmFormaMaestro::SpbPegarClick()
{
    SpeedButton4Click();
}

void TfrmFormaMaestro::SpbCortarClick()
{
    // A false answer means that nothing was cut, so neither the flag nor the focused text is
    // touched.
    if (!m_edicion || !m_edicion->cortar())
        return;
    gBoCopyPaste = true;
    // When the focus is in a line edit, its selected text is cut to the system clipboard as well.
    if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        edit->cut();
}

void TfrmFormaMaestro::QBE1Click()
{
    // Goes through the button, so a button disabled by the permissions also stops the menu item:
    // click() does nothing on a disabled button.
    DBQbe1->click();
}

void TfrmFormaMaestro::Tabla1Click()
{
    // Switches the form view alone. The grid and its tab stop stay as they are, unlike in
    // SpeedButton1Click, which exchanges the two views.
    ScBFrm->setHidden(!ScBFrm->isHidden());
}

void TfrmFormaMaestro::DBGFrmDblClick()
{
    SpeedButton1->click();
}

// Handles the two keys that can run past the end of the grid: Down, and Tab in the last column.
// The editing object decides; true means the key is dropped. Only keys sent to the grid itself
// count, not those of an editor inside it.
bool TfrmFormaMaestro::DBGFrmKeyDown(QObject* receptor, QKeyEvent& event)
{
    if (!m_edicion || receptor != DBGFrm)
        return false;
    const bool abajo = event.key() == Qt::Key_Down;
    const bool tabUltima = event.key() == Qt::Key_Tab && DBGFrm->model() &&
                           DBGFrm->currentIndex().column() == DBGFrm->model()->columnCount() - 1;
    if (!abajo && !tabUltima)
        return false;
    return m_edicion->descartarTeclaAbajo(abajo, tabUltima);
}

// Turns typed letters into capitals for the fields whose tag asks for it. Keys without exactly one
// character, such as arrows, and keys typed with no selected field go on unchanged.
bool TfrmFormaMaestro::DBGFrmKeyPress(QObject* receptor, QKeyEvent& event)
{
    if (event.text().size() != 1)
        return false;
    platform::dataset::TField* campo = DBGFrm->SelectedField();
    if (!campo)
        return false;
    const QChar tecla = event.text().at(0);
    const QChar mayuscula = MaestroEdicion::teclaMayuscula(campo->tag(), tecla);
    if (mayuscula == tecla)
        return false;
    // A copy of the key event with the new character replaces the original. Sending it passes
    // through the event filter again: "a" becomes "A", and on the second pass "A" comes back equal
    // to itself, so the event goes through and the cycle ends.
    QKeyEvent otra(event.type(), event.key(), event.modifiers(), QString(mayuscula),
                   event.isAutoRepeat(), static_cast<quint16>(event.count()));
    QCoreApplication::sendEvent(receptor, &otra);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Frame

void TfrmFormaMaestro::AppException(const std::exception_ptr& error)
{
    // The error library shows it; without the library the prompt service tells why and what.
    m_errores.setAviso([](const QString& texto) {
        platform::forms::prompts().error(platform::forms::ApplicationContext::title(), texto);
    });
    // While the error library shows its window the modal guard is held. It is a local object, so
    // it is released even if the call throws.
    m_errores.setGuarda([](const std::function<void()>& llamada) {
        const platform::forms::ModalScope guarda;
        llamada();
    });
    // The library takes the window as an opaque handle, so the cast only changes the pointer's
    // type.
    m_errores.mostrar(reinterpret_cast<ZnPluginWindow*>(window()), NotasTalvex->TituloForma(),
                      error);
    // The failed step may have left a wait cursor on; one is taken back here so the user can work
    // on.
    QApplication::restoreOverrideCursor();
}

void TfrmFormaMaestro::MostrarAyuda(const QString& hint)
{
    // An empty hint arrives when the pointer leaves a menu item, and the default text returns.
    PD->setText(hint.isEmpty() ? tf::estadoPorDefecto() : hint);
}

void TfrmFormaMaestro::ObjectMouseEnter(QWidget* sender)
{
    // A control without a tool tip leaves the line as it was instead of blanking it.
    if (sender && !sender->toolTip().isEmpty())
        PD->setText(sender->toolTip());
}

void TfrmFormaMaestro::ObjectMouseLeave(QWidget* sender)
{
    Q_UNUSED(sender);
    PD->setText(tf::estadoPorDefecto());
}

bool TfrmFormaMaestro::event(QEvent* event)
{
    // The hint of a menu item or of a control with a status text reaches the status line.
    if (event->type() == QEvent::StatusTip) {
        MostrarAyuda(static_cast<QStatusTipEvent*>(event)->tip());
        // Reporting the event as handled stops it here; otherwise it would travel on to the parent
        // window.
        return true;
    }
    return TFrmCliAncestro::event(event);
}

// Serves two registrations: the one on the application, which sees every widget's events, and the
// ones on the controls given to enlazarAyuda. A hint event can therefore pass twice, which only
// writes the same text again. Events not taken go on to the base class.
bool TfrmFormaMaestro::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ImgTalvex && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Taken here, so the application's filter and the logo's own do not both open it.
        ejecutar([this] { ImgTalveXClick(ImgTalvex); });
        return true;
    }
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && m_conAyuda.contains(w)) {
            if (event->type() == QEvent::Enter)
                ObjectMouseEnter(w);
            else
                ObjectMouseLeave(w);
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        auto& key = *static_cast<QKeyEvent*>(event);
        // Covers the grid and whatever lies inside it, such as its viewport or a cell editor;
        // DBGFrmKeyDown then narrows this to the grid itself.
        if (w && (w == DBGFrm || DBGFrm->isAncestorOf(w))) {
            bool tomada = false;
            // tomada stays false unless one of the two handlers takes the key. DBGFrmKeyPress is
            // not asked when DBGFrmKeyDown has already taken it.
            ejecutar([&] { tomada = DBGFrmKeyDown(w, key) || DBGFrmKeyPress(w, key); });
            if (tomada)
                return true;
        }
        // Applies to widgets inside this form only. The filter sees the whole application, and
        // keys of other windows must keep their own behaviour.
        if (w && w != this && isAncestorOf(w) && FormKeyPress(key))
            return true;
    }
    return TFrmCliAncestro::eventFilter(watched, event);
}

bool TfrmFormaMaestro::FormKeyPress(QKeyEvent& event)
{
    if (event.key() != Qt::Key_Tab && event.key() != Qt::Key_Backtab)
        return false;
    QWidget* activo = QApplication::focusWidget();
    // Item views keep their Tab key, so that it moves from cell to cell instead of leaving the
    // grid.
    if (!activo || !isAncestorOf(activo) || qobject_cast<QAbstractItemView*>(activo))
        return false;
    // Shift and Tab usually arrive as Backtab, but can also come as Tab with the Shift modifier;
    // both count as going back.
    const bool atras =
        event.key() == Qt::Key_Backtab || event.modifiers().testFlag(Qt::ShiftModifier);
    focusNextPrevChild(!atras);
    return true;
}

void TfrmFormaMaestro::invertirTabStop()
{
    // Takes the grid out of the Tab order or puts it back. ClickFocus still lets the mouse reach
    // it, and StrongFocus accepts both Tab and mouse.
    DBGFrm->setFocusPolicy((DBGFrm->focusPolicy() & Qt::TabFocus) ? Qt::ClickFocus
                                                                  : Qt::StrongFocus);
}

bool TfrmFormaMaestro::grillaTabStop() const
{
    return (DBGFrm->focusPolicy() & Qt::TabFocus) != 0;
}

void TfrmFormaMaestro::SpeedButton1Click()
{
    // The tab stop changes together with the view, so each exchange of grid and form view flips it
    // once.
    invertirTabStop();
    // The visible view is hidden before the other is shown, so they do not share the area for a
    // moment. The focus is set last, as a hidden widget cannot receive it.
    if (!ScBFrm->isHidden()) {
        ScBFrm->hide();
        DBGFrm->show();
        DBGFrm->setFocus();
    } else {
        DBGFrm->hide();
        ScBFrm->show();
        ScBFrm->setFocus();
    }
}

void TfrmFormaMaestro::DBQbe1Click()
{
    // The dynamic menus are built the first time a query is applied, not at start-up. The flag
    // falls only after the builders have run, so if one throws, the next query tries again;
    // CargarMenuReglas allows for that by reusing its menu.
    if (Bandera) {
        for (const MenuDinamico slot : {MenuDinamico::Reportes, MenuDinamico::Graficas,
                                        MenuDinamico::Word, MenuDinamico::Reglas})
            for (const ConstructorMenu& builder : m_constructores[slot])
                builder(*this);
        Bandera = false;
    }
    invertirTabStop();
    // The result of a query is shown in the grid, whichever view was open before.
    ScBFrm->hide();
    DBGFrm->show();
    DBGFrm->setFocus();
    DBGFrm->viewport()->update();
}

void TfrmFormaMaestro::CambiarAltura(int height)
{
    // The limit is 18 pixels under the host's height and never negative: 600 gives 582, and 10
    // gives 0.
    setMaximumHeight(std::max(0, height - 18));
}

void TfrmFormaMaestro::CambiarTamano(int height, int width)
{
    // Same margin in height and 2 pixels in width: a host of 600 by 800 limits the form to 582 by
    // 798.
    setMaximumHeight(std::max(0, height - 18));
    setMaximumWidth(std::max(0, width - 2));
}

// ---------------------------------------------------------------------------------------------
// About box and calculator

void TfrmFormaMaestro::ImgTalveXClick(QObject* sender)
{
    Q_UNUSED(sender);
    try {
        platform::forms::TFrmGnAcerc FrmGnAcerc(this);
        // Version and date come from the globals that guardarDatosServidor filled, so they hold
        // the server's values only after a complete start-up.
        FrmGnAcerc.PGn_Acercade(NotasTalvex->TituloForma(), m_login.programa, m_login.acercaFecha,
                                m_login.acercaTexto, gStSvrDate, gStSvrVersion);
        platform::forms::runModal(FrmGnAcerc);
    } catch (...) {
        // The cursor is restored on both paths, and the exception then goes on to whoever called.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

void TfrmFormaMaestro::AcercadeTalveX1Click()
{
    ImgTalveXClick(ImgTalvex);
}

void TfrmFormaMaestro::zzz1Click()
{
    const QString ajustes = general::GetProductAppDataPath(tf::archivoAjustesUsuario(), true);
    // The calculator is looked up through the user's settings file at each click, so a changed
    // setting counts at once. Finding none gives a warning and nothing is started.
    const std::optional<QString> programa = buscarCalculadora(ajustes);
    if (!programa) {
        platform::forms::prompts().warning(platform::forms::ApplicationContext::title(),
                                           tf::sinCalculadora());
        return;
    }
    // Started on its own, without arguments and without a shell; whether it came up is its own
    // affair.
    if (lanzador())
        lanzador()(*programa);
    else
        QProcess::startDetached(*programa, {});
}

// ---------------------------------------------------------------------------------------------
// Grid colours

void TfrmFormaMaestro::CustomColor(QAction* sender)
{
    QString letra;
    QColor inicial;
    if (sender == ColorFoco1) {
        letra = QStringLiteral("F");
        inicial = DBGFrm->ColorFoco();
    } else if (sender == ColorFilaA1) {
        letra = QStringLiteral("A");
        inicial = DBGFrm->ColorFilaA();
    } else if (sender == ColorFilaB1) {
        letra = QStringLiteral("B");
        inicial = DBGFrm->ColorFilaB();
    } else {
        return;
    }
    // The chooser's caption is the menu text without its hot key marks; text() returns a copy, so
    // the menu itself is not changed.
    const std::optional<QColor> color =
        platform::forms::choosers().color(sender->text().remove(QLatin1Char('&')), inicial);
    // A cancelled choice leaves both the colour and the change flag alone, so closing the form
    // will not ask about saving.
    if (!color)
        return;
    DBGFrm->EstablecerColores(false, letra,
                              QVariant(platform::forms::TTalvexDBgrid::colorToInt(*color)));
    gBoColoresCambiados = true;
}

void TfrmFormaMaestro::ColorFoco1Click()
{
    CustomColor(ColorFoco1);
}

void TfrmFormaMaestro::ColorFilaA1Click()
{
    CustomColor(ColorFilaA1);
}

void TfrmFormaMaestro::ColorFilaB1Click()
{
    CustomColor(ColorFilaB1);
}

void TfrmFormaMaestro::DesactivarColores1Click()
{
    // Letter "G" addresses the grid's colours as a whole and carries no colour value. The first
    // argument separates switching the colours off, true here, from going back to the defaults,
    // false in ColoresDefault1Click.
    DBGFrm->EstablecerColores(true, QStringLiteral("G"), QVariant());
    gBoColoresCambiados = true;
}

void TfrmFormaMaestro::ColoresDefault1Click()
{
    DBGFrm->EstablecerColores(false, QStringLiteral("G"), QVariant());
    gBoColoresCambiados = true;
}

// Reads the three stored colours into the grid. Each key stands alone: a missing or blank one is
// passed over, an unreadable one is logged, and in both cases that colour keeps its default while
// the others are still read. A settings file that cannot be read is logged too, and start-up goes
// on.
void TfrmFormaMaestro::leerColoresGrilla()
{
    using platform::forms::TTalvexDBgrid;
    const QColor info = TTalvexDBgrid::defaultColorFilaB();
    // Pairs each key with the setter it feeds, so a further colour needs one more line here and a
    // matching one in guardarColoresGrilla.
    const QList<QPair<QString, void (TTalvexDBgrid::*)(const QColor&)>> claves = {
        {tf::claveColorFilaA(), &TTalvexDBgrid::setColorFilaA},
        {tf::claveColorFilaB(), &TTalvexDBgrid::setColorFilaB},
        {tf::claveColorFoco(), &TTalvexDBgrid::setColorFoco},
    };
    try {
        const platform::IniFile ini(general::TDtmGnLibre::archivoTextos());
        for (const auto& [clave, poner] : claves) {
            const QString texto = ini.readString(tf::seccionGrilla(), clave);
            if (texto.trimmed().isEmpty())
                continue;
            if (const std::optional<QColor> color = colorDeTexto(texto, info))
                (DBGFrm->*poner)(*color);
            else
                qCWarning(lcMaster).noquote()
                    << "grid colour" << clave << "unreadable:" << texto << "- default kept";
        }
    } catch (const std::exception& e) {
        qCWarning(lcMaster) << "grid colours not read:" << e.what();
    }
}

void TfrmFormaMaestro::guardarColoresGrilla()
{
    // The same reference colour as in leerColoresGrilla, so that what textoColor writes is read
    // back with the same meaning.
    const QColor info = platform::forms::TTalvexDBgrid::defaultColorFilaB();
    platform::IniFile ini(general::TDtmGnLibre::archivoTextos());
    ini.writeString(tf::seccionGrilla(), tf::claveColorFilaA(),
                    textoColor(DBGFrm->ColorFilaA(), info));
    ini.writeString(tf::seccionGrilla(), tf::claveColorFilaB(),
                    textoColor(DBGFrm->ColorFilaB(), info));
    ini.writeString(tf::seccionGrilla(), tf::claveColorFoco(),
                    textoColor(DBGFrm->ColorFoco(), info));
    // An exception from here reaches FormClose, which shows it and still makes the exit record.
    ini.save();
}

// ---------------------------------------------------------------------------------------------
// Embedding program

void TfrmFormaMaestro::BvAsignarRptPreview(const QList<QObject*>& components)
{
    // Reports reach the one preview service whichever component prepares them.
    Q_UNUSED(components);
    // Handlers the program installed earlier are kept, because only absent ones are filled in.
    instalarServiciosReporte();
    platform::forms::useChoosersForReportExports();
}

void TfrmFormaMaestro::BvRptPreview(const platform::report::PageModel& report)
{
    platform::report::ReportPreview preview(report, platform::forms::dialogOwner());
    preview.setWindowTitle(platform::forms::ApplicationContext::title());
    // CustomizeWindowHint switches off the default title bar, so only the parts named here appear:
    // the title, the system menu and the close button, without minimise or maximise.
    preview.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    preview.show();
    // Fitting needs the real width of the window, which is only settled once it has been shown;
    // hence show comes before it and the modal run last.
    preview.fitWidth();
    platform::forms::runModal(preview);
}

int TfrmFormaMaestro::ExecRemoteFunction(const QString& name, const QList<Variant>& input,
                                         QString& error, QList<Variant>& output)
{
    // Emptied first, so a call that fails part way does not leave the results of an earlier one
    // with the caller.
    output.clear();
    error.clear();
    return TFrmCliAncestro::ExecRemoteFunction(*DCOMCnction, name, input, output, error);
}

// ---------------------------------------------------------------------------------------------
// Close

void TfrmFormaMaestro::closeEvent(QCloseEvent* event)
{
    // The closing work runs through ejecutar like the other handlers, and the base class receives
    // the event afterwards, so the work is done while the form is still whole.
    ejecutar([this] { FormClose(); });
    // The close goes on as it came.
    TFrmCliAncestro::closeEvent(event);
}

// Offers to save changed grid colours and then records the program's exit on the server. It does
// not close the connection; the destructor does that.
void TfrmFormaMaestro::FormClose()
{
    if (gBoColoresCambiados) {
        // Asked once: the answer holds for a second close of the same form.
        gBoColoresCambiados = false;
        if (platform::forms::prompts().question(platform::forms::ApplicationContext::title(),
                                                tf::preguntaGuardarColores())) {
            // A file the user may not write is told, and the exit record below is still made.
            try {
                guardarColoresGrilla();
            } catch (...) {
                AppException(std::current_exception());
            }
        }
    }
    // Empty when the connection was never made or when a failed start-up has closed it; there is
    // no session to end then.
    if (!m_servidor)
        return;
    // A server that cannot be reached must not keep the window from closing, so a failure is only
    // logged.
    try {
        m_servidor->ActualizarSalidas(m_login.programa);
    } catch (const std::exception& e) {
        qCWarning(lcMaster) << "exit record of" << m_login.programa << "failed:" << e.what();
    } catch (...) {
        qCWarning(lcMaster) << "exit record of" << m_login.programa << "failed";
    }
}

// ---------------------------------------------------------------------------------------------
// Help and rules menu

void TfrmFormaMaestro::Ayuda1Click()
{
    namespace ta = textos_ayuda;
    const platform::IniFile ini(
        platform::suitepaths::suitePath(QStringLiteral("Version/help.ini")));
    // Without the entry in the file the text for an absent server is used, and ubicarAyuda works
    // with that.
    const QString servidor =
        ini.readString(ta::seccionAyudas(), ta::claveServidorWeb(), ta::servidorAusente());
    const QString documento = leerDocumentoAyuda(*CdsTemporal, m_login.programa);
    if (!documento.isEmpty()) {
        // Decides from the server and the document's name whether help is a file to open or an
        // address for the browser. Any other kind falls through to the error page below.
        const DestinoAyuda destino = ubicarAyuda(servidor, documento);
        // As the desktop reports a document it cannot show in its own way, its answer is not
        // looked at.
        if (destino.tipo == DestinoAyuda::Tipo::Documento) {
            platform::forms::openDocument(destino.destino);
            return;
        }
        if (destino.tipo == DestinoAyuda::Tipo::Direccion) {
            QDesktopServices::openUrl(QUrl(destino.destino));
            return;
        }
    }
    // Reached when the program has no help document or when its place could not be determined. The
    // page carries the document's name, which is empty in the first case.
    platform::forms::openDocument(GenerarPaginaErrorAyuda(documento));
}

QString TfrmFormaMaestro::GenerarPaginaErrorAyuda(const QString& detalle)
{
    const QString archivo =
        general::GetProductAppDataPath(textos_ayuda::archivoPaginaError(), true);
    // The page is written before its path is returned, so the caller can open it at once. Each
    // call writes to the same path.
    escribirPaginaErrorAyuda(archivo, detalle);
    return archivo;
}

void TfrmFormaMaestro::CargarMenuReglas()
{
    // Looked up by name first, so a second run refills the existing menu instead of adding another
    // one beside it.
    QMenu* reglas = Correo1->findChild<QMenu*>(QStringLiteral("MnuReglas"));
    if (!reglas) {
        reglas = new QMenu(tf::reglas(), Correo1);
        reglas->setObjectName(QStringLiteral("MnuReglas"));
        reglas->menuAction()->setObjectName(QStringLiteral("MnuReglas"));
        Correo1->addMenu(reglas);
    }
    // Out of the user's reach until the rules have something to do.
    reglas->menuAction()->setVisible(false);
    // The standard three entries are made again after each emptying, and the rules follow them.
    reglas->clear();
    reglas->addAction(tf::menuInsertar());
    reglas->addAction(tf::menuEliminar());
    reglas->addAction(tf::menuEditar());
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard takes the wait cursor back on every way out: the early return, the normal end and
    // an exception from reading the rules.
    const auto restaurar = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    const QStringList nombres = leerReglas(*CdsTemporal, m_login.programa);
    // Without rules there is no separator either, so the menu ends with its three standard
    // entries.
    if (nombres.isEmpty())
        return;
    reglas->addSeparator();
    for (const QString& nombre : nombres)
        reglas->addAction(nombre);
}

} // namespace master
