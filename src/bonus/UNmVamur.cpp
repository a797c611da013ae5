/*
 * Runs the window that generates the "Prima técnica" of a company's contracts and prints its
 * reports. The constructor builds the widgets, gives the data modules their connection and
 * callbacks, and loads the first company; each company change reloads the parameters and rebuilds
 * the contract list. Accepting checks list, parameters and date, locks the company, asks, and runs
 * PrimaTecnica, whose result enables either the report or the error button. While gBoGenerando is
 * set, the handlers that could disturb the run return at once. The modules outlive the window, so
 * releaseModules must take the callbacks back.
 */
#include "UNmVamur.h"

#include "DEstadoGeneracion.h"
#include "UGnDatasets.h"
#include "ULocalAppData.h"
#include "Uprogres.h"
#include "appcontext.h"
#include "application.h"
#include "clock.h"
#include "exceptions.h"
#include "inifile.h"
#include "logindata.h"
#include "messages.h"
#include "prompts.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace bonus {

namespace textos {
QString caption()
{
    return QStringLiteral(
        "GESTION ADMON. DE REC. HUMANOS - Nómina - Generación y reporte de Prima técnica");
}
QString paginaProceso()
{
    return QStringLiteral("Proceso de Generación");
}
QString paginaReporte()
{
    return QStringLiteral("Reporte");
}
QString fechaProceso()
{
    return QStringLiteral("Fecha de proceso:");
}
QString simulacion()
{
    return QStringLiteral("Simulación");
}
QString nroRegistrosInicial()
{
    return QStringLiteral("Nro. Registros: 0");
}
QString reporteGeneral()
{
    return QStringLiteral("Reporte general de prima técnica.");
}
QString reporteResolucion()
{
    return QStringLiteral("Resolución de prima técnica.");
}
QString reporteAnexo()
{
    return QStringLiteral("Anexo de resolución");
}
QString datosResolucion()
{
    return QStringLiteral("Datos de resolución");
}
QString elaboro()
{
    return QStringLiteral("Elaboró:");
}
QString reviso()
{
    return QStringLiteral("Revisó:");
}
QString firma()
{
    return QStringLiteral("Firma:");
}
QString cargo()
{
    return QStringLiteral("Cargo:");
}
QString errores()
{
    return QStringLiteral("Errores");
}
// The button's text; the tab with the same word has its own function, so either can change alone.
QString reporte()
{
    return QStringLiteral("Reporte");
}
QString seleccionHint()
{
    return QStringLiteral("Selección y ordenamientos");
}
QString tituloNotas()
{
    return QStringLiteral("Prima técnica");
}
QString formaNotas()
{
    return QStringLiteral("FrmBpEmpre");
}
QString nombreServidor()
{
    return QStringLiteral("ZNmVamur.ZNmVamurDmr");
}
// Used both as the global program name and as the program code of the error report, so a change
// here reaches both.
QString nombrePrograma()
{
    return QStringLiteral("ZNmVamur");
}
QString carpetaIni()
{
    return QStringLiteral("ZNmDorvo\\");
}
QString archivoIni()
{
    return QStringLiteral("ZNmVamur.ini");
}
QString seccionFirmas()
{
    return QStringLiteral("RESOL");
}
// leerFirmas and guardarFirmas pair these keys with the edits by position; a key moved or added
// here needs the same change in both lists, or a signature lands in another field.
QStringList clavesFirmas()
{
    return {QStringLiteral("ELABORO"), QStringLiteral("REVISO"), QStringLiteral("FIRMA"),
            QStringLiteral("CARGO")};
}
QStringList excluidosQbe1()
{
    return {QStringLiteral("COD_EMPR,ACT_USUA,ACT_HORA,ACT_ESTA")};
}
QStringList excluidosQbe2()
{
    // The two literals join into one string, so the comma that ends the first is what separates
    // NOM_CARG from VAL_EXPE.
    return {QStringLiteral("COD_EMPR,ACT_USUA,ACT_HORA,ACT_ESTA,COD_CARG,GRA_CARG,NOM_CARG,"
                           "VAL_EXPE,VAL_ANTI,TIT_ESPE,TIT_ESPH"),
            QStringLiteral("POR_REAJ,")};
}
QString tituloGeneracion()
{
    return QStringLiteral("Generación de prima técnica");
}
QString confirmarGeneracion()
{
    return QStringLiteral("Se iniciará el proceso de generación de prima técnica.\r\n\r\nEste "
                          "proceso modificará valores en los contratos de los empleados "
                          "seleccionados.\r\n\r\n¿Desea continuar?");
}
QString terminadoConErrores()
{
    return QStringLiteral("Proceso terminado con errores.");
}
QString terminadoCorrectamente()
{
    return QStringLiteral("Proceso terminado correctamente.");
}
QString cancelado(int procesados, int total, bool conErrores)
{
    // Reads "Contratos procesados: 12 de 40" for 12 contracts of 40. A cancelled run can also have
    // failed contracts, hence the sentence added below.
    QString t = QStringLiteral("Proceso cancelado por el usuario. Contratos procesados: %1 de %2.")
                    .arg(procesados)
                    .arg(total);
    if (conErrores)
        t += QStringLiteral(" Hubo contratos con errores: consulte el reporte de errores.");
    return t;
}
// Closing after simulated runs: one notice that names every company whose simulated rows go.
QString simulacionAlCerrar(const QStringList& empresas)
{
    // Needs at least one name, since back() below is not valid on an empty list; FormCloseQuery
    // leaves earlier when there is none.
    if (empresas.size() == 1)
        return QStringLiteral("Se ha detectado un proceso en simulación de la empresa %1. Los "
                              "datos de simulación serán eliminados del sistema.")
            .arg(empresas.front());
    // The last name is joined with "y": A, B and C give "A, B y C", and two names give "A y B".
    QString lista = empresas.mid(0, empresas.size() - 1).join(QStringLiteral(", "));
    lista += QStringLiteral(" y ") + empresas.back();
    return QStringLiteral("Se han detectado procesos en simulación de las empresas %1. Los datos "
                          "de simulación de todas ellas serán eliminados del sistema.")
        .arg(lista);
}
QString tituloReporte()
{
    return QStringLiteral("Reporte de Prima técnica");
}
QString subtituloReporte()
{
    return QStringLiteral("Resultado del proceso");
}
QString tituloErrores()
{
    return QStringLiteral("Nómina - Prima técnica");
}
QString definicionErrores()
{
    return QStringLiteral("Reporte de errores.");
}
QStringList columnasReporte()
{
    return {QStringLiteral("fec_proc"), QStringLiteral("fec_calc"), QStringLiteral("cod_empl"),
            QStringLiteral("nro_cont"), QStringLiteral("nom_empl"), QStringLiteral("ape_empl"),
            QStringLiteral("con_fijo"), QStringLiteral("val_suel"), QStringLiteral("por_prit"),
            QStringLiteral("val_prit")};
}
} // namespace textos

using platform::forms::guarded;
using platform::forms::TDataSource;
using platform::forms::TDateEdit;
using platform::forms::TDBGrid;
using platform::forms::TZSDBQbe;
using platform::forms::TZsFecha;

TFrmNmVamur::TFrmNmVamur(TDtmNmVamur* dtmNmVamur, TDtmFrReportes* dtmFrReportes,
                         general::TDtmGnLibre* dtmGnLibre, QWidget* parent)
    : TFrmFormaProcesos(parent), m_dtm(dtmNmVamur), m_rep(dtmFrReportes), m_lib(dtmGnLibre)
{
    // Checked before any callback is installed, so a throw here leaves nothing to release.
    if (!dtmNmVamur || !dtmFrReportes || !dtmGnLibre)
        throw platform::Exception(
            QStringLiteral("El formulario FrmNmVaMur necesita sus módulos de datos"));
    setObjectName(QStringLiteral("FrmNmVaMur"));
    // The order matters: the callbacks of wireModules use the widgets made here, and FormCreate
    // runs a company change that needs the modules already wired.
    buildUi();
    wireModules();
    try {
        // A constructor that throws does not get its own destructor run, so the handler below has
        // to do the release itself.
        FormCreate();
    } catch (...) {
        // The modules stay (they belong to the application): they must not keep pointers into
        // a form that is not going to exist.
        releaseModules();
        throw;
    }
}

TFrmNmVamur::~TFrmNmVamur()
{
    // The child widgets are destroyed later, by the base class, so the callbacks go while the
    // widgets they read still exist.
    releaseModules();
}

void TFrmNmVamur::buildUi()
{
    setWindowTitle(textos::caption());
    resize(806, 555);
    // Only describes the server; the connection comes with the base class's part of FormCreate.
    DCOMCnction->serverGUID = platform::forms::gStServerGUID;
    DCOMCnction->serverName = textos::nombreServidor();
    NotasTalvex->setTituloForma(textos::tituloNotas());
    NotasTalvex->setForma(textos::formaNotas());

    auto* client = new QVBoxLayout(clientArea());
    client->setContentsMargins(0, 0, 0, 0);
    PCPrincipal = new QTabWidget(clientArea());
    PCPrincipal->setObjectName(QStringLiteral("PCPrincipal"));
    client->addWidget(PCPrincipal);

    // First page.
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    auto* page1 = new QVBoxLayout(TabSheet1);
    auto* dateRow = new QHBoxLayout;
    Label1 = new QLabel(textos::fechaProceso(), TabSheet1);
    Label1->setObjectName(QStringLiteral("Label1"));
    EdtFecProc = new TDateEdit(TabSheet1, QStringLiteral("EdtFecProc"));
    Label1->setBuddy(EdtFecProc);
    ZsFecha1 = new TZsFecha(TabSheet1, QStringLiteral("ZsFecha1"));
    ChkSImulacion = new QCheckBox(textos::simulacion(), TabSheet1);
    ChkSImulacion->setObjectName(QStringLiteral("ChkSImulacion"));
    LblNroRegistros = new QLabel(textos::nroRegistrosInicial(), TabSheet1);
    LblNroRegistros->setObjectName(QStringLiteral("LblNroRegistros"));
    dateRow->addWidget(Label1);
    dateRow->addWidget(EdtFecProc);
    dateRow->addWidget(ZsFecha1);
    dateRow->addSpacing(24);
    dateRow->addWidget(ChkSImulacion);
    dateRow->addStretch(1);
    dateRow->addWidget(LblNroRegistros);
    page1->addLayout(dateRow);
    DBGrid1 = new TDBGrid(TabSheet1, QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(DtsFrm);
    page1->addWidget(DBGrid1, 1);
    PCPrincipal->addTab(TabSheet1, textos::paginaProceso());

    // Second page.
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto* page2 = new QVBoxLayout(TabSheet2);
    auto* top = new QHBoxLayout;
    auto* reports = new QVBoxLayout;
    RbRepPritGral = new QRadioButton(textos::reporteGeneral(), TabSheet2);
    RbRepPritGral->setObjectName(QStringLiteral("RbRepPritGral"));
    // Radio buttons with the same parent exclude each other. The general report is also what
    // BtnReporteClick falls back to when neither of the other two is checked.
    RbRepPritGral->setChecked(true);
    RbRepPritResol = new QRadioButton(textos::reporteResolucion(), TabSheet2);
    RbRepPritResol->setObjectName(QStringLiteral("RbRepPritResol"));
    RbRepPritAnex = new QRadioButton(textos::reporteAnexo(), TabSheet2);
    RbRepPritAnex->setObjectName(QStringLiteral("RbRepPritAnex"));
    reports->addWidget(RbRepPritGral);
    reports->addWidget(RbRepPritResol);
    reports->addWidget(RbRepPritAnex);
    reports->addStretch(1);
    top->addLayout(reports);
    GroupBox1 = new QGroupBox(textos::datosResolucion(), TabSheet2);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* signatures = new QFormLayout(GroupBox1);
    // Makes one labelled row and returns its edit. The label is the edit's buddy, so a shortcut in
    // the label would move the focus there.
    const auto edit = [this, signatures](const char* name, const QString& label) {
        auto* e = new QLineEdit(GroupBox1);
        e->setObjectName(QString::fromLatin1(name));
        auto* l = new QLabel(label, GroupBox1);
        l->setBuddy(e);
        signatures->addRow(l, e);
        return e;
    };
    EdtElaboro = edit("EdtElaboro", textos::elaboro());
    EdtReviso = edit("EdtReviso", textos::reviso());
    EdtFirma = edit("EdtFirma", textos::firma());
    EdtCargo = edit("EdtCargo", textos::cargo());
    top->addWidget(GroupBox1, 1);
    page2->addLayout(top);
    // Created without a dataset, because the modules are not touched while building; FormCreate
    // assigns the report query.
    DtsNmVaMurRep = new TDataSource(this, QStringLiteral("DtsNmVaMurRep"));
    DBGrid2 = new TDBGrid(TabSheet2, QStringLiteral("DBGrid2"));
    DBGrid2->setColumns(textos::columnasReporte());
    DBGrid2->setDataSource(DtsNmVaMurRep);
    page2->addWidget(DBGrid2, 1);
    PCPrincipal->addTab(TabSheet2, textos::paginaReporte());
    PCPrincipal->setCurrentIndex(0);

    // The frame's selection buttons and commands.
    ZSDBQbe1->setTag(1);
    ZSDBQbe1->setExcluirCampos(textos::excluidosQbe1());
    ZSDBQbe2 = new TZSDBQbe(qbeSlot(), QStringLiteral("ZSDBQbe2"));
    ZSDBQbe2->setText(platform::forms::msg::botonSeleccion());
    ZSDBQbe2->setToolTip(textos::seleccionHint());
    ZSDBQbe2->setPermiteFiltro(false);
    ZSDBQbe2->setTag(1);
    ZSDBQbe2->setExcluirCampos(textos::excluidosQbe2());
    ZSDBQbe2->OnSetupParametros = [this](TZSDBQbe& sender) { ZSDBQbe2SetupParametros(sender); };
    BtnErrores = new QPushButton(textos::errores(), this);
    BtnErrores->setObjectName(QStringLiteral("BtnErrores"));
    // Both result buttons start off: there is no run to report on yet.
    BtnErrores->setEnabled(false);
    BtnReporte = new QPushButton(textos::reporte(), this);
    BtnReporte->setObjectName(QStringLiteral("BtnReporte"));
    BtnReporte->setEnabled(false);
    addPanelButton(BtnErrores);
    addPanelButton(BtnReporte);

    // Connected after the pages are in place, because addTab and setCurrentIndex emit
    // currentChanged and PCPrincipalChange would otherwise run on a half-built form. Each handler
    // goes through guarded, so an exception in one does not travel into Qt's event loop.
    connect(ChkSImulacion, &QCheckBox::clicked, this,
            [this] { guarded(this, [this] { ChkSImulacionClick(); }); });
    connect(ZsFecha1, &TZsFecha::dateChosen, this,
            [this] { guarded(this, [this] { ZsFecha1Click(); }); });
    connect(EdtFecProc, &TDateEdit::exited, this,
            [this] { guarded(this, [this] { EdtFecProcExit(); }); });
    connect(PCPrincipal, &QTabWidget::currentChanged, this,
            [this] { guarded(this, [this] { PCPrincipalChange(); }); });
    connect(BitBtnAcepta, &QPushButton::clicked, this,
            [this] { guarded(this, [this] { BitBtnAceptaClick(); }); });
    connect(BtnReporte, &QPushButton::clicked, this,
            [this] { guarded(this, [this] { BtnReporteClick(); }); });
    connect(BtnErrores, &QPushButton::clicked, this,
            [this] { guarded(this, [this] { BtnErroresClick(); }); });
}

void TFrmNmVamur::wireModules()
{
    m_dtm->setConnection(DCOMCnction);
    m_dtm->setCdsTemporal(CdsTemporal);
    m_dtm->setGnLibre(m_lib);
    // Reads the global at each call, so the module sees the user of that moment and not the one at
    // construction.
    m_dtm->setCodiUsua([] { return platform::forms::gStCodiUsua; });
    m_dtm->setPromptHandler(
        [](TDtmNmVamur::PromptKind kind, const QString& text, const QString& caption) {
            // A notice has nothing to refuse, so it always answers true.
            if (kind == TDtmNmVamur::PromptKind::Information) {
                platform::forms::prompts().information(caption, text);
                return true;
            }
            // A question before deleting: No is the button Enter presses.
            return platform::forms::prompts().question(caption, text, false);
        });
    // With the form as context, these connections can be dropped by the single disconnect in
    // releaseModules.
    connect(m_dtm, &TDtmNmVamur::inicializarQBE, this,
            [this] { guarded(this, [this] { ZSDBQbe1->Inicializar(false); }); });
    // The receiver is the label, so the disconnect in releaseModules does not cover this one; Qt
    // ends it when the label is destroyed.
    connect(m_dtm, &TDtmNmVamur::nroRegistros, LblNroRegistros, &QLabel::setText);
    // The generation reads the process date as typed, keeps the grid from following its walk
    // and shows its own progress window, owned by the application.
    m_dtm->setFormularioGeneracion(
        {[this] { return EdtFecProc->text(); },
         [this](bool enlazado) {
             // Binding the grid again fits its columns to the rows, a pause of its own: the
             // window's pending paints and timers go first, not after both.
             if (enlazado)
                 QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
             // User input stays queued during the event pass above, so no click is handled halfway
             // through binding the grid again.
             DBGrid1->setDataSource(enlazado ? DtsFrm : nullptr);
         },
         [] { return std::unique_ptr<IProgreso>(new TFrmProgress(nullptr)); }});
    m_rep->setConnection(DCOMCnction);
    // These are functions rather than values, so a report gets what the fields hold when it asks
    // and not what they held at start.
    m_rep->setEntorno({[] { return platform::forms::gStCodiUsua; },
                       [] { return platform::forms::gStNombProg; },
                       [this] {
                           // Filled by position: signature, post, reviewer, author. This is not
                           // the order of clavesFirmas.
                           return TFirmas{EdtFirma->text(), EdtCargo->text(), EdtReviso->text(),
                                          EdtElaboro->text()};
                       }});
}

void TFrmNmVamur::releaseModules()
{
    // Empty functions replace the ones that captured this form; a later call from the module would
    // otherwise reach a destroyed object. The link to m_lib stays, since that module does not
    // belong to the form.
    if (m_dtm) {
        disconnect(m_dtm, nullptr, this, nullptr);
        m_dtm->setConnection(nullptr);
        m_dtm->setCdsTemporal(nullptr);
        m_dtm->setCodiUsua({});
        m_dtm->setPromptHandler({});
        m_dtm->setFormularioGeneracion({});
    }
    if (m_rep) {
        // The connection is a part of the form too, so the report module must let go of it as well
        // as of the signature fields.
        m_rep->setConnection(nullptr);
        m_rep->setEntorno({});
    }
}

QString TFrmNmVamur::CodiUsua() const
{
    return platform::forms::gStCodiUsua;
}

bool TFrmNmVamur::parametrosVerificados() const
{
    return m_dtm && m_dtm->parametrosVigentes();
}

void TFrmNmVamur::FormCreate()
{
    // Set before the base FormCreate below, whose company change ends in leerFirmas and opens this
    // file.
    gStArchivoIni =
        general::GetProductAppDataPath(textos::carpetaIni(), true) + textos::archivoIni();
    // 1. The grid shows the contract query; the selection buttons work on their queries.
    DtsFrm->setDataSet(m_dtm->QryQBE);
    ZSDBQbe1->SetDataset(m_dtm->QryQBE);
    ZSDBQbe2->SetDataset(m_rep->QryNmVaMurRep);
    DtsNmVaMurRep->setDataSet(m_rep->QryNmVaMurRep);
    // The two selection buttons share one place; the page decides which one is seen.
    placeInQbeSlot(ZSDBQbe2);
    // The second page's button is prepared here once, while the first page's is set up again on
    // each company change, when its query is rebuilt.
    ZSDBQbe2->Inicializar(false);
    // 2.
    alFrente(ZSDBQbe1, ZSDBQbe2);
    // 3.
    platform::forms::gStNombProg = textos::nombrePrograma();
    platform::forms::gByParametro = 3;
    // 4. Connection and company combo (which runs the company change of gStParEmp).
    TFrmFormaProcesos::FormCreate();
    BvAsignarRptPreview({m_rep.data(), m_lib.data()});
}

bool TFrmNmVamur::generando() const
{
    return gBoGenerando;
}

void TFrmNmVamur::cmbEmpresaChange()
{
    // A change during a run would replace the parameters and the query the run is walking.
    if (generando())
        return;
    // 1.
    TFrmFormaProcesos::cmbEmpresaChange();
    const int empresa = empresaElegida();
    // A negative code means no company is chosen, so there is nothing to load.
    if (empresa < 0)
        return;
    // 2. The company records of both modules.
    for (SClientDataSet* ds : {m_dtm->QryGnEmpre, m_rep->QryGnEmpre}) {
        // Closed before the parameter changes, so that the open below fetches the new company's
        // record instead of keeping the old one.
        ds->close();
        ds->paramByName(QStringLiteral("PSM_COD_EMPR")).setAsSmallInt(empresa);
        ds->open();
    }
    // 3. A company without process parameters keeps the previous date, list and page.
    if (!m_dtm->VerificarParametros(m_dtm->gParametros))
        throw platform::Exception(msg::parametrosNoDefinidos());
    // 4.
    const platform::TDateTime hoy = platform::Date();
    // Both controls are set by hand because the link between them goes one way only: a date chosen
    // in the calendar is copied to the edit, not the reverse.
    EdtFecProc->setDate(hoy);
    ZsFecha1->setDate(hoy);
    // 5. Rebuilds the contract query; the first selection button reopens it.
    m_dtm->reasignarQBE(m_dtm->gParametros.SolicPrevia);
    // A selection keeps one contract's requests oldest first whatever the user sorts by.
    ZSDBQbe1->setOrdenFijo(bonus::TDtmNmVamur::ordenContratos(m_dtm->gParametros.SolicPrevia)
                               .split(QStringLiteral(", ")));
    // 6. The first page, without the page-change handler; but with the first page's accept,
    // cancel and selection button, which the second page had put away.
    {
        // Lasts to the closing brace. Without it PCPrincipalChange would run here with the
        // previous company's gBoHayErrores.
        const QSignalBlocker block(PCPrincipal);
        PCPrincipal->setCurrentIndex(0);
    }
    BitBtnAcepta->setEnabled(true);
    BitBtnCancela->setEnabled(true);
    alFrente(ZSDBQbe1, ZSDBQbe2);
    // The last result belongs to the company just left, so neither result button may stay enabled
    // for the new one.
    gBoHayErrores = false;
    BtnErrores->setEnabled(false);
    BtnReporte->setEnabled(false);
    // The names come from one section of one file, so they are the same for every company.
    leerFirmas();
    // 7.
    m_dtm->BorrarSimulacion(true);
}

bool TFrmNmVamur::FormCloseQuery()
{
    // The run still uses this form's date field, grid and callbacks, so the window cannot go away
    // under it.
    if (generando())
        return false;
    // Each step on its own: a settings file that cannot be written must not keep the simulated
    // rows alive.
    guarded(this, [this] { guardarFirmas(); });
    // Without a connection no simulated row can be looked up or deleted, and the window closes all
    // the same.
    if (!m_dtm || !DCOMCnction->connected())
        return true;
    // The simulated rows of every company simulated while the form was open, not only of the
    // company chosen now.
    QList<int> empresas = m_dtm->empresasSimuladas();
    // The current company joins the list even if it was not simulated in this session, to catch
    // rows left from before. The contains test keeps it from being named and deleted twice.
    const int actual = empresaElegida();
    if (actual >= 0 && !empresas.contains(actual))
        empresas.prepend(actual);
    // Two passes: the first finds the companies that have rows, so that one notice can name them
    // all before the second deletes anything.
    QList<int> conDatos;
    QStringList nombres;
    for (const int empresa : empresas)
        guarded(this, [&] {
            // Leaves only the lambda; the loop goes on with the next company.
            if (!m_dtm->haySimulacion(empresa))
                return;
            conDatos.append(empresa);
            // A company that is not in the combo is shown by its number, so the notice still names
            // it.
            const int index = cmbEmpresa->findData(empresa);
            nombres.append(index >= 0 ? cmbEmpresa->itemText(index) : QString::number(empresa));
        });
    if (conDatos.isEmpty())
        return true;
    platform::forms::prompts().information(msg::simulacionTitulo(),
                                           textos::simulacionAlCerrar(nombres));
    // Each deletion is guarded on its own, so one that fails does not keep the other companies'
    // rows. The notice offers no choice, and closing goes on either way.
    for (const int empresa : conDatos)
        guarded(this, [&] { m_dtm->EliminarSimulacion(empresa); });
    return true;
}

void TFrmNmVamur::FormClose()
{
    TFrmFormaProcesos::FormClose();
}

void TFrmNmVamur::ChkSImulacionClick()
{
    m_dtm->gParametros.Simulacion = ChkSImulacion->isChecked();
}

void TFrmNmVamur::ZsFecha1Click()
{
    // Copies the text of the chosen date over whatever was typed in the edit.
    EdtFecProc->setDateText(ZsFecha1->dateText());
}

void TFrmNmVamur::EdtFecProcExit()
{
    EdtFecProc->checkOnExit();
}

void TFrmNmVamur::PCPrincipalChange()
{
    if (generando())
        return;
    // All four go off first, and each page then enables only its own.
    BitBtnAcepta->setEnabled(false);
    BitBtnCancela->setEnabled(false);
    BtnReporte->setEnabled(false);
    BtnErrores->setEnabled(false);
    if (PCPrincipal->currentWidget() == TabSheet1) {
        BitBtnAcepta->setEnabled(true);
        BitBtnCancela->setEnabled(true);
        // One of the two is always enabled here. Before any run gBoHayErrores is false, so it is
        // the report, and BtnReporteClick does nothing if its query finds no rows.
        BtnReporte->setEnabled(!gBoHayErrores);
        BtnErrores->setEnabled(gBoHayErrores);
        alFrente(ZSDBQbe1, ZSDBQbe2);
    } else if (PCPrincipal->currentWidget() == TabSheet2) {
        // Accept stays off on this page, so a run can only start from the page that shows the
        // contract list.
        BtnReporte->setEnabled(true);
        ZSDBQbe2->resize(89, 28);
        alFrente(ZSDBQbe2, ZSDBQbe1);
    }
}

platform::TDateTime TFrmNmVamur::fechaProceso() const
{
    // An edit without a readable date gives no value; the error then quotes the text as typed.
    const std::optional<platform::TDateTime> fecha = EdtFecProc->date();
    if (!fecha)
        throw platform::Exception(platform::msg::invalidDate(EdtFecProc->text()));
    return *fecha;
}

void TFrmNmVamur::BitBtnAceptaClick()
{
    if (generando())
        return;
    // 1. Nothing to do for an empty list, not even the clean-up.
    SClientDataSet* qbe = m_dtm->QryQBE;
    if (!qbe->active() || qbe->isEmpty())
        return;
    // Only on the parameters of this company and a real date, before anything is deleted.
    if (!parametrosVerificados())
        throw platform::Exception(msg::parametrosNoDefinidos());
    // Called only for the exception it raises on a bad date; the run itself reads the edit's text
    // through the callback given in wireModules.
    fechaProceso();
    // From here to the end of the run no other session generates this company: a second one
    // is refused before the clean-up below deletes anything.
    const TDtmNmVamur::TBloqueoEmpresa bloqueo(*m_dtm);
    // 2.
    if (!ChkSImulacion->isChecked())
        m_dtm->BorrarSimulacion(true);
    // 3.
    if (!platform::forms::prompts().question(textos::tituloGeneracion(),
                                             textos::confirmarGeneracion(), false))
        return;
    // `bloqueo` is local to this function, so it holds through the whole run and goes on every way
    // out, including an exception or a No to the question. By the time of that question the old
    // simulated rows are already cleared.
    generar();
}

void TFrmNmVamur::generar()
{
    // 4. The progress window is the only one that answers while the run goes on.
    gBoGenerando = true;
    // Disabling the form stops its widgets, and the flag stops handlers reached in other ways. The
    // progress window is created without a parent, so it is not disabled along with the form and
    // can still be cancelled.
    setEnabled(false);
    bool sinErrores = false;
    try {
        sinErrores = m_dtm->PrimaTecnica();
    } catch (...) {
        // Both must be undone before the exception goes on; otherwise the form would stay disabled
        // and its handlers would keep returning at once.
        setEnabled(true);
        gBoGenerando = false;
        throw;
    }
    setEnabled(true);
    gBoGenerando = false;
    // Set before the closing text is chosen, which reads it.
    gBoHayErrores = !sinErrores;
    // 5.
    const TResumenGeneracion& r = m_dtm->resumenGeneracion();
    // The order decides when several apply: lost access hides a cancel, and a cancel hides the
    // plain error text. A run cancelled with failed contracts shows the cancel text, which
    // mentions the errors itself.
    const QString texto = !r.accesoPerdido.isEmpty()
                              ? msg::accesoPerdido(r.accesoPerdido, r.procesados, r.total)
                          : r.cancelado   ? textos::cancelado(r.procesados, r.total, gBoHayErrores)
                          : gBoHayErrores ? textos::terminadoConErrores()
                                          : textos::terminadoCorrectamente();
    platform::forms::prompts().information(textos::tituloGeneracion(), texto);
    // 6.
    BtnErrores->setEnabled(gBoHayErrores);
    // The opposite of BtnErrores, so exactly one of the two is left enabled.
    BtnReporte->setEnabled(!gBoHayErrores);
}

void TFrmNmVamur::BtnReporteClick()
{
    if (generando())
        return;
    m_rep->setReporteTitulo(textos::tituloReporte());
    m_rep->setReporteSubtitulo(textos::subtituloReporte());
    if (PCPrincipal->currentWidget() == TabSheet1) {
        // Taken first, so a bad date raises before the query is touched.
        const platform::TDateTime fecha = fechaProceso();
        general::ReabrirConsulta(m_rep->QryNmVaMur, QString(),
                                 {platform::Variant(platform::Application::tag()),
                                  platform::Variant(fecha), platform::Variant(fecha)});
        // No rows for this company and date: no empty preview is opened.
        if (m_rep->QryNmVaMur->isEmpty())
            return;
        m_rep->QryNmVaMur->first();
        // Both pages print through this same binding, so each branch sets it before Imprimir;
        // otherwise a click could show the rows of the other page.
        m_rep->setFrxDBDtsNmVaMur(m_rep->QryNmVaMur);
        m_rep->Imprimir(TZAccionRep::ZarVistaPrevia, true);
        return;
    }
    SClientDataSet* rep = m_rep->QryNmVaMurRep;
    // This page does not open its query here; it prints the selection already open, and does
    // nothing without one.
    if (!rep->active() || rep->isEmpty())
        return;
    rep->first();
    m_rep->setFrxDBDtsNmVaMur(rep);
    // Only the layout depends on the radio buttons; the three reports print the same rows.
    platform::report::Report& reporte = RbRepPritResol->isChecked()  ? m_rep->FrxResolucion()
                                        : RbRepPritAnex->isChecked() ? m_rep->frxAnexo()
                                                                     : m_rep->frxReport();
    m_rep->Imprimir(reporte, TZAccionRep::ZarVistaPrevia, true);
}

void TFrmNmVamur::BtnErroresClick()
{
    if (generando())
        return;
    // The module is shared by the application, so these fields are set again before each report
    // and do not rely on what an earlier use left in them.
    m_lib->gStTituloRpt = textos::tituloErrores();
    m_lib->gStRptDefinicion = textos::definicionErrores();
    m_lib->gStCodUsua = CodiUsua();
    m_lib->gStCodProg = textos::nombrePrograma();
    m_lib->GenerarRptError(0, *m_dtm->QryGnEmpre, true);
}

void TFrmNmVamur::ZSDBQbe2SetupParametros(TZSDBQbe& sender)
{
    Q_UNUSED(sender);
    // Ties the report query to the company in use. The sender is ignored because only ZSDBQbe2 is
    // given this handler.
    m_rep->QryNmVaMurRep->paramByName(QStringLiteral("cod_empr"))
        .setAsSmallInt(platform::Application::tag());
}

void TFrmNmVamur::leerFirmas()
{
    const platform::IniFile ini(gStArchivoIni, platform::IniFile::Access::Private);
    const QStringList keys = textos::clavesFirmas();
    // Same order as clavesFirmas. The loop runs over the keys, so a key without an edit here would
    // index past the end of this list.
    const QList<QLineEdit*> edits = {EdtElaboro, EdtReviso, EdtFirma, EdtCargo};
    for (qsizetype i = 0; i < keys.size(); ++i)
        edits.at(i)->setText(ini.readString(textos::seccionFirmas(), keys.at(i)));
}

void TFrmNmVamur::guardarFirmas()
{
    platform::IniFile ini(gStArchivoIni, platform::IniFile::Access::Private);
    const QStringList keys = textos::clavesFirmas();
    const QList<QLineEdit*> edits = {EdtElaboro, EdtReviso, EdtFirma, EdtCargo};
    for (qsizetype i = 0; i < keys.size(); ++i)
        ini.writeString(textos::seccionFirmas(), keys.at(i), edits.at(i)->text());
    // If the file cannot be written, the guarded call in FormCloseQuery contains the error and
    // closing continues.
    ini.save();
}

void TFrmNmVamur::alFrente(TZSDBQbe* front, TZSDBQbe* back)
{
    // Both sit on the same spot; the one behind is also hidden, so only the one in front can be
    // clicked even when their sizes differ.
    back->lower();
    back->hide();
    // Raising alone would not be enough, since the last call with the buttons swapped left this
    // one hidden.
    front->show();
    front->raise();
}

} // namespace bonus
