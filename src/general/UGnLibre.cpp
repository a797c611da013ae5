/*
 * Builds the shared data module's components and supplies the Spanish texts of its messages. The
 * constructor creates the lookups, the two error lists, the database connection with its queries,
 * and the server log dataset, all owned by the module and none tied to a remote server yet. The
 * order matters: the connection exists before the queries that point to it, and the log is
 * prepared once its components are there. On destruction, log lines still waiting are stored
 * first. The message functions only build text; raising or showing it is left to their callers.
 */
#include "UGnLibre.h"

#include "clientdataset.h"
#include "sqlquery.h"

namespace general {

using platform::dataset::FieldDef;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;
using platform::dataset::SQuery;

// The settings are copied into the module, so the caller's object need not outlive the call.
TDtmGnLibre::TDtmGnLibre(QObject* owner, const platform::FormatSettings& settings)
    : QObject(owner), m_settings(settings)
{
    setObjectName(QStringLiteral("DtmGnLibre"));
    // The political-division lookups: whole tables held on the client, always filtered, with no
    // connection until LocalQuerys first opens them.
    const auto lookup = [this](const char* name, const char* sql, const char* filter,
                               const QList<FieldDef>& fields) {
        auto* q = new SClientDataSet(this, QString::fromLatin1(name));
        q->setRemoteServer(nullptr);
        q->setCommandText(QString::fromLatin1(sql));
        // The filter works on the client, on top of the statement's own WHERE; setting its text
        // and switching it on are separate steps, and both are needed.
        q->setFilter(QString::fromLatin1(filter));
        q->setFiltered(true);
        for (const FieldDef& f : fields)
            q->addFieldDef(f);
        return q;
    };
    // The statement brings the whole table, so it is the filter that hides a row whose country
    // code is 0.
    QryPais = lookup(
        "QryPais", "select * from gn_paise", "cod_pais > 0",
        {{QStringLiteral("cod_pais"), FieldType::SmallInt, 0, QStringLiteral("Pais"), false},
         {QStringLiteral("nom_pais"), FieldType::String, 40, QStringLiteral("Nombre Pais"), false},
         {QStringLiteral("abr_pais"), FieldType::String, 8, {}, false},
         {QStringLiteral("ind_pais"), FieldType::Integer, 0, {}, false},
         {QStringLiteral("cod_mone"), FieldType::SmallInt, 0, {}, false},
         {QStringLiteral("act_usua"), FieldType::String, 8, {}, false},
         {QStringLiteral("act_hora"), FieldType::DateTime, 0, {}, false},
         {QStringLiteral("act_esta"), FieldType::String, 1, {}, false}});
    // gn_divip keeps departments, municipalities and localities in one table, told apart by which
    // codes are 0. A row with cod_dpto 5 and cod_mpio 0 is department 5, and its name stands in
    // nom_mpio, hence the column title. The filter drops rows with cod_dpto 0.
    QryDpto =
        lookup("QryDpto", "select  cod_pais,cod_dpto,nom_mpio from gn_divip where  cod_mpio =  0",
               "cod_dpto > 0",
               {{QStringLiteral("cod_dpto"), FieldType::SmallInt, 0, {}, false},
                {QStringLiteral("nom_mpio"), FieldType::String, 30,
                 QStringLiteral("Nombre Departamento"), false},
                {QStringLiteral("cod_pais"), FieldType::SmallInt, 0, {}, false}});
    // A municipality has its own code above 0 and cod_loca 0; without the second test, the
    // localities below it would appear as further rows with the same cod_mpio.
    QryMpio = lookup("QryMpio",
                     "select   cod_pais,cod_dpto,cod_mpio,nom_mpio from gn_divip where   cod_mpio  "
                     ">  0 and cod_loca = 0",
                     "cod_mpio > 0",
                     {{QStringLiteral("cod_pais"), FieldType::SmallInt, 0, {}, false},
                      {QStringLiteral("cod_dpto"), FieldType::SmallInt, 0, {}, false},
                      {QStringLiteral("cod_mpio"), FieldType::SmallInt, 0, {}, false},
                      {QStringLiteral("nom_mpio"), FieldType::String, 30, {}, false}});
    // The empty list means that no field is declared in advance for this lookup. The locality's
    // name is again in nom_mpio.
    QryLoca = lookup(
        "QryLoca",
        "select cod_pais,cod_dpto,cod_mpio,cod_loca,nom_mpio from gn_divip where cod_loca > 0",
        "cod_loca > 0", {});

    CdsRptErrores = new SClientDataSet(this, QStringLiteral("CdsRptErrores"));
    CdsRptErrores->setRemoteServer(nullptr);
    CdsRptErrores->addFieldDef({QStringLiteral("TXT_ERRO"), FieldType::String, 1024, {}, false});
    // The field here is TEX_EROR, not the TXT_ERRO of the run error list, because it has to match
    // the packets that CopiarErrores takes in.
    CdsRptErrorAux = new SClientDataSet(this, QStringLiteral("CdsRptErrorAux"));
    CdsRptErrorAux->setRemoteServer(nullptr);
    CdsRptErrorAux->addFieldDef({QStringLiteral("TEX_EROR"), FieldType::Memo, 0, {}, false});

    DBGnLibre = new platform::dataset::SDatabase(this, QStringLiteral("DBGnLibre"));
    // The lambda reads DBGnLibre when it is called, so the connection must be created before the
    // first query. No statement is set at this point.
    const auto query = [this](const char* name) {
        auto* q = new SQuery(this, QString::fromLatin1(name));
        q->setRemoteServer(nullptr);
        q->setDatabase(DBGnLibre);
        return q;
    };
    QryTemporal = query("QryTemporal");
    QryInsGnDloge = query("QryInsGnDloge");
    QryUpdGnDloge = query("QryUpdGnDloge");
    QryGnProgr = query("QryGnProgr");
    QryInsGnDlogeCache = query("QryInsGnDlogeCache");
    QryGnDlogeCount = query("QryGnDlogeCount");
    QryGnDlogeIns = query("QryGnDlogeIns");

    QryGnDloge = new SClientDataSet(this, QStringLiteral("QryGnDloge"));
    QryGnDloge->setRemoteServer(nullptr);
    QryGnDloge->setProviderName(QStringLiteral("DtsPGnDloge"));
    // The rows of the company and session given; the program only narrows them when it is set.
    QryGnDloge->setCommandText(QStringLiteral(
        "select COD_EMPR, RMT_LOGP, COD_USUA, COD_PROG, FEC_PROC, RMT_ERRO, TXT_ERRO "
        "from GN_DLOGE where COD_EMPR = :PSM_COD_EMPR and RMT_LOGP = :PIN_RMT_LOGP "
        "and COD_PROG = coalesce(:PST_COD_PROG, COD_PROG) order by RMT_ERRO"));
    // The parameters are named in the statement, so it is set before they are looked up. The
    // explicit types matter most for PST_COD_PROG, which may stay null: coalesce then yields the
    // row's own COD_PROG and the comparison holds, whereas a given code keeps only the rows of
    // that program.
    QryGnDloge->paramByName(QStringLiteral("PSM_COD_EMPR")).setDataType(FieldType::SmallInt);
    QryGnDloge->paramByName(QStringLiteral("PIN_RMT_LOGP")).setDataType(FieldType::Integer);
    QryGnDloge->paramByName(QStringLiteral("PST_COD_PROG")).setDataType(FieldType::String);
    // Same columns and order as the select list above; a change to one has to be made in the
    // other.
    for (const FieldDef& f :
         {FieldDef{QStringLiteral("COD_EMPR"), FieldType::SmallInt, 0, {}, false},
          FieldDef{QStringLiteral("RMT_LOGP"), FieldType::Integer, 0, {}, false},
          FieldDef{QStringLiteral("COD_USUA"), FieldType::String, 8, {}, false},
          FieldDef{QStringLiteral("COD_PROG"), FieldType::String, 8, {}, false},
          FieldDef{QStringLiteral("FEC_PROC"), FieldType::DateTime, 0, {}, false},
          FieldDef{QStringLiteral("RMT_ERRO"), FieldType::Integer, 0, {}, false},
          FieldDef{QStringLiteral("TXT_ERRO"), FieldType::Memo, 0, {}, false}})
        QryGnDloge->addFieldDef(f);
    // Comes last because it sets up statements and fields on components created above.
    prepararLogErrores();
}

// The body runs while the owned components still exist. guardarLogPendiente is noexcept, so a
// failed store cannot throw out of the destructor; it is reported in the application log instead.
TDtmGnLibre::~TDtmGnLibre()
{
    // The server log's cached lines are stored before the module and its queries go.
    guardarLogPendiente();
}

namespace msg {

QString unidadInvalida()
{
    return QStringLiteral("Unidad de Tiempo inválida para la función SumaAFecha");
}

QString accionInvalida()
{
    return QStringLiteral("Accion inválida para la función Cronometro");
}

QString cronometroInvalido(int numero)
{
    return QStringLiteral(
               "Número de cronómetro inválido (%1) para la función Cronometro: use de 1 a 5")
        .arg(numero);
}

QString diasFueraDeRango()
{
    // The limits are those of the 16-bit integer in which DiasEntre and DiasEntreConsol return
    // their result.
    return QStringLiteral(
        "El número de días entre las fechas excede el rango permitido (-32768 a 32767)");
}

QString tiempoNegativo()
{
    return QStringLiteral(
        "La cantidad deja el tiempo por debajo de cero en la función SumaATiempo");
}

QString decimalesInvalidos()
{
    return QStringLiteral(
        "El número de decimales no puede ser negativo en la función FormatearNumero");
}

QString parametroNoAsignado(int posicion, const QString& consulta)
{
    // Each arg() call fills the lowest-numbered marker left, so the position must come first and
    // the query name second.
    return QStringLiteral("No se ha asignado el parámetro %1 de la consulta %2")
        .arg(posicion)
        .arg(consulta);
}

QString ordenInvalido(const QString& orden)
{
    return QStringLiteral(
               "Orden no válido: '%1'. Use nombres de columnas, cada uno con ASC o DESC si "
               "hace falta, separados por comas")
        .arg(orden);
}

QString reporteErrores()
{
    return QStringLiteral("Reporte Errores");
}

QString archivoNoAbierto(const QString& archivo, const QString& razon)
{
    // The two-argument arg() replaces both markers in one pass, so a file name that itself
    // contains "%2" stays as it is; with chained calls, the reason would be inserted into the name
    // as well.
    return QStringLiteral("Error de entrada/salida: no se pudo abrir el archivo '%1' (%2)")
        .arg(archivo, razon);
}

} // namespace msg

} // namespace general
