#pragma once

#include "Ugnnorma.h"

#include <QString>

namespace master {

// The master form of the positions of each company (BI_CARGO), the sample master of the module.
class TFrmBiCargo : public TfrmFormaMaestro
{
    Q_OBJECT

public:
    explicit TFrmBiCargo(QWidget* parent = nullptr);

    // The program the form is registered for.
    static QString programa();
    // The provider of the master dataset.
    static QString proveedor();
    static QString sentencia();

    platform::dataset::SClientDataSet* CdsBiCargo;
};

} // namespace master
