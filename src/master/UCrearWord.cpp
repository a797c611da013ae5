/*
 * Runs the dialog that creates a Word merge: the user moves fields to the selected list, generates
 * the data file from the master's records, opens the template and stores the definition through
 * CdsCWord. The template and save buttons stay disabled until BtnGenerarClick has run through, and
 * guardar then needs both files on disk. gQrPrinc, gStNombProg, gStForma and gStCodiUsua are only
 * read here, so they must be set before the steps that use them. File writing, naming and checks
 * are left to the free functions of the master namespace.
 */
#include "UCrearWord.h"

#include "DocxVacio.h"
#include "MaestroInfoProceso.h"
#include "MaestroMenuWord.h"
#include "MaestroWordTextos.h"
#include "UAbrirWord.h"
#include "UCrearWordTextos.h"
#include "UINFOP50.h"
#include "appcontext.h"
#include "choosers.h"
#include "clientdataset.h"
#include "exceptions.h"
#include "iappserver.h"
#include "modal.h"
#include "prompts.h"
#include "zscmbcodigo.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace master {

using platform::dataset::SClientDataSet;
namespace tc = textos_crear;

namespace {

constexpr int anchoVentana = 441;
constexpr int altoVentana = 423;

// The object name repeats the member's name, so the control can also be found through Qt's
// findChild.
QLabel* etiqueta(QWidget* parent, const char* nombre, const QString& texto)
{
    auto* l = new QLabel(texto, parent);
    l->setObjectName(QLatin1String(nombre));
    return l;
}

QToolButton* botonHerramienta(QWidget* parent, const char* nombre, const QString& texto,
                              const QString& hint = {})
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(nombre));
    b->setText(texto);
    b->setToolTip(hint);
    return b;
}

QPushButton* boton(QWidget* parent, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QLatin1String(nombre));
    return b;
}

} // namespace

// Decides whether a field taken out of the selection is offered again. Two fixed codes and every
// code beginning with "&" are not: "&X" gives false, "COD_CARG" gives true. Capitals matter in the
// comparison.
bool VuelveADisponibles(const QString& codigo)
{
    return codigo != QLatin1String("DtfNmbEmpleado") && codigo != QLatin1String("DtfApeEmpleado") &&
           !codigo.startsWith(QLatin1Char('&'));
}

TFrmCrearWord::TFrmCrearWord(QWidget* AOwner, platform::dataset::SDCOMConnection* pServidor)
    : QDialog(AOwner)
{
    setObjectName(QStringLiteral("FrmCrearWord"));
    // Must run before conectar, which attaches handlers to the controls created here.
    construir();
    const auto cds = [this, pServidor](const char* nombre, const char* proveedor) {
        auto* ds = new SClientDataSet(this, QString::fromLatin1(nombre));
        ds->setRemoteServer(pServidor);
        ds->setProviderName(QString::fromLatin1(proveedor));
        return ds;
    };
    // Neither dataset is opened in the constructor, which is why FormShow asks whether CdsCWord is
    // active and guardar calls AbrirCombinaciones before it appends.
    CdsCWord = cds("CdsCWord", "DtsPCWord");
    CdsTemporal = cds("CdsTemporal", "DtsPTemporal");
    conectar();
}

TFrmCrearWord::~TFrmCrearWord() = default;

void TFrmCrearWord::construir()
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(anchoVentana, altoVentana);

    LblTitulo1 = etiqueta(this, "LblTitulo1", tc::encabezado1());
    LblTitulo2 = etiqueta(this, "LblTitulo2", tc::encabezado2());
    QFont grande = LblTitulo1->font();
    grande.setBold(true);
    // Relative to the font in use: 10 points become 13.
    grande.setPointSizeF(grande.pointSizeF() * 1.3);
    for (QLabel* l : {LblTitulo1, LblTitulo2}) {
        l->setFont(grande);
        l->setAlignment(Qt::AlignCenter);
    }
    LblNombre = etiqueta(this, "LblNombre", tc::etiquetaNombre());
    EdtNomRepo = new QLineEdit(this);
    EdtNomRepo->setObjectName(QStringLiteral("EdtNomRepo"));
    LblDisponibles = etiqueta(this, "LblDisponibles", tc::camposDisponibles());
    LblSeleccionados = etiqueta(this, "LblSeleccionados", tc::camposSeleccionados());
    ZLCDisp = new platform::forms::TZsListCodigo(this, QStringLiteral("ZLCDisp"));
    ZLCSele = new platform::forms::TZsListCodigo(this, QStringLiteral("ZLCSele"));
    // Lets the user mark several entries at once, which the handlers for moving some fields then
    // walk through.
    for (auto* lista : {ZLCDisp, ZLCSele})
        lista->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SBSeleccionarAlgunos = botonHerramienta(this, "SBSeleccionarAlgunos", QStringLiteral(">"),
                                            tc::seleccionarAlgunos());
    SBSeleccionarTodos =
        botonHerramienta(this, "SBSeleccionarTodos", QStringLiteral(">>"), tc::seleccionarTodos());
    SBDisponerAlgunos =
        botonHerramienta(this, "SBDisponerAlgunos", QStringLiteral("<"), tc::disponerAlgunos());
    SBDisponerTodos =
        botonHerramienta(this, "SBDisponerTodos", QStringLiteral("<<"), tc::disponerTodos());
    LblArchivoDatos = etiqueta(this, "LblArchivoDatos", tc::archivoDatos());
    // The label is also where the chosen folder is kept: rutaDatos reads its text back and joins
    // the file name to it. LblDirePlantilla does the same for the template.
    LblDireDatos = etiqueta(this, "LblDireDatos", QString());
    EdtFileDatos = new QLineEdit(this);
    EdtFileDatos->setObjectName(QStringLiteral("EdtFileDatos"));
    SBFileData = botonHerramienta(this, "SBFileData", QStringLiteral("..."));
    LblArchivoPlantilla = etiqueta(this, "LblArchivoPlantilla", tc::archivoPlantilla());
    LblDirePlantilla = etiqueta(this, "LblDirePlantilla", QString());
    EdtFilePlantilla = new QLineEdit(this);
    EdtFilePlantilla->setObjectName(QStringLiteral("EdtFilePlantilla"));
    SBFilePlantilla = botonHerramienta(this, "SBFilePlantilla", QStringLiteral("..."));
    for (QLabel* l : {LblDireDatos, LblDirePlantilla})
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    BtnGenerar = boton(this, "BtnGenerar", tc::botonGenerar());
    BtnPlantilla = boton(this, "BtnPlantilla", tc::botonPlantilla());
    BtnPlantilla->setDefault(true);
    // Enabled by BtnGenerarClick and disabled again once a definition has been stored; BtnGuardar
    // follows the same rule.
    BtnPlantilla->setEnabled(false);
    BtnGuardar = boton(this, "BtnGuardar", tc::botonGuardar());
    BtnGuardar->setToolTip(tc::hintGuardar());
    BtnGuardar->setEnabled(false);
    BtnSalir = boton(this, "BtnSalir", tc::botonSalir());
    // In a dialog, push buttons take over the Enter key when they get the focus. Switching that
    // off leaves BtnPlantilla as the default button.
    for (QPushButton* b : {BtnGenerar, BtnGuardar, BtnSalir})
        b->setAutoDefault(false);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(LblTitulo1);
    raiz->addWidget(LblTitulo2);
    {
        auto* h = new QHBoxLayout;
        h->addWidget(LblNombre);
        h->addWidget(EdtNomRepo, 1);
        raiz->addLayout(h);
    }
    {
        auto* g = new QGridLayout;
        g->addWidget(LblDisponibles, 0, 0);
        g->addWidget(LblSeleccionados, 0, 2);
        g->addWidget(ZLCDisp, 1, 0);
        auto* flechas = new QVBoxLayout;
        flechas->addStretch(1);
        for (QToolButton* b :
             {SBSeleccionarAlgunos, SBSeleccionarTodos, SBDisponerAlgunos, SBDisponerTodos})
            flechas->addWidget(b);
        flechas->addStretch(1);
        g->addLayout(flechas, 1, 1);
        g->addWidget(ZLCSele, 1, 2);
        // The two lists share the spare width equally, while the column of arrows between them
        // keeps its natural width.
        g->setColumnStretch(0, 1);
        g->setColumnStretch(2, 1);
        raiz->addLayout(g, 1);
    }
    // Lays out one file block: the title on its own row, then folder, name and button, with the
    // spare width going to the name. Inside the lambda the parameter boton hides the helper
    // function of that name.
    const auto archivo = [raiz](QLabel* titulo, QLabel* carpeta, QLineEdit* edit,
                                QToolButton* boton) {
        raiz->addWidget(titulo);
        auto* h = new QHBoxLayout;
        h->addWidget(carpeta);
        h->addWidget(edit, 1);
        h->addWidget(boton);
        raiz->addLayout(h);
    };
    archivo(LblArchivoDatos, LblDireDatos, EdtFileDatos, SBFileData);
    archivo(LblArchivoPlantilla, LblDirePlantilla, EdtFilePlantilla, SBFilePlantilla);
    {
        auto* h = new QHBoxLayout;
        h->addStretch(1);
        for (QPushButton* b : {BtnGenerar, BtnPlantilla, BtnGuardar, BtnSalir})
            h->addWidget(b);
        raiz->addLayout(h);
    }
}

void TFrmCrearWord::conectar()
{
    // The handlers raise exceptions for the user's messages, and Qt does not support one leaving a
    // slot, so each handler runs through guarded. The member pointer is captured by value because
    // the connection outlives this call.
    const auto alClic = [this](QAbstractButton* b, void (TFrmCrearWord::*handler)()) {
        connect(b, &QAbstractButton::clicked, this,
                [this, handler] { platform::forms::guarded(this, [&] { (this->*handler)(); }); });
    };
    alClic(SBSeleccionarAlgunos, &TFrmCrearWord::SeleccionarAlgunosClick);
    alClic(SBSeleccionarTodos, &TFrmCrearWord::SeleccionarTodosClick);
    alClic(SBDisponerAlgunos, &TFrmCrearWord::DisponerAlgunosClick);
    alClic(SBDisponerTodos, &TFrmCrearWord::DisponerTodosClick);
    alClic(SBFileData, &TFrmCrearWord::SBFileDataClick);
    alClic(SBFilePlantilla, &TFrmCrearWord::SBFilePlantillaClick);
    alClic(BtnGenerar, &TFrmCrearWord::BtnGenerarClick);
    alClic(BtnPlantilla, &TFrmCrearWord::BtnPlantillaClick);
    alClic(BtnGuardar, &TFrmCrearWord::BtnGuardarClick);
    connect(BtnSalir, &QPushButton::clicked, this, &QDialog::reject);
    // Runs the same handler as the ">" button, so it moves whatever is selected and not
    // specifically the entry that was hit.
    connect(ZLCDisp, &QListWidget::itemDoubleClicked, this,
            [this] { platform::forms::guarded(this, [this] { SeleccionarAlgunosClick(); }); });
    connect(ZLCSele, &QListWidget::itemDoubleClicked, this,
            [this] { platform::forms::guarded(this, [this] { DisponerAlgunosClick(); }); });
}

void TFrmCrearWord::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once; only the first time fills in the proposals, so later
    // ones do not overwrite what the user typed.
    if (m_mostrado)
        return;
    // Set before the call, so a FormShow that fails is not tried again at the next show.
    m_mostrado = true;
    platform::forms::guarded(this, [this] { FormShow(); });
}

// ---------------------------------------------------------------------------------------------
// Fields

void TFrmCrearWord::AbrirCombinaciones()
{
    AbrirCombinacionesWord(*CdsCWord, gStNombProg);
}

void TFrmCrearWord::CargarCampos()
{
    // Both lists are emptied, so an earlier selection is lost. Without a master they stay empty.
    ZLCDisp->clear();
    ZLCSele->clear();
    if (!gQrPrinc)
        return;
    for (const CampoWord& c : CamposDisponiblesWord(*gQrPrinc, gBoUsuaAudi))
        ZLCDisp->addItemCodigo(c.titulo, c.codigo);
}

void TFrmCrearWord::SeleccionarCampo(int pSmItem)
{
    ZLCSele->addItemCodigo(ZLCDisp->item(pSmItem)->text(), ZLCDisp->codeAt(pSmItem));
    // takeItem passes ownership to the caller, hence the delete. Text and code have to be read
    // before this, since the index then belongs to the next entry.
    delete ZLCDisp->takeItem(pSmItem);
}

void TFrmCrearWord::DisponerCampo(int pSmItem)
{
    // Held in a copy of its own, because it is needed for the test and again for the new entry.
    const QString codigo = ZLCSele->codeAt(pSmItem);
    if (VuelveADisponibles(codigo))
        ZLCDisp->addItemCodigo(ZLCSele->item(pSmItem)->text(), codigo);
    // Runs in either case, so a field that VuelveADisponibles turns down disappears from both
    // lists until CargarCampos fills them again.
    delete ZLCSele->takeItem(pSmItem);
}

void TFrmCrearWord::SeleccionarAlgunosClick()
{
    // After a move the next entry takes the same index.
    for (int i = 0; i < ZLCDisp->count();) {
        // With A, B and C listed and the first two selected, the index stays at 0 while A and B
        // are moved, then steps past C and the loop ends.
        if (ZLCDisp->item(i)->isSelected())
            SeleccionarCampo(i);
        else
            ++i;
    }
}

void TFrmCrearWord::SeleccionarTodosClick()
{
    // Taking the first entry each time moves the fields in their listed order, and the loop ends
    // because each call removes one.
    while (ZLCDisp->count() > 0)
        SeleccionarCampo(0);
}

void TFrmCrearWord::DisponerAlgunosClick()
{
    for (int i = 0; i < ZLCSele->count();) {
        if (ZLCSele->item(i)->isSelected())
            DisponerCampo(i);
        else
            ++i;
    }
}

void TFrmCrearWord::DisponerTodosClick()
{
    // Ends even when some fields are not offered again, since DisponerCampo removes the entry
    // regardless.
    while (ZLCSele->count() > 0)
        DisponerCampo(0);
}

QString TFrmCrearWord::ListaCamposGenerados() const
{
    // The namespace has to be written out, because inside the class the plain name finds this
    // member. MaximoForma and AbrirAplicacionWord do the same.
    return master::ListaCamposGenerados(ZLCSele->codes());
}

void TFrmCrearWord::GenerarListas(QStringList& pStlCodigos, QStringList& pStlTitulos,
                                  const QString& pStListaCampos)
{
    if (!gQrPrinc)
        throw platform::Exception(textos::WordSinSqlInterno());
    const ColumnasWord columnas = GenerarListasWord(*gQrPrinc, pStListaCampos);
    // The columns are added to what the lists already hold, so a caller who wants only these must
    // pass empty lists.
    pStlCodigos.append(columnas.codigos);
    pStlTitulos.append(columnas.titulos);
}

// ---------------------------------------------------------------------------------------------
// Window shown and folders

void TFrmCrearWord::FormShow()
{
    // Gives an empty text when the folder cannot be made, and both folder labels are then blank.
    gStDirectorio = CarpetaCombinacionesWord();
    LblDireDatos->setText(gStDirectorio);
    LblDirePlantilla->setText(gStDirectorio);
    // The filter is removed so that the walk below sees every row in the dataset; the number of a
    // hidden one could otherwise be proposed again.
    CdsCWord->setFilter(QString());
    CdsCWord->setFiltered(false);
    QList<int> usados;
    // With the dataset closed no number counts as used, and the proposal is 1.
    if (CdsCWord->active()) {
        CdsCWord->first();
        while (!CdsCWord->eof()) {
            usados.append(int(CdsCWord->fieldByName(QStringLiteral("RMT_CWOR")).asInteger()));
            CdsCWord->next();
        }
        CdsCWord->first();
    }
    // Stored numbers 1 and 2 with gStForma "X" propose number 3, with CW_Data03_X.txt and
    // CW_Plan03_X.docx. This number serves only the names: the one that is stored comes from
    // MaximoForma in guardar.
    const NombresCombinacion nombres =
        NombresNuevaCombinacion(NumeroNuevaCombinacion(usados), gStForma);
    EdtNomRepo->setText(nombres.nombre);
    EdtFileDatos->setText(nombres.archivoDatos);
    EdtFilePlantilla->setText(nombres.archivoPlantilla);
}

void ElegirCarpetaWord(QLabel* carpeta, const QString& titulo)
{
    QString elegida = platform::forms::choosers().folder(titulo, carpeta->text());
    // An empty answer leaves the folder as it was.
    if (elegida.isEmpty())
        return;
    // Without the separator, "/tmp/a" and "d.txt" would join to "/tmp/ad.txt".
    if (!elegida.endsWith(QLatin1Char('/')))
        elegida += QLatin1Char('/');
    carpeta->setText(elegida);
}

void TFrmCrearWord::SBFileDataClick()
{
    ElegirCarpetaWord(LblDireDatos, QString());
}

void TFrmCrearWord::SBFilePlantillaClick()
{
    ElegirCarpetaWord(LblDirePlantilla, QString());
}

QString TFrmCrearWord::rutaDatos() const
{
    return LblDireDatos->text() + EdtFileDatos->text();
}

QString TFrmCrearWord::rutaPlantilla() const
{
    return LblDirePlantilla->text() + EdtFilePlantilla->text();
}

// ---------------------------------------------------------------------------------------------
// The data file and the template

bool GenerarArchivoPlanoConProceso(QWidget* dueno, SClientDataSet* maestro, const QString& ruta,
                                   const QStringList& codigos, const QStringList& titulos)
{
    // Declared before avance, which keeps a reference to its process; destruction in reverse order
    // keeps that reference valid for as long as avance exists.
    TFrmInfoP50 info(dueno);
    AvanceInfoWord avance(info.proceso());
    const PreguntaWord sobreescribir = [](const QString& texto) {
        return platform::forms::prompts().question(platform::forms::ApplicationContext::title(),
                                                   texto);
    };
    return GenerarArchivoPlanoWord(maestro, ruta, codigos, titulos, sobreescribir, avance);
}

bool TFrmCrearWord::GenerarArchivoPlano(const QString& pStArchivo, const QStringList& pStlCodigos,
                                        const QStringList& pStlTitulos)
{
    // The walk lets events run at every record: this window takes no input meanwhile (the
    // process window's guard disables it with the master form), so "&Generar" cannot start a
    // second walk over the same dataset.
    platform::forms::watchModal(this);
    // Ends the watch on every way out, so an error in the walk does not leave the window
    // registered.
    const auto vigilancia = qScopeGuard([this] { platform::forms::unwatchModal(this); });
    return GenerarArchivoPlanoConProceso(this, gQrPrinc, pStArchivo, pStlCodigos, pStlTitulos);
}

void TFrmCrearWord::BtnGenerarClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // Comes before any file is touched; when it raises, the flag and the two buttons keep their
    // state.
    VerificarGeneracionWord(ZLCSele->count(), gQrPrinc, EdtFileDatos->text());
    // Taken from the same entries and in the same order as codes(), so each title stands above its
    // own column.
    QStringList titulos;
    for (int i = 0; i < ZLCSele->count(); ++i)
        titulos.append(ZLCSele->item(i)->text());
    // The result is not looked at: when the user keeps the existing file, the buttons below are
    // enabled as well, and that file is the one the definition will name.
    GenerarArchivoPlano(rutaDatos(), ZLCSele->codes(), titulos);
    gBoGeneroReporte = true;
    BtnPlantilla->setEnabled(true);
    BtnGuardar->setEnabled(true);
}

void TFrmCrearWord::AbrirAplicacionWord(const QString& pStArchivoPlantilla)
{
    // The writer passed along is used only when no file exists at the path, so a template that is
    // already there is not overwritten.
    master::AbrirAplicacionWord(pStArchivoPlantilla, escribirPlantillaVacia);
}

void TFrmCrearWord::BtnPlantillaClick()
{
    // Only the file name is tested, because the joined path would not be blank once a folder is
    // set. Nothing is opened and no message appears.
    if (EdtFilePlantilla->text().trimmed().isEmpty())
        return;
    AbrirAplicacionWord(rutaPlantilla().trimmed());
}

// ---------------------------------------------------------------------------------------------
// Storing the definition

int TFrmCrearWord::MaximoForma(const QString& pStForma)
{
    return master::MaximoForma(*CdsTemporal, pStForma);
}

void TFrmCrearWord::GuardarReporte()
{
    try {
        ConPrefijoWord(tc::errorGuardar(), [this] { guardar(); });
    } catch (...) {
        // Marks the failure before the exception goes on unchanged to the caller. Answering no to
        // the question is not a failure: guardar returns normally and the flag keeps its value.
        gBoCreoReporte = false;
        throw;
    }
}

void TFrmCrearWord::guardar()
{
    if (!platform::forms::prompts().question(platform::forms::ApplicationContext::title(),
                                             textos::WordPreguntaGuardar()))
        return;
    // Trimmed before the tests below, so the path that is checked on disk is exactly the one that
    // is stored.
    const QString datos = rutaDatos().trimmed();
    const QString plantilla = rutaPlantilla().trimmed();
    if (!QFileInfo::exists(datos))
        throw platform::Exception(textos::WordDatosNoExiste());
    if (!QFileInfo::exists(plantilla))
        throw platform::Exception(textos::WordPlantillaNoExiste());
    // The values follow the order of the struct's members, template before data file. Both are
    // plain texts, so the compiler would not notice a swap.
    const DefinicionWord definicion{EdtNomRepo->text().trimmed(), plantilla, datos,
                                    ListaCamposGenerados()};
    // Checked before anything is assigned: the dataset would cut a value to its column.
    VerificarDefinicionWord(definicion);

    AbrirCombinaciones();
    // The date and the number are fetched before append, so an error in either leaves no started
    // row behind.
    const platform::TDateTime ahora = CdsCWord->remoteServer()->AppServer().BuscarFechaServidor();
    const int numero = MaximoForma(gStNombProg);
    CdsCWord->append();
    try {
        const auto campo = [this](const char* nombre) -> platform::dataset::TField& {
            return CdsCWord->fieldByName(QLatin1String(nombre));
        };
        campo("ACT_ESTA").setAsString(QStringLiteral("A"));
        campo("ACT_USUA").setAsString(gStCodiUsua);
        campo("ACT_HORA").setAsDateTime(ahora);
        campo("FOR_CWOR").setAsString(gStNombProg);
        campo("RMT_CWOR").setAsInteger(numero);
        campo("NOM_CWOR").setAsString(definicion.nombre);
        campo("RUT_PLAN").setAsString(definicion.rutaPlantilla);
        campo("RUT_DATA").setAsString(definicion.rutaDatos);
        campo("CAM_GENE").setAsString(definicion.campos);
        CdsCWord->post();
    } catch (...) {
        // A failure between append and post can leave the new row pending; cancel drops it so that
        // the next attempt starts from a dataset that is browsing. The state is asked first
        // because there may be nothing to cancel.
        if (CdsCWord->state() != SClientDataSet::State::Browse)
            CdsCWord->cancel();
        throw;
    }
    // Reached only after a successful post. Emptying the selection and disabling the buttons means
    // the next definition needs fields chosen and BtnGenerarClick run again.
    gBoCreoReporte = true;
    ZLCSele->clear();
    BtnPlantilla->setEnabled(false);
    BtnGuardar->setEnabled(false);
}

void TFrmCrearWord::BtnGuardarClick()
{
    GuardarReporte();
}

} // namespace master
