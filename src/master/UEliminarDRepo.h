#pragma once

#include "clientdataset.h"
#include "datasource.h"
#include "dbgrid.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QString>

namespace master {

// The dialog that deletes stored report designs of a program: the user marks rows of the list
// and confirms; each marked design is deleted on the server at once.
class TFrmEliminarDRepo : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmEliminarDRepo(QWidget* parent = nullptr);

    // Shows the dialog modally over the program's designs; pBoEliminoReporte tells whether a
    // deletion was confirmed.
    static void EliminarReporteDinamico(platform::dataset::SDCOMConnection* pDCServidor,
                                        const QString& pStNombProg, const QString& pStTituloForma,
                                        bool& pBoEliminoReporte);

    QLabel* LblEncabezado1;
    QLabel* LblEncabezado2;
    QLabel* LblSeleccione;
    platform::forms::TDBGrid* DBGrdDRepo;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    platform::dataset::SClientDataSet* QrDRepo;
    platform::forms::TDataSource* DtsDRepo;

    // "&Aceptar": asks, deletes the marked rows, and closes in every case.
    void BitBtn1Click();

private:
    QString m_programa;
    QString m_titulo;
    bool gBoEliminoReporte = false;
};

} // namespace master
