#pragma once

#include "clientdataset.h"
#include "datasource.h"
#include "dbedit.h"
#include "dbgrid.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QString>

namespace master {

// The dialog that renames stored report designs of a program. Changes wait in the dataset until
// "&Aceptar" stores them all in one transaction; a failure keeps the dialog open with them.
class TFrmEditarDRepo : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmEditarDRepo(QWidget* parent = nullptr);
    ~TFrmEditarDRepo() override;

    // Shows the dialog modally over the program's designs. The designs' own provider is tried
    // first; where the server lacks it the general one is used and redesign is not offered. A
    // redesign runs the report over the master dataset and the company's heading.
    static void EditarReporteDinamico(platform::dataset::SDCOMConnection* pDCServidor,
                                      platform::dataset::SClientDataSet* pCds, int pSmCodiEmpr,
                                      const QString& pStNombProg, const QString& pStCodiUsua,
                                      const QString& pStTituloForma);

    QLabel* LblEncabezado1;
    QLabel* LblEncabezado2;
    QLabel* LblSeleccione;
    QLabel* LblNuevoNombre;
    platform::forms::TDBGrid* DBGrdDRepo;
    platform::forms::TDBEdit* DBEdtNomDrep;
    QPushButton* BitBtnAceptar;
    QPushButton* BitBtnDiseno;
    QPushButton* BitBtnCancelar;
    platform::dataset::SClientDataSet* QrDRepo;
    platform::dataset::SClientDataSet* CdsGnEmpre;
    platform::forms::TDataSource* DtsDRepo;

    // Leaving the name edit: posts a pending edit; false (and the user told) when refused.
    bool DBEdtNomDrepExit();
    void BitBtnAceptarClick();
    void BitBtnCancelarClick();
    // Opens the row's design in the report designer; an accepted one replaces the row's REP_PLAN
    // and is posted, to be stored with the other changes at "&Aceptar".
    void BitBtnDisenoClick();

private:
    // Opens the designs through a provider; raises when the server refuses it.
    void abrirCon(platform::dataset::SDCOMConnection* servidor, const QString& proveedor);
    bool hayPendientes() const;
    // After every move: redesign only for a row that has a design.
    void QrDRepoAfterScroll();
    void QrDRepoBeforePost(platform::dataset::SClientDataSet& ds);

    QString m_programa;
    QString m_titulo;
    QString m_usuario;
    int m_empresa = 0;
    platform::dataset::SClientDataSet* m_maestro = nullptr;
    // Watches the name edit's focus; gone before the widgets, so no late focus change reaches a
    // dialog half destroyed.
    QObject* m_salida = nullptr;
};

} // namespace master
