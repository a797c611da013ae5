/*
 * Deletes the report designs a user marks in a list, with no separate store step afterwards.
 * EliminarReporteDinamico opens QrDRepo for one program, runs the dialog and hands back whether
 * something was deleted. BitBtn1Click turns the grid's selection into record numbers and removes
 * them one by one, noting each success in gBoEliminoReporte. That flag outlives the closing of the
 * dialog, and the static method reads it before the form is destroyed.
 */
#include "UEliminarDRepo.h"

#include "UDRepoTextos.h"
#include "exceptions.h"
#include "modal.h"
#include "prompts.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>

namespace master {

namespace td = textos_drepo;
using platform::dataset::SClientDataSet;

TFrmEliminarDRepo::TFrmEliminarDRepo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmEliminarDRepo"));
    setWindowTitle(td::eliminarCaption());
    QrDRepo = new SClientDataSet(this, QStringLiteral("QrDRepo"));
    QrDRepo->setCommandText(td::sqlDRepo());
    DtsDRepo = new platform::forms::TDataSource(this, QStringLiteral("DtsDRepo"));
    DtsDRepo->setDataSet(QrDRepo);

    LblEncabezado1 = new QLabel(td::eliminarEncabezado1(), this);
    LblEncabezado1->setObjectName(QStringLiteral("LblEncabezado1"));
    LblEncabezado2 = new QLabel(td::reportesDinamicos(), this);
    LblEncabezado2->setObjectName(QStringLiteral("LblEncabezado2"));
    LblSeleccione = new QLabel(td::seleccioneEliminar(), this);
    LblSeleccione->setObjectName(QStringLiteral("LblSeleccione"));
    DBGrdDRepo = new platform::forms::TDBGrid(this, QStringLiteral("DBGrdDRepo"));
    DBGrdDRepo->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode each click toggles a row, so several designs can be marked without holding a
    // key.
    DBGrdDRepo->setSelectionMode(QAbstractItemView::MultiSelection);
    DBGrdDRepo->setColumns({QStringLiteral("NOM_DREP")});
    DBGrdDRepo->setDataSource(DtsDRepo);
    DBGrdDRepo->horizontalHeader()->setMinimumSectionSize(320);
    BitBtn1 = new QPushButton(td::aceptar(), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(td::cancelar(), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BitBtn1);
    botones->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblEncabezado1);
    layout->addWidget(LblEncabezado2);
    layout->addWidget(LblSeleccione);
    layout->addWidget(DBGrdDRepo);
    layout->addLayout(botones);

    // A failed deletion is caught here because exceptions must not travel through Qt's signal
    // delivery. The scope guard in BitBtn1Click runs while the exception unwinds, so the dialog
    // has already been accepted when the message appears.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        try {
            BitBtn1Click();
        } catch (const platform::Exception& e) {
            platform::forms::prompts().error(m_titulo, e.message());
        }
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmEliminarDRepo::EliminarReporteDinamico(platform::dataset::SDCOMConnection* pDCServidor,
                                                const QString& pStNombProg,
                                                const QString& pStTituloForma,
                                                bool& pBoEliminoReporte)
{
    // Cleared before anything can raise, so the caller does not read an old value if opening the
    // dataset fails. That failure is not caught here and goes on to the caller.
    pBoEliminoReporte = false;
    TFrmEliminarDRepo forma(platform::forms::dialogOwner());
    forma.m_programa = pStNombProg;
    forma.m_titulo = pStTituloForma;
    // The general provider stores no rows: deleting needs the designs' own.
    forma.QrDRepo->setRemoteServer(pDCServidor);
    forma.QrDRepo->setProviderName(QStringLiteral("DtsPDRepo"));
    forma.QrDRepo->paramByName(QStringLiteral("FORDREP")).setAsString(pStNombProg);
    forma.QrDRepo->open();
    const auto cerrar = qScopeGuard([&forma] { forma.QrDRepo->close(); });
    platform::forms::runModal(forma);
    pBoEliminoReporte = forma.gBoEliminoReporte;
}

void TFrmEliminarDRepo::BitBtn1Click()
{
    // Set up first so that it covers each way out: nothing marked, the question refused, the rows
    // deleted, or an exception from a deletion.
    const auto cerrar = qScopeGuard([this] { accept(); });
    // The row numbers are copied before the first deletion, because removing records changes the
    // model that the selection refers to.
    QList<int> filas;
    for (const QModelIndex& i : DBGrdDRepo->selectionModel()->selectedRows())
        filas << i.row();
    if (filas.isEmpty())
        return;
    if (!platform::forms::prompts().question(m_titulo, td::preguntaEliminar()))
        return;
    // From the last, so the rows still to delete keep their numbers.
    std::sort(filas.begin(), filas.end(), std::greater<>());
    for (int fila : filas) {
        // Grid rows count from 0 and records from 1, so row 0 is record 1.
        QrDRepo->setRecNo(fila + 1);
        QrDRepo->remove();
        // Set after each successful removal, so the caller still learns of the designs already
        // deleted when a later one fails.
        gBoEliminoReporte = true;
    }
}

} // namespace master
