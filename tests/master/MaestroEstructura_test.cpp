/*
 * Checks how a dataset's field definitions become the list of fields that a group update may
 * change. Datasets are built in memory without rows, since the list depends on the definitions
 * alone, and the result is flattened to strings so that a whole list is compared at once. The
 * letter given to each field type is also tested on its own.
 */
#include "MaestroEstructura.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using master::TArregloCampos;
using platform::dataset::FieldDef;
using platform::dataset::FieldKind;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;

namespace {

// The label is read as UTF-8 because some carry accents, such as "Creación"; the name is plain
// Latin-1. Without a label the list falls back on the name, as NOM_CARG shows.
FieldDef campo(const char* nombre, FieldType tipo, const char* etiqueta = "",
               FieldKind clase = FieldKind::Data)
{
    FieldDef d;
    d.name = QString::fromLatin1(nombre);
    d.type = tipo;
    d.displayLabel = QString::fromUtf8(etiqueta);
    d.kind = clase;
    return d;
}

// Joins name, label, type letter and value with bars. An empty part still leaves its bar, so
// "NUM_LARG|NUM_LARG||" means neither letter nor value.
QStringList filas(const QList<TArregloCampos>& lista)
{
    QStringList r;
    for (const TArregloCampos& c : lista)
        r << c.lStNombCampo + QLatin1Char('|') + c.lStDescCampo + QLatin1Char('|') +
                 c.lStTipoCampo + QLatin1Char('|') + c.lStValoCampo;
    return r;
}

} // namespace

TEST(GenerarEstructura, ListsTheFieldsAGroupUpdateMayChange)
{
    SClientDataSet ds;
    ds.addFieldDef(campo("COD_EMPR", FieldType::SmallInt, "Empresa"));
    ds.addFieldDef(campo("COD_CARG", FieldType::Integer, "Cargo"));
    ds.addFieldDef(campo("NOM_CARG", FieldType::String));
    ds.addFieldDef(campo("act_usua", FieldType::String)); // compared upper-cased
    ds.addFieldDef(campo("SAL_BASI", FieldType::Float, "Salario"));
    ds.addFieldDef(campo("GRA_CARG", FieldType::SmallInt, "Grado"));
    ds.addFieldDef(campo("FEC_CREA", FieldType::DateTime, "Creación"));
    ds.addFieldDef(campo("NUM_LARG", FieldType::LargeInt));
    ds.addFieldDef(campo("OBS_CARG", FieldType::Memo));
    ds.addFieldDef(campo("IND_ACTI", FieldType::Boolean));
    ds.addFieldDef(campo("FOT_CARG", FieldType::Blob));
    // This field and the next are left out; they are the two whose kind is not Data.
    ds.addFieldDef(campo("NOM_CALC", FieldType::String, "Calculado", FieldKind::Calculated));
    ds.addFieldDef(campo("NOM_EMPR", FieldType::String, "Empresa", FieldKind::Lookup));
    ds.addFieldDef(campo("ACT_HORA", FieldType::DateTime));
    ds.addFieldDef(campo("ACT_ESTA", FieldType::String));
    ds.addFieldDef(campo("Adj_Guid", FieldType::String));
    // An ordinary integer data field like COD_CARG, yet it is left out, so the name decides.
    ds.addFieldDef(campo("CAS_CONT", FieldType::Integer));
    ds.createDataSet();

    QList<TArregloCampos> lista;
    master::PLsGn_GenerarEstructura(ds, lista);
    // Nine of the seventeen fields remain, in dataset order. A type without a letter does not drop
    // its field: the blob and the memo are listed with an empty third part.
    EXPECT_EQ(filas(lista), (QStringList{
                                QStringLiteral("COD_CARG|Cargo|N|"),
                                QStringLiteral("NOM_CARG|NOM_CARG|S|"),
                                QStringLiteral("SAL_BASI|Salario|N|"),
                                QStringLiteral("GRA_CARG|Grado|N|"),
                                QStringLiteral("FEC_CREA|Creación|D|"),
                                QStringLiteral("NUM_LARG|NUM_LARG||"),
                                QStringLiteral("OBS_CARG|OBS_CARG||"),
                                QStringLiteral("IND_ACTI|IND_ACTI||"),
                                QStringLiteral("FOT_CARG|FOT_CARG||"),
                            }));
    master::PLsGn_LiberarEstructura(lista);
    EXPECT_TRUE(lista.isEmpty());
}

TEST(GenerarEstructura, OnlyCompanyAndAuditFieldsGiveAnEmptyList)
{
    SClientDataSet ds;
    // COD_EMPR is a string here and a small integer in the test above, and is left out both times:
    // its type plays no part.
    for (const char* n : {"COD_EMPR", "ACT_USUA", "ACT_HORA", "ACT_ESTA"})
        ds.addFieldDef(campo(n, FieldType::String));
    ds.createDataSet();
    QList<TArregloCampos> lista;
    master::PLsGn_GenerarEstructura(ds, lista);
    EXPECT_TRUE(lista.isEmpty());
}

TEST(GenerarEstructura, TypeLetters)
{
    // LargeInt gets no letter although it is a number; only SmallInt, Integer and Float give N.
    const struct
    {
        FieldType tipo;
        const char* letra;
    } cases[] = {
        {FieldType::String, "S"}, {FieldType::SmallInt, "N"}, {FieldType::Integer, "N"},
        {FieldType::Float, "N"},  {FieldType::DateTime, "D"}, {FieldType::LargeInt, ""},
        {FieldType::Memo, ""},    {FieldType::Blob, ""},      {FieldType::Boolean, ""},
        {FieldType::Unknown, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(master::letraTipo(c.tipo), QString::fromLatin1(c.letra))
            << platform::appserver::fieldTypeName(c.tipo).toStdString();
}
