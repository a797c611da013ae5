/*
 * Runs the window in which a user picks fields of a master dataset, turns them into a report
 * layout, previews it, redesigns it and stores it. IniciarReporteDinamico must come first, since
 * it sets the connection, company data and master that the later steps use; CargarCampos then
 * fills the lists. Generating builds the layout in m_diseno and the prepared pages in m_paginas,
 * and the preview, design and save buttons work from those two. AbrirReporteDinamico fills the
 * same pair from a stored design and shows it directly.
 */
#include "UDReport.h"

#include "MaestroReporteDinamicoTextos.h"
#include "UListaCampos.h"
#include "exceptions.h"
#include "previewservice.h"
#include "prompts.h"

#include <QFont>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace master {

using listas_campos::entradas;
using listas_campos::mostrar;
using listas_campos::mover;

namespace tx = textos_reporte_dinamico;
using platform::Exception;
using platform::dataset::SClientDataSet;
using platform::dataset::SDCOMConnection;
using platform::forms::TZsListCodigo;
using platform::report::Report;
using platform::report::ReportTemplate;

namespace {

// The wait cursor of a step, reset however the step ends.
struct CursorEspera
{
    // Qt keeps override cursors on a stack, so each push here needs exactly one pop in the
    // destructor.
    CursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would pop the cursor a second time when destroyed and so remove one set by other
    // code.
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

} // namespace

// Builds the widgets, datasets, layouts and connections. Everything created here gets this dialog
// as its parent, directly or through a layout, so Qt frees it with the window. The datasets have
// no connection yet; IniciarReporteDinamico gives them one.
TFrmUDRepor::TFrmUDRepor(QWidget* owner)
    : QDialog(owner), ZLCDisp(new TZsListCodigo(this, QStringLiteral("ZLCDisp"))),
      ZLCSele(new TZsListCodigo(this, QStringLiteral("ZLCSele"))),
      SpeedButton1(new QToolButton(this)), SpeedButton2(new QToolButton(this)),
      SpeedButton3(new QToolButton(this)), SpeedButton4(new QToolButton(this)),
      EdtNomRepo(new QLineEdit(this)), BitBtn5(new QPushButton(tx::generar(), this)),
      BitBtnPreview(new QPushButton(tx::preview(), this)),
      BitBtnDiseno(new QPushButton(tx::diseno(), this)),
      BitBtnGuardar(new QPushButton(tx::guardar(), this)),
      BitBtn2(new QPushButton(tx::salir(), this)), ImgTalvex(new QLabel(this)),
      QrDRepo(new SClientDataSet(this, QStringLiteral("QrDRepo"))),
      QrTemporal(new SClientDataSet(this, QStringLiteral("QrTemporal"))),
      CdsGnEmpre(new SClientDataSet(this, QStringLiteral("CdsGnEmpre")))
{
    setObjectName(QStringLiteral("FrmUDRepor"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    setFixedSize(520, 400);

    for (TZsListCodigo* lista : {ZLCDisp, ZLCSele})
        lista->setSelectionMode(QAbstractItemView::ExtendedSelection);

    QVBoxLayout* flechas = listas_campos::columnaFlechas({
        {SpeedButton1, "SpeedButton1"},
        {SpeedButton2, "SpeedButton2"},
        {SpeedButton3, "SpeedButton3"},
        {SpeedButton4, "SpeedButton4"},
    });

    EdtNomRepo->setObjectName(QStringLiteral("EdtNomRepo"));
    // The limit also cuts text set by the program, including the name FormShow proposes. It does
    // not stop a blank name, which is why saving checks the name again.
    EdtNomRepo->setMaxLength(50);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    BitBtnPreview->setObjectName(QStringLiteral("BitBtnPreview"));
    BitBtnPreview->setDefault(true);
    BitBtnDiseno->setObjectName(QStringLiteral("BitBtnDiseno"));
    BitBtnGuardar->setObjectName(QStringLiteral("BitBtnGuardar"));
    BitBtnGuardar->setToolTip(tx::guardarHint());
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Without this, Salir would become the default button while it has the focus, and Enter would
    // close the window instead of going to the preview button.
    BitBtn2->setAutoDefault(false);
    // There is no layout or page yet, so preview, save and design stay disabled until a generation
    // succeeds.
    habilitarResultado(false);

    QHBoxLayout* cabecera =
        listas_campos::cabecera(this, ImgTalvex, tx::acercaDe(), tx::encabezado(), tx::subtitulo());
    QGridLayout* listas =
        listas_campos::listas(this, {tx::disponibles(), "LblDisponibles"}, ZLCDisp, flechas,
                              {tx::seleccionados(), "LblSeleccionados"}, ZLCSele);

    auto* rotuloNombre = new QLabel(tx::nombre(), this);
    rotuloNombre->setObjectName(QStringLiteral("LblNombre"));
    rotuloNombre->setBuddy(EdtNomRepo);
    auto* nombre = new QHBoxLayout;
    nombre->addWidget(rotuloNombre);
    nombre->addWidget(EdtNomRepo, 1);

    auto* pie = new QHBoxLayout;
    pie->addWidget(BitBtn5);
    pie->addWidget(BitBtnPreview);
    pie->addWidget(BitBtnDiseno);
    pie->addWidget(BitBtnGuardar);
    pie->addStretch(1);
    pie->addWidget(BitBtn2);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(cabecera);
    raiz->addLayout(listas, 1);
    raiz->addLayout(nombre);
    raiz->addLayout(pie);

    // The provider names pair each dataset with its server side: QrDRepo works on the stored
    // designs, QrTemporal serves the number lookup.
    QrDRepo->setProviderName(QStringLiteral("DtsPDRepo"));
    QrTemporal->setProviderName(QStringLiteral("DtsPTemporal"));

    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmUDRepor::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFrmUDRepor::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFrmUDRepor::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TFrmUDRepor::SpeedButton4Click);
    connect(ZLCDisp, &QListWidget::itemDoubleClicked, this, &TFrmUDRepor::ZLCDispDblClick);
    connect(ZLCSele, &QListWidget::itemDoubleClicked, this, &TFrmUDRepor::ZLCSeleDblClick);
    connect(BitBtn5, &QPushButton::clicked, this, &TFrmUDRepor::BitBtn5Click);
    connect(BitBtnPreview, &QPushButton::clicked, this, &TFrmUDRepor::BitBtnPreviewClick);
    connect(BitBtnDiseno, &QPushButton::clicked, this, &TFrmUDRepor::BitBtnDisenoClick);
    connect(BitBtnGuardar, &QPushButton::clicked, this, &TFrmUDRepor::BitBtnGuardarClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmUDRepor::showEvent(QShowEvent* event)
{
    // Centres the window in the screen area left free by taskbars. With a free area of 1920 x 1040
    // at the origin, the centre (959, 519) minus the window's own centre (259, 199) puts the
    // corner at (700, 320).
    if (const QScreen* pantalla = screen())
        move(pantalla->availableGeometry().center() - rect().center());
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Skipping them keeps FormShow from replacing a name the user has typed.
    if (!event->spontaneous()) {
        try {
            FormShow();
        } catch (const Exception& e) {
            // An exception must not escape into Qt's event loop. After the message the window
            // still opens, with whatever FormShow had managed to set.
            platform::forms::prompts().error(windowTitle(), e.message());
        }
    }
    QDialog::showEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Setting up

void TFrmUDRepor::IniciarReporteDinamico(SDCOMConnection* pDCServidor, int pSmCodiEmpr,
                                         const QString& pStNombProg, const QString& pStCodiUsua,
                                         const QString& pStTituloForma, bool pBoUsuaAudi,
                                         SClientDataSet* pQr)
{
    gStCodiUsua = pStCodiUsua;
    gStNombProg = pStNombProg;
    gBoUsuaAudi = pBoUsuaAudi;
    gSmCodiEmpr = pSmCodiEmpr;
    gStTituloForma = pStTituloForma;
    gBoCreoReporte = false;
    // Only the pointer is kept, and each report built later reads through it, so the dataset must
    // outlive its use by this window.
    m_maestro = pQr;

    // The connection has to be in place before AbrirEmpresaReporte opens the company dataset
    // below.
    for (SClientDataSet* ds : {QrDRepo, QrTemporal, CdsGnEmpre})
        ds->setRemoteServer(pDCServidor);

    AbrirEmpresaReporte(*CdsGnEmpre, pSmCodiEmpr);

    setWindowTitle(tx::prefijoTitulo() + pStTituloForma);
}

void TFrmUDRepor::CargarCampos(SClientDataSet& dataset)
{
    // The audit flag influences which fields are offered, so IniciarReporteDinamico must have set
    // gBoUsuaAudi before this call.
    mostrar(*ZLCDisp, CamposReporteDinamico(dataset, gBoUsuaAudi));
    // Emptied so that a field just offered again is not also left among the chosen ones.
    ZLCSele->clear();
}

void TFrmUDRepor::FormShow()
{
    // The designs must be open first, because the proposed number is worked out from their
    // numbers. That number only goes into the suggested name; the one stored is asked for again
    // when saving.
    AbrirDisenos(*QrDRepo, gStNombProg);
    EdtNomRepo->setText(tx::nombrePropuesto(NumeroPropuestoReporte(NumerosDisenos(*QrDRepo))));
}

// ---------------------------------------------------------------------------------------------
// The lists

void TFrmUDRepor::SpeedButton1Click()
{
    mover(*ZLCDisp, *ZLCSele, moverSeleccionados);
}

void TFrmUDRepor::SpeedButton2Click()
{
    // mover passes the selection flags to its operation; the lambda accepts them to fit that
    // signature and ignores them, since every entry moves.
    mover(*ZLCDisp, *ZLCSele,
          [](ListaCampos& de, ListaCampos& a, const QList<bool>&) { moverTodos(de, a); });
}

void TFrmUDRepor::SpeedButton3Click()
{
    // Giving fields back is the same operation with source and destination swapped.
    mover(*ZLCSele, *ZLCDisp, moverSeleccionados);
}

void TFrmUDRepor::SpeedButton4Click()
{
    mover(*ZLCSele, *ZLCDisp,
          [](ListaCampos& de, ListaCampos& a, const QList<bool>&) { moverTodos(de, a); });
}

// ---------------------------------------------------------------------------------------------
// The report

Report TFrmUDRepor::reporte(const ReportTemplate& plantilla) const
{
    // Binds a layout to the company data, the master and the user, program and title set at the
    // start, so new and stored designs run in the same context.
    return ReporteDinamico(plantilla, *CdsGnEmpre, m_maestro,
                           {gStCodiUsua, gStNombProg, gStTituloForma});
}

void TFrmUDRepor::habilitarResultado(bool on)
{
    BitBtnPreview->setEnabled(on);
    BitBtnGuardar->setEnabled(on);
    BitBtnDiseno->setEnabled(on);
}

void TFrmUDRepor::FormaQuickDesigner()
{
    // The master:: prefix is required: inside this method the plain name would find the member
    // itself, not the free function that builds the layout from the chosen entries.
    ReportTemplate diseno = master::FormaQuickDesigner(entradas(*ZLCSele));
    Report r = reporte(diseno);
    m_paginas = r.prepare();
    // Kept only after prepare has succeeded. If building or preparing throws, m_diseno and
    // m_paginas still hold the previous matching pair.
    m_diseno = std::move(diseno);
}

void TFrmUDRepor::BitBtn5Click()
{
    try {
        // Declared inside the try block so that unwinding restores the cursor before the handler
        // shows its warning.
        const CursorEspera espera;
        FormaQuickDesigner();
    } catch (const Exception& e) {
        platform::forms::prompts().warning(windowTitle(), e.message());
        // The buttons keep their state, so an earlier successful result can still be previewed,
        // designed or saved.
        return;
    }
    habilitarResultado(true);
}

void TFrmUDRepor::BitBtnPreviewClick()
{
    try {
        // Shows the pages already prepared; the layout is not run again here.
        platform::report::showReport(m_paginas);
    } catch (const Exception& e) {
        platform::forms::prompts().error(windowTitle(), e.message());
    }
}

void TFrmUDRepor::BitBtnDisenoClick()
{
    if (!m_diseno)
        return;
    Report r = reporte(*m_diseno);
    try {
        // The layout the designer accepts is the one prepared, previewed and stored from now on.
        if (platform::report::designReport(r))
            m_diseno = r.reportTemplate();
    } catch (const std::exception& e) {
        platform::forms::prompts().error(windowTitle(), platform::messageOf(e));
        return;
    }
    // A separate try, because the two failures differ: one in the designer leaves layout, pages
    // and buttons as they were, while one here comes after m_diseno may already have changed. The
    // pages are prepared again even when the designer's layout was not accepted.
    try {
        m_paginas = r.prepare();
    } catch (const std::exception& e) {
        // A layout that does not prepare is neither shown nor stored; it stays for the designer
        // to mend.
        m_paginas = {};
        BitBtnPreview->setEnabled(false);
        BitBtnGuardar->setEnabled(false);
        platform::forms::prompts().error(windowTitle(), platform::messageOf(e));
        return;
    }
    // An earlier layout that failed to prepare may have disabled these two; the design button
    // stayed enabled, which is how the user got back here.
    BitBtnPreview->setEnabled(true);
    BitBtnGuardar->setEnabled(true);
}

int TFrmUDRepor::MaximoForma(const QString& pStNombProg)
{
    // Uses QrTemporal so that the query leaves the designs open in QrDRepo alone.
    return MaximoFormaReporte(*QrTemporal, pStNombProg);
}

bool TFrmUDRepor::GuardarReporte()
{
    if (!platform::forms::prompts().question(gStTituloForma, tx::preguntaGuardar()))
        return false;
    // Reset before the attempt and set only after GuardarDiseno returns, so an exception on the
    // way leaves it false.
    gBoCreoReporte = false;
    if (!m_diseno)
        return false;
    int numero = 0;
    try {
        numero = MaximoForma(gStNombProg);
    } catch (const std::exception& e) {
        // The number's query fails outside GuardarDiseno; the message reads the same.
        throw Exception(tx::errorGuardar() + platform::messageOf(e));
    }
    // Stores the name as it stands in the edit box, under the number just obtained, with the
    // current layout including accepted designer changes.
    GuardarDiseno(*QrDRepo, {gStCodiUsua, gStNombProg, numero, EdtNomRepo->text(), *m_diseno});
    gBoCreoReporte = true;
    return true;
}

void TFrmUDRepor::BitBtnGuardarClick()
{
    // A blank or overlong name is refused before anything is asked; the layout stays, so the
    // user can correct the name and store it.
    try {
        VerificarNombreReporte(EdtNomRepo->text());
    } catch (const Exception& e) {
        platform::forms::prompts().warning(windowTitle(), e.message());
        return;
    }
    try {
        GuardarReporte();
    } catch (const Exception& e) {
        // A refused store (the server, another user's design under the same number) keeps the
        // layout, the chosen list and the buttons, so the user can store it again.
        platform::forms::prompts().error(windowTitle(), e.message());
        return;
    }
    ZLCSele->clear();
    m_diseno.reset();
    m_paginas = {};
    habilitarResultado(false);
}

void TFrmUDRepor::AbrirReporteDinamico(int pInRmt)
{
    // Needs IniciarReporteDinamico first, for the connection and the program name. When no design
    // comes back for the number, the method ends without a message.
    std::optional<ReportTemplate> diseno = LeerDiseno(*QrDRepo, gStNombProg, pInRmt);
    if (!diseno)
        return;
    Report r = reporte(*diseno);
    // Prepared before any member changes, so a failure leaves the current layout and pages intact.
    // Nothing is caught here; the caller has to handle the exception.
    m_paginas = r.prepare();
    m_diseno = std::move(diseno);
    platform::report::showReport(m_paginas);
}

} // namespace master
