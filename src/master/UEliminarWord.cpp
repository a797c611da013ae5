/*
 * Lets the user pick entries in a list and confirm their deletion, but deletes nothing itself. The
 * constructor builds the controls and points CdsCWord at the given connection without opening it
 * or filling the list. The answer to the question travels in gBoEliminoPlantilla, apart from the
 * dialog result, so the two click handlers set it before they close the dialog. The owner then
 * reads the flag and the numbers from seleccionados().
 */
#include "UEliminarWord.h"

#include "MaestroMenuWordTextos.h"
#include "UEncabezadoWord.h"
#include "appcontext.h"
#include "clientdataset.h"
#include "prompts.h"
#include "zscmbcodigo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace master {

TFrmEliminarWord::TFrmEliminarWord(QWidget* owner, platform::dataset::SDCOMConnection* servidor)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmEliminarWord"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(384, 248);

    PnlEncabezado = encabezadoWord(this, textos::WordEncabezadoEliminar(), LblTitulo, LblSubtitulo);
    Label1 = new QLabel(textos::WordSeleccioneEliminar(), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ZLC = new platform::forms::TZsListCodigo(this, QStringLiteral("ZLC"));
    ZLC->setSelectionMode(QAbstractItemView::ExtendedSelection);
    BtnAceptar = new QPushButton(textos::WordAceptar(), this);
    BtnAceptar->setObjectName(QStringLiteral("BtnAceptar"));
    BtnAceptar->setDefault(true);
    BtnCancelar = new QPushButton(textos::WordCancelar(), this);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    // With auto-default off, Enter presses BtnAceptar even while the focus is on this button.
    BtnCancelar->setAutoDefault(false);

    CdsCWord = new platform::dataset::SClientDataSet(this, QStringLiteral("CdsCWord"));
    CdsCWord->setRemoteServer(servidor);
    CdsCWord->setProviderName(QStringLiteral("DtsPCWord"));

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(BtnAceptar);
    botones->addWidget(BtnCancelar);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(PnlEncabezado);
    capa->addWidget(Label1);
    capa->addWidget(ZLC, 1);
    capa->addLayout(botones);

    connect(BtnAceptar, &QPushButton::clicked, this, &TFrmEliminarWord::BtnAceptarClick);
    // The signal carries the clicked item; the handler takes no argument, so Qt drops it and both
    // routes run the same code.
    connect(ZLC, &QListWidget::itemDoubleClicked, this, &TFrmEliminarWord::BtnAceptarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmEliminarWord::BtnCancelarClick);
}

TFrmEliminarWord::~TFrmEliminarWord() = default;

// Walks the rows from top to bottom, so the order in which they were clicked is lost: with codes
// 4, 9 and 12, picking 12 and then 4 returns 4, 12. A code that is not a number becomes 0.
QList<int> TFrmEliminarWord::seleccionados() const
{
    QList<int> numeros;
    for (int fila = 0; fila < ZLC->count(); ++fila)
        if (ZLC->item(fila)->isSelected())
            numeros.append(ZLC->codeAt(fila).toInt());
    return numeros;
}

void TFrmEliminarWord::BtnAceptarClick()
{
    // The answer is stored before accept() ends the dialog, because the caller reads it
    // afterwards. The selection is not looked at here, so a yes can come with an empty
    // seleccionados().
    gBoEliminoPlantilla = platform::forms::prompts().question(
        platform::forms::ApplicationContext::title(), textos::WordPreguntaEliminar());
    accept();
}

void TFrmEliminarWord::BtnCancelarClick()
{
    // Clears a yes left from an earlier showing of the same dialog object.
    gBoEliminoPlantilla = false;
    reject();
}

} // namespace master
