/*
 * Builds the master form for the BI_CARGO table. The constructor creates the client dataset, gives
 * it its connection, provider and statement, describes its columns in code and finally hands it to
 * the base form. The static functions hold the program, provider and statement, so these can be
 * read without creating a form.
 */
#include "UBiCargo.h"

namespace master {

using platform::dataset::FieldDef;
using platform::dataset::FieldType;

QString TFrmBiCargo::programa()
{
    return QStringLiteral("BICARGO");
}

QString TFrmBiCargo::proveedor()
{
    return QStringLiteral("DtsPBiCargo");
}

QString TFrmBiCargo::sentencia()
{
    return QStringLiteral("SELECT * FROM BI_CARGO C");
}

TFrmBiCargo::TFrmBiCargo(QWidget* parent) : TfrmFormaMaestro(parent)
{
    setObjectName(QStringLiteral("FrmBiCargo"));
    CdsBiCargo = new platform::dataset::SClientDataSet(this, QStringLiteral("CdsBiCargo"));
    CdsBiCargo->setRemoteServer(DCOMCnction);
    CdsBiCargo->setProviderName(proveedor());
    CdsBiCargo->setCommandText(sentencia());
    CdsBiCargo->setAuditFields(true);

    // A size of 0 is passed for the types that have no text length, SmallInt and DateTime.
    const auto campo = [](const char* name, FieldType type, int size, const QString& label) {
        FieldDef def;
        def.name = QString::fromLatin1(name);
        def.type = type;
        def.size = size;
        def.displayLabel = label;
        return def;
    };
    // Kept in a variable so that its tag can be set before the list below copies it.
    FieldDef cargo = campo("COD_CARG", FieldType::String, 6, QStringLiteral("Cargo"));
    // Position codes are typed in capitals.
    cargo.tag = 1;
    for (const FieldDef& def :
         {campo("COD_EMPR", FieldType::SmallInt, 0, QStringLiteral("Empresa")), cargo,
          campo("GRA_CARG", FieldType::String, 4, QStringLiteral("Grado")),
          campo("NOM_CARG", FieldType::String, 40, QStringLiteral("Nombre del cargo"))})
        CdsBiCargo->addFieldDef(def);
    // The audit columns: stamped on every post, shown by the audit panel (and, to an auditor, by
    // the grid).
    for (FieldDef def : {campo("ACT_USUA", FieldType::String, 8, QString()),
                         campo("ACT_HORA", FieldType::DateTime, 0, QString()),
                         campo("ACT_ESTA", FieldType::String, 1, QString())}) {
        // The loop takes each definition by value because the elements of the list are constant.
        def.visible = false;
        CdsBiCargo->addFieldDef(def);
    }
    // Comes last, so the base form receives a dataset whose columns are all defined.
    setMaestro(CdsBiCargo);
}

} // namespace master
