#include "DFrReportes.h"

#include "DComun.h"
#include "application.h"

namespace bonus {

using platform::dataset::FieldDef;
using platform::dataset::FieldType;

namespace {} // namespace

TDtmFrReportes::TDtmFrReportes(QObject* owner, SDCOMConnection* connection) : QObject(owner)
{
    setObjectName(QStringLiteral("DtmFrReportes"));

    QryNmVaMur = new SClientDataSet(this, QStringLiteral("QryNmVaMur"));
    QryNmVaMur->setProviderName(QStringLiteral("DtsPNmVaMur"));
    QryNmVaMur->setCommandText(QStringLiteral(
        "select a.fec_proc, a.fec_calc, a.cod_empl, a.nro_cont, c.nom_empl, c.ape_empl, "
        "a.con_fijo, a.val_suel, a.por_prit, a.val_prit, a.fec_anti "
        "from nm_vamur a, nm_contr b, bi_emple c "
        "where a.cod_empr = b.cod_empr and a.cod_empl = b.cod_empl and a.nro_cont = b.nro_cont "
        "and a.cod_empr = c.cod_empr and a.cod_empl = c.cod_empl "
        "and a.cod_empr = :cod_empr and a.fec_proc between :fec_ini and :fec_fina "
        "order by a.fec_proc, a.cod_empl, a.nro_cont, a.rmt_prit"));
    QryNmVaMur->paramByName(QStringLiteral("cod_empr")).setDataType(FieldType::SmallInt);
    QryNmVaMur->paramByName(QStringLiteral("fec_ini")).setDataType(FieldType::DateTime);
    QryNmVaMur->paramByName(QStringLiteral("fec_fina")).setDataType(FieldType::DateTime);
    for (const FieldDef& f :
         {campo("fec_proc", FieldType::DateTime, 0, QStringLiteral("Fecha de proceso")),
          campo("fec_calc", FieldType::DateTime, 0, QStringLiteral("Fecha de solicitud")),
          campo("cod_empl", FieldType::Float, 0, QStringLiteral("Identificaci{on")),
          campo("nro_cont", FieldType::String, 12, QStringLiteral("Contrato")),
          campo("nom_empl", FieldType::String, 25, QStringLiteral("NOmbre")),
          campo("ape_empl", FieldType::String, 40, QStringLiteral("Apellido")),
          campo("con_fijo", FieldType::Integer, 0, QStringLiteral("Concepto fijo")),
          campo("val_suel", FieldType::Float, 0, QStringLiteral("Sueldo basico")),
          campo("por_prit", FieldType::Float, 0, QStringLiteral("Porcentaje prima tecnica")),
          campo("val_prit", FieldType::Float, 0, QStringLiteral("Valor prima tecnica")),
          campo("fec_anti", FieldType::DateTime, 0, QString())})
        QryNmVaMur->addFieldDef(f);

    QryNmVaMurRep = new SClientDataSet(this, QStringLiteral("QryNmVaMurRep"));
    QryNmVaMurRep->setProviderName(QStringLiteral("DtsPNmVaMurRep"));
    QryNmVaMurRep->setCommandText(QStringLiteral(
        "select a.fec_proc, a.fec_calc, b.cod_empl, b.nro_cont, c.nom_empl, c.ape_empl, "
        "a.cod_carg, d.gra_carg, d.nom_carg, a.nom_prof, a.fec_term, a.nom_espe, a.fec_grad, "
        "a.tex_expe, a.val_educ, a.val_expe, a.val_anti, a.tit_espe, a.tit_esph, a.por_reaj, "
        "a.con_fijo, a.val_suel, a.por_prit, a.val_prit, a.rmt_prit, a.fec_anti "
        "from nm_vamur a, nm_contr b, bi_emple c, bi_cargo d "
        "where a.cod_empr = b.cod_empr and a.cod_empl = b.cod_empl and a.nro_cont = b.nro_cont "
        "and a.cod_empr = c.cod_empr and a.cod_empl = c.cod_empl "
        "and a.cod_empr = d.cod_empr and a.cod_carg = d.cod_carg "
        "and a.cod_empr = :cod_empr"));
    QryNmVaMurRep->paramByName(QStringLiteral("cod_empr")).setDataType(FieldType::SmallInt);
    for (const FieldDef& f :
         {campo("fec_proc", FieldType::DateTime, 0, QStringLiteral("Fecha de proceso")),
          campo("fec_calc", FieldType::DateTime, 0, QStringLiteral("Fecha de solicitud")),
          campo("cod_empl", FieldType::Float, 0, QStringLiteral("Identificacion")),
          campo("nro_cont", FieldType::String, 12, QStringLiteral("Contrato")),
          campo("nom_empl", FieldType::String, 25, QStringLiteral("Nombre")),
          campo("ape_empl", FieldType::String, 40, QStringLiteral("Apellido")),
          campo("cod_carg", FieldType::String, 6, QStringLiteral("Cargo")),
          campo("gra_carg", FieldType::String, 4, QStringLiteral("Grado")),
          campo("nom_carg", FieldType::String, 40, QStringLiteral("Nombre del cargo")),
          campo("nom_prof", FieldType::String, 80, QStringLiteral("Profesion")),
          campo("fec_term", FieldType::DateTime, 0, QStringLiteral("Fecha Termino")),
          campo("nom_espe", FieldType::String, 80, QStringLiteral("Posgrado")),
          campo("fec_grad", FieldType::DateTime, 0, QStringLiteral("fecha de grado")),
          campo("tex_expe", FieldType::String, 250, QStringLiteral("Experiencia")),
          campo("val_educ", FieldType::Float, 0, QStringLiteral("% Educacion")),
          campo("val_expe", FieldType::Float, 0, QStringLiteral("% Experiencia")),
          campo("val_anti", FieldType::SmallInt, 0, QStringLiteral("Antiguedad")),
          campo("tit_espe", FieldType::String, 1, QStringLiteral("Titulo de especializacion")),
          campo("tit_esph", FieldType::String, 1,
                QStringLiteral("Titulo de especializacion homologado")),
          campo("por_reaj", FieldType::Float, 0, QStringLiteral("Porcentaje de reajuste")),
          campo("con_fijo", FieldType::Integer, 0, QStringLiteral("Concepto fijo")),
          campo("val_suel", FieldType::Float, 0, QStringLiteral("Sueldo basico")),
          campo("por_prit", FieldType::Float, 0, QStringLiteral("Porcentaje de prima técnica")),
          campo("val_prit", FieldType::Float, 0, QStringLiteral("Valor de prima técnica")),
          campo("rmt_prit", FieldType::Integer, 0, QStringLiteral("Consecutivo")),
          campo("fec_anti", FieldType::DateTime, 0, QStringLiteral("Fecha de antigüedad"))})
        QryNmVaMurRep->addFieldDef(f);
    QryNmVaMurRep->beforeOpen = [this](SClientDataSet& ds) { QryNmVaMurRepBeforeOpen(ds); };

    QryGnEmpre = new SClientDataSet(this, QStringLiteral("QryGnEmpre"));
    prepararQryGnEmpre(*QryGnEmpre);

    setConnection(connection);
}

TDtmFrReportes::~TDtmFrReportes() = default;

void TDtmFrReportes::setConnection(SDCOMConnection* connection)
{
    m_connection = connection;
    for (SClientDataSet* ds : {QryNmVaMur, QryNmVaMurRep, QryGnEmpre})
        ds->setRemoteServer(connection);
}

void TDtmFrReportes::QryNmVaMurRepBeforeOpen(SClientDataSet& DataSet)
{
    DataSet.paramByName(QStringLiteral("cod_empr")).setAsSmallInt(platform::Application::tag());
}

} // namespace bonus
