/*
 * Edits the name and the two file locations of a stored Word merge, with each path shown as a
 * folder label and a file name edit. Picking a list entry makes ZLCClick find its row in CdsCWord
 * by code and fill the fields. Typing or choosing a folder goes through EdicionChange, which
 * enables the update button unless gBoEnabled says that the program itself is filling the fields.
 * BtnActualizarClick gathers the fields, has them stored and copies the new name into the list.
 * The constructor only sets the server and provider of CdsCWord, and until that dataset is active
 * a pick fills in nothing but the name.
 */
#include "UEditarWord.h"

#include "MaestroMenuWord.h"
#include "MaestroMenuWordTextos.h"
#include "UCrearWord.h"
#include "UEncabezadoWord.h"
#include "appcontext.h"
#include "clientdataset.h"
#include "prompts.h"
#include "zscmbcodigo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace master {

namespace {

// A stored path as its folder (with its delimiter) and its file name.
std::pair<QString, QString> partirRuta(const QString& ruta)
{
    // Splits after the last forward slash: "C:/datos/ventas.txt" gives "C:/datos/" and
    // "ventas.txt". Without a slash the index is -1, so the folder takes zero characters and the
    // file name takes the whole text. An empty path gives two empty parts.
    const qsizetype barra = ruta.lastIndexOf(QLatin1Char('/'));
    return {ruta.left(barra + 1), ruta.mid(barra + 1)};
}

QToolButton* botonCarpeta(QWidget* padre, const char* nombre)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setText(QStringLiteral("..."));
    return b;
}

} // namespace

TFrmEditarWord::TFrmEditarWord(QWidget* owner, platform::dataset::SDCOMConnection* servidor)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmEditarWord"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(385, 393);

    PnlEncabezado = encabezadoWord(this, textos::WordEncabezadoEditar(), LblTitulo, LblSubtitulo);
    Label1 = new QLabel(textos::WordSeleccioneEditar(), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ZLC = new platform::forms::TZsListCodigo(this, QStringLiteral("ZLC"));
    ZLC->setSelectionMode(QAbstractItemView::SingleSelection);
    Label2 = new QLabel(textos::WordNuevoNombre(), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    EdtNomRepo = new QLineEdit(this);
    EdtNomRepo->setObjectName(QStringLiteral("EdtNomRepo"));
    Label3 = new QLabel(textos::WordArchivoDatos(), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    LblDireDatos = new QLabel(this);
    LblDireDatos->setObjectName(QStringLiteral("LblDireDatos"));
    EdtFileDatos = new QLineEdit(this);
    EdtFileDatos->setObjectName(QStringLiteral("EdtFileDatos"));
    SBFileData = botonCarpeta(this, "SBFileData");
    Label4 = new QLabel(textos::WordArchivoPlantilla(), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    LblDirePlantilla = new QLabel(this);
    LblDirePlantilla->setObjectName(QStringLiteral("LblDirePlantilla"));
    EdtFilePlantilla = new QLineEdit(this);
    EdtFilePlantilla->setObjectName(QStringLiteral("EdtFilePlantilla"));
    SBFilePlantilla = botonCarpeta(this, "SBFilePlantilla");
    BtnActualizar = new QPushButton(textos::WordActualizar(), this);
    BtnActualizar->setObjectName(QStringLiteral("BtnActualizar"));
    BtnActualizar->setDefault(true);
    BtnCancelar = new QPushButton(textos::WordCancelar(), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    BtnCancelar->setAutoDefault(false);

    CdsCWord = new platform::dataset::SClientDataSet(this, QStringLiteral("CdsCWord"));
    CdsCWord->setRemoteServer(servidor);
    CdsCWord->setProviderName(QStringLiteral("DtsPCWord"));

    auto* archivos = new QGridLayout;
    archivos->addWidget(Label2, 0, 0, 1, 2);
    archivos->addWidget(EdtNomRepo, 1, 0, 1, 2);
    archivos->addWidget(Label3, 2, 0, 1, 2);
    archivos->addWidget(LblDireDatos, 3, 0, 1, 2);
    archivos->addWidget(EdtFileDatos, 4, 0);
    archivos->addWidget(SBFileData, 4, 1);
    archivos->addWidget(Label4, 5, 0, 1, 2);
    archivos->addWidget(LblDirePlantilla, 6, 0, 1, 2);
    archivos->addWidget(EdtFilePlantilla, 7, 0);
    archivos->addWidget(SBFilePlantilla, 7, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BtnActualizar);
    botones->addWidget(BtnCancelar);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(PnlEncabezado);
    capa->addWidget(Label1);
    capa->addWidget(ZLC, 1);
    capa->addLayout(archivos);
    capa->addLayout(botones);

    // Both signals are needed. Moving with the keyboard changes the row without a click, and
    // clicking the row that is already current changes no row but loads its stored values again,
    // replacing what was typed. A click on another row may run the handler twice, which does no
    // harm because it only fills the fields.
    connect(ZLC, &QListWidget::itemClicked, this, &TFrmEditarWord::ZLCClick);
    connect(ZLC, &QListWidget::currentRowChanged, this, &TFrmEditarWord::ZLCClick);
    // textChanged fires for setText as well as for typing, which is why ZLCClick has to lower
    // gBoEnabled while it fills the edits.
    for (QLineEdit* edit : {EdtNomRepo, EdtFileDatos, EdtFilePlantilla})
        connect(edit, &QLineEdit::textChanged, this, &TFrmEditarWord::EdicionChange);
    connect(SBFileData, &QToolButton::clicked, this, &TFrmEditarWord::SBFileDataClick);
    connect(SBFilePlantilla, &QToolButton::clicked, this, &TFrmEditarWord::SBFilePlantillaClick);
    // BtnActualizarClick lets a refusal raise, and guarded keeps that exception from escaping into
    // Qt's event loop.
    connect(BtnActualizar, &QPushButton::clicked, this,
            [this] { platform::forms::guarded(this, [this] { BtnActualizarClick(); }); });
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmEditarWord::~TFrmEditarWord() = default;

void TFrmEditarWord::ZLCClick()
{
    const int fila = ZLC->currentRow();
    // The list reports row -1 when it has no current entry, for instance after being cleared, and
    // item(-1) would give a null pointer.
    if (fila < 0)
        return;
    // Must come before the first setText, or merely picking an entry would count as an edit. It is
    // raised again at the end, once the last field is filled.
    gBoEnabled = false;
    EdtNomRepo->setText(ZLC->item(fila)->text());
    // The entry is found by its code, not by its position or name, so list and dataset need not
    // share an order and two merges may have the same name. Locating also moves the dataset to
    // that row, which the field reads below depend on.
    if (CdsCWord->active() &&
        CdsCWord->locate(QStringLiteral("RMT_CWOR"), {ZLC->codeAt(fila).toInt()})) {
        const auto [carpetaDatos, archivoDatos] =
            partirRuta(CdsCWord->fieldByName(QStringLiteral("RUT_DATA")).asString());
        LblDireDatos->setText(carpetaDatos);
        EdtFileDatos->setText(archivoDatos);
        const auto [carpetaPlantilla, archivoPlantilla] =
            partirRuta(CdsCWord->fieldByName(QStringLiteral("RUT_PLAN")).asString());
        LblDirePlantilla->setText(carpetaPlantilla);
        EdtFilePlantilla->setText(archivoPlantilla);
    }
    gBoEnabled = true;
}

void TFrmEditarWord::EdicionChange()
{
    if (gBoEnabled)
        BtnActualizar->setEnabled(true);
}

void TFrmEditarWord::SBFileDataClick()
{
    ElegirCarpetaWord(LblDireDatos, windowTitle());
    // The folder is a label, which has no textChanged signal, so the change has to be announced by
    // hand. The outcome of the folder choice is not looked at, so the button is enabled even if
    // the folder stayed the same.
    EdicionChange();
}

void TFrmEditarWord::SBFilePlantillaClick()
{
    ElegirCarpetaWord(LblDirePlantilla, windowTitle());
    EdicionChange();
}

// Stores the fields over the current entry. Answering no stores nothing and still disables the
// button, while the typed values stay in the fields until another edit enables it again. An
// exception skips that last step.
void TFrmEditarWord::BtnActualizarClick()
{
    const int fila = ZLC->currentRow();
    if (fila < 0)
        return;
    if (platform::forms::prompts().question(platform::forms::ApplicationContext::title(),
                                            textos::WordPreguntaEditar())) {
        // All five values are text, so a swapped pair would still compile: the order is name, data
        // folder, data file, template folder, template file.
        const EdicionWord edicion{EdtNomRepo->text(), LblDireDatos->text(), EdtFileDatos->text(),
                                  LblDirePlantilla->text(), EdtFilePlantilla->text()};
        // A refusal leaves the row as it was and the button enabled, so the user may correct the
        // values; the button's guard tells it.
        ActualizarCombinacionWord(*CdsCWord, ZLC->codeAt(fila).toInt(), edicion);
        // Reached only when the storing did not raise, so the list does not show a name that was
        // refused.
        ZLC->item(fila)->setText(edicion.nombre);
    }
    BtnActualizar->setEnabled(false);
}

} // namespace master
