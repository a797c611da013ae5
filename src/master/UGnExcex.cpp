/*
 * Runs the field choice and then one of two exports, to a workbook or to a database file. Both
 * entry points set the title and the user type, load the offered fields, show the form modally
 * and, once it is accepted, hand the codes of the chosen list to the exporter. The two lists hold
 * the whole state of the choice, and the buttons, double clicks and public move methods change
 * them through the shared helper mover. FUsuario must be set before the lists are loaded, since it
 * takes part in deciding which fields are offered.
 */
#include "UGnExcex.h"

#include "MaestroCamposExportarTextos.h"
#include "MaestroLibroExportar.h"
#include "UListaCampos.h"
#include "choosers.h"
#include "clientdataset.h"
#include "desktop.h"
#include "modal.h"
#include "prompts.h"
#include "suitepaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace master {

using listas_campos::entradas;
using listas_campos::mostrar;
using listas_campos::mover;

namespace tx = textos_campos_exportar;
using platform::dataset::SClientDataSet;
using platform::forms::TZsListCodigo;

TFrmExcelex::TFrmExcelex(QWidget* owner)
    : QDialog(owner), LstCdgDatos(new TZsListCodigo(this, QStringLiteral("LstCdgDatos"))),
      LstCdgSeleccion(new TZsListCodigo(this, QStringLiteral("LstCdgSeleccion"))),
      SpdBttnAsociaUno(new QToolButton(this)), SpdBttnAsociaTodo(new QToolButton(this)),
      SpdBttnDisponerUno(new QToolButton(this)), SpdBttnDisponerTodo(new QToolButton(this)),
      BitBtn1(new QPushButton(tx::aceptar(), this)), BitBtn2(new QPushButton(tx::cerrar(), this)),
      ImgTalvex(new QLabel(this)),
      scExcelExport1(new platform::office::TscExcelExport(this, QStringLiteral("scExcelExport1"))),
      ZAccessExport1(new platform::office::TZAccessExport(this, QStringLiteral("ZAccessExport1")))
{
    setObjectName(QStringLiteral("FrmExcelex"));
    // CustomizeWindowHint with just the title hint leaves out the system menu and the close box,
    // so the user leaves through the two buttons or Escape.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setFixedSize(432, 348);

    for (TZsListCodigo* lista : {LstCdgDatos, LstCdgSeleccion})
        lista->setSelectionMode(QAbstractItemView::ExtendedSelection);

    QVBoxLayout* flechas = listas_campos::columnaFlechas({
        {SpdBttnAsociaUno, "SpdBttnAsociaUno"},
        {SpdBttnAsociaTodo, "SpdBttnAsociaTodo"},
        {SpdBttnDisponerUno, "SpdBttnDisponerUno"},
        {SpdBttnDisponerTodo, "SpdBttnDisponerTodo"},
    });

    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Keeps Enter on BitBtn1 when the focus is on this button.
    BitBtn2->setAutoDefault(false);

    QHBoxLayout* cabecera =
        listas_campos::cabecera(this, ImgTalvex, tx::acercaDe(), tx::encabezado(), tx::subtitulo());
    QGridLayout* listas = listas_campos::listas(
        this, {tx::disponibles(), "LblDatosDisponibles"}, LstCdgDatos, flechas,
        {tx::seleccionados(), "LblDatosSeleccionados"}, LstCdgSeleccion);

    auto* pie = new QHBoxLayout;
    pie->addStretch(1);
    pie->addWidget(BitBtn1);
    pie->addWidget(BitBtn2);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(cabecera);
    raiz->addLayout(listas, 1);
    raiz->addLayout(pie);

    connect(SpdBttnAsociaUno, &QToolButton::clicked, this, &TFrmExcelex::SpdBttnAsociaUnoClick);
    connect(SpdBttnAsociaTodo, &QToolButton::clicked, this, &TFrmExcelex::SpdBttnAsociaTodoClick);
    connect(SpdBttnDisponerUno, &QToolButton::clicked, this, &TFrmExcelex::SpdBttnDisponerUnoClick);
    connect(SpdBttnDisponerTodo, &QToolButton::clicked, this,
            &TFrmExcelex::SpdBttnDisponerTodoClick);
    connect(LstCdgDatos, &QListWidget::itemDoubleClicked, this, &TFrmExcelex::LstCdgDatosDblClick);
    connect(LstCdgSeleccion, &QListWidget::itemDoubleClicked, this,
            &TFrmExcelex::LstCdgSeleccionDblClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmExcelex::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Subtracting the centre of the form's own rectangle turns a centre point into a top-left corner.
// For the 432 x 348 form that centre is (215, 173), so a screen centre of (960, 520) puts the
// corner at (745, 347).
void TFrmExcelex::showEvent(QShowEvent* event)
{
    // In the middle of the screen, wherever the form that opened it stands.
    if (const QScreen* pantalla = screen())
        move(pantalla->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

// ---------------------------------------------------------------------------------------------
// The lists

void TFrmExcelex::cargar(SClientDataSet& dataset, ReglaExportacion regla)
{
    // Depends on FUsuario as it stands at this moment. The chosen list is emptied as well, so no
    // field of a previously loaded dataset can reach the export.
    mostrar(*LstCdgDatos, camposOfrecidos(dataset, FUsuario, regla));
    LstCdgSeleccion->clear();
}

void TFrmExcelex::CargarCamposExcel(SClientDataSet& dataset)
{
    cargar(dataset, ReglaExportacion::Excel);
}

void TFrmExcelex::CargarCamposAccess(SClientDataSet& dataset)
{
    cargar(dataset, ReglaExportacion::Access);
}

void TFrmExcelex::SeleccionarCampo(int fila)
{
    // mover passes its callback both lists and a list of flags. This move goes by row number, so
    // the flags are ignored and the user's selection plays no part.
    mover(*LstCdgDatos, *LstCdgSeleccion,
          [fila](ListaCampos& de, ListaCampos& a, const QList<bool>&) { moverCampo(de, a, fila); });
}

void TFrmExcelex::DisponerCampo(int fila)
{
    mover(*LstCdgSeleccion, *LstCdgDatos,
          [fila](ListaCampos& de, ListaCampos& a, const QList<bool>&) { moverCampo(de, a, fila); });
}

void TFrmExcelex::SpdBttnAsociaUnoClick()
{
    // moverSeleccionados already has the signature mover expects and is the callback that makes
    // use of the selection flags, so it needs no lambda.
    mover(*LstCdgDatos, *LstCdgSeleccion, moverSeleccionados);
}

void TFrmExcelex::SpdBttnAsociaTodoClick()
{
    // The lambda just drops the flags, since moverTodos works on the two lists alone.
    mover(*LstCdgDatos, *LstCdgSeleccion,
          [](ListaCampos& de, ListaCampos& a, const QList<bool>&) { moverTodos(de, a); });
}

void TFrmExcelex::SpdBttnDisponerUnoClick()
{
    mover(*LstCdgSeleccion, *LstCdgDatos, moverSeleccionados);
}

void TFrmExcelex::SpdBttnDisponerTodoClick()
{
    mover(*LstCdgSeleccion, *LstCdgDatos,
          [](ListaCampos& de, ListaCampos& a, const QList<bool>&) { moverTodos(de, a); });
}

void TFrmExcelex::BitBtn1Click()
{
    // Returning without accept() keeps the form open. An accepted form therefore has at least one
    // chosen field, which both exports count on.
    if (LstCdgSeleccion->count() == 0) {
        platform::forms::prompts().warning(windowTitle(), tx::sinCampos());
        return;
    }
    accept();
}

// ---------------------------------------------------------------------------------------------
// The exports

void TFrmExcelex::PStGn_CamposExp(SClientDataSet* FDataset, const QString& pStTipoUsuario)
{
    // Set before anything else because the prompts below and in BitBtn1Click use windowTitle() as
    // their own title.
    setWindowTitle(tx::tituloExcel());
    FUsuario = pStTipoUsuario;
    // With a null dataset the lists keep what they held before; the form is shown all the same.
    if (FDataset)
        CargarCamposExcel(*FDataset);
    if (platform::forms::runModal(*this) != QDialog::Accepted)
        return;

    const QString carpeta = carpetaLibros();
    // One moment is taken and used for both the clean-up and the new name, so the two cannot
    // disagree if the clock moves on between them. The clean-up runs first, before the new file
    // exists.
    const QDateTime ahora = QDateTime::currentDateTime();
    limpiarLibrosViejos(carpeta, ahora);
    const QString archivo = reservarLibro(carpeta, m_programa, ahora);
    // The reserved file is empty until the export fills it: a failed export leaves none behind.
    auto reservado = qScopeGuard([&archivo] { QFile::remove(archivo); });
    // The codes are read in the order of the chosen list. Fields, dataset and file name must all
    // be set before Exportar() runs.
    scExcelExport1->setFields(LstCdgSeleccion->codes());
    scExcelExport1->setDataset(FDataset);
    scExcelExport1->setFileName(archivo);
    scExcelExport1->Exportar();
    // Reached only if Exportar() did not throw. From here on the workbook is kept, even if a later
    // step such as opening it fails.
    reservado.dismiss();
    // Leaves read and write permission to the owner alone.
    QFile::setPermissions(archivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Assigned after the export has succeeded, so after a failure libro() still names the previous
    // workbook.
    m_libro = archivo;

    // Warnings do not undo the export: they are shown together, one to a line, before the workbook
    // is opened.
    if (!scExcelExport1->warnings().isEmpty())
        platform::forms::prompts().warning(windowTitle(),
                                           scExcelExport1->warnings().join(QLatin1Char('\n')));
    // If the desktop cannot open the workbook, the user is told its path in native form and can
    // still find the file.
    if (platform::forms::openDocument(archivo) != platform::forms::Apertura::Abierto)
        platform::forms::prompts().information(
            windowTitle(), tx::libroSinAbrir(QDir::toNativeSeparators(archivo)));
}

void TFrmExcelex::AccessExport(SClientDataSet* FDataset, const QString& pStTipoUsuario)
{
    setWindowTitle(tx::tituloAccess());
    FUsuario = pStTipoUsuario;
    if (FDataset)
        CargarCamposAccess(*FDataset);
    if (platform::forms::runModal(*this) != QDialog::Accepted)
        return;

    QString archivo = platform::forms::choosers().saveFile(
        tx::tituloAccess(), platform::suitepaths::documentsFolder(), tx::filtroSqlite());
    // An empty name means the save dialog was cancelled. For the ending, suffix() is whatever
    // follows the last dot: "ventas" gets the default one, while "ventas.v2" counts as having its
    // own and is left alone.
    if (archivo.isEmpty())
        return;
    // The kind's ending goes on a name given without one, as a save dialog's default.
    if (QFileInfo(archivo).suffix().isEmpty())
        archivo += tx::extensionSqlite();
    ZAccessExport1->setFields(LstCdgSeleccion->codes());
    ZAccessExport1->setDataset(FDataset);
    ZAccessExport1->setFileName(archivo);
    // The form does not compare the chosen path with the connection's file; it passes that file
    // on, and must do so before Exportar().
    ZAccessExport1->setConnectionFile(m_archivoConexion);
    ZAccessExport1->Exportar();
}

} // namespace master
