// Process flags (a text file and the rows of GN_DLOGF) and the record-key counters of GN_CORMT.
#include "UGnLibre.h"
#include "ULocalAppData.h"
#include "clock.h"
#include "exceptions.h"
#include "sqlquery.h"
#include "suitepaths.h"
#include "transactionscope.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <limits>

namespace general {

using platform::dataset::FieldType;
using platform::dataset::SDatabase;
using platform::dataset::SQuery;

namespace {

const QString FlagInsert = QStringLiteral(
    "INSERT INTO GN_DLOGF(ACT_USUA, ACT_HORA, ACT_ESTA,                      COD_EMPR, RMT_LOGP, "
    "COD_USUA, COD_PROG,                      FEC_PROC, RMT_FLAG, TXT_FLAG )               "
    "VALUES(:PSTACT_USUA, :PDTACT_HORA,                      :PSTACT_ESTA, :PSMCOD_EMPR,      "
    "                :PINRMT_LOGP,                                    :PSTCOD_USUA, "
    ":PSTCOD_PROG,                      :PDTFEC_PROC, :PINRMT_FLAG,                      "
    ":PSTTXT_FLAG ) ");

const QString CounterRead = QStringLiteral(
    " SELECT RMT_MAXI  FROM GN_CORMT  WHERE (COD_EMPR = :P_COD_EMPR) AND  (UPPER (NOM_TABL) = "
    "UPPER (:P_NOM_TABL)) ");
const QString CounterUpdate = QStringLiteral(
    " UPDATE GN_CORMT SET RMT_MAXI = :P_RMT_MAXI  WHERE (COD_EMPR = :P_COD_EMPR) AND  (UPPER "
    "(NOM_TABL) = UPPER (:P_NOM_TABL)) ");
const QString CounterInsert =
    QStringLiteral(" INSERT INTO GN_CORMT (COD_EMPR, NOM_TABL, RMT_MAXI)  VALUES (:P_COD_EMPR, "
                   "UPPER (:P_NOM_TABL), :P_RMT_MAXI) ");
const QString CompanyColumn = QStringLiteral("COD_EMPR");

// An SQuery on the given connection only, whatever the default application server is.
std::unique_ptr<SQuery> directQuery(SDatabase* db, const QString& name)
{
    auto q = std::make_unique<SQuery>(nullptr, name);
    q->setRemoteServer(nullptr);
    q->setDatabase(db);
    return q;
}

// The name among those the catalogue gave that is spelt exactly as asked, else the first.
QString pickName(const platform::db::QueryResult& r, const QString& asked)
{
    QString found;
    for (const QList<QVariant>& row : r.rows) {
        const QString name = row.value(0).toString();
        if (name == asked)
            return name;
        if (found.isEmpty())
            found = name;
    }
    return found;
}

// The table's name as the database's catalogue spells it; empty when it has no such table.
QString catalogTable(SDatabase* db, const QString& table)
{
    platform::db::Connection& c = db->connection();
    return pickName(c.run(c.dialect().catalogTableStatement(), {table}), table);
}

// The column's name as the catalogue spells it in that table (named as the catalogue spells it).
QString catalogColumn(SDatabase* db, const QString& table, const QString& column)
{
    platform::db::Connection& c = db->connection();
    return pickName(c.run(c.dialect().catalogColumnStatement(), {table, column}), column);
}

// A name from the catalogue as a quoted identifier, so the statement names exactly that object.
QString quoted(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

void setParam(SQuery& q, const char* name, FieldType type, const Variant& value)
{
    auto& p = q.paramByName(QString::fromLatin1(name));
    p.setDataType(type);
    p.setValue(value);
}

// The file name of the program that runs this process, without ".exe".
QString hostProgramName()
{
    const QString path = QCoreApplication::instance()
                             ? QCoreApplication::applicationFilePath()
                             : QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return QFileInfo(path).fileName().remove(QStringLiteral(".exe"), Qt::CaseInsensitive);
}

bool inside(const QString& path, const QString& folder)
{
    const QString base = QDir::cleanPath(folder);
    return !base.isEmpty() && path.startsWith(base + QLatin1Char('/'));
}

// Where the flags file of a given path lives: a path already in the suite folder or in the
// suite's per-user folder stays as it is, any other is taken below the suite folder (as the
// suite's Windows paths are). Empty when the path cannot be used.
QString flagsFilePath(const QString& given)
{
    QString slashed = given;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = slashed.split(QLatin1Char('/'));
    if (slashed.trimmed().isEmpty() || slashed.endsWith(QLatin1Char('/')) ||
        parts.contains(QLatin1String("..")) || parts.contains(QLatin1String(".")))
        return {};
    if (QDir::isAbsolutePath(slashed)) {
        const QString clean = QDir::cleanPath(slashed);
        if (inside(clean, platform::suitepaths::suiteRoot()) ||
            inside(clean, GetProductAppDataPath(QString(), false)))
            return clean;
    }
    const QString mapped = platform::suitepaths::suitePath(given);
    if (!inside(mapped, platform::suitepaths::suiteRoot()))
        return {};
    return mapped;
}

} // namespace

void TDtmGnLibre::InicBanderas(const QString& pStArchivoBanderas, SDatabase* pDataBase,
                               const QString& pStCodUsua, TDateTime pDtFecProc)
{
    // The file is opened first: a path that cannot be used changes nothing.
    const QString path = flagsFilePath(pStArchivoBanderas);
    if (path.isEmpty())
        throw platform::Exception(msg::rutaBanderasNoValida(pStArchivoBanderas));
    const QString folder = QFileInfo(path).absolutePath();
    if (!platform::suitepaths::makePrivatePath(folder))
        throw platform::Exception(msg::carpetaNoCreada(folder));
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        throw platform::Exception(msg::archivoNoAbierto(path, file->errorString()));
    file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    gTxArcBand = std::move(file);
    gBoBanderasAbierto = true;

    for (SQuery* q : findChildren<SQuery*>(QString(), Qt::FindDirectChildrenOnly))
        q->setDatabase(pDataBase);
    gQrTemporalB = directQuery(DBGnLibre, QStringLiteral("gQrTemporalB"));

    if (gStCodProg.isEmpty())
        gStCodProg = hostProgramName();
    if (gStCodUsua.isEmpty())
        gStCodUsua = pStCodUsua;
    gDtFecProc = pDtFecProc;
    gDataIB = {Variant(static_cast<int>(gSmCodigoEmpresa)), Variant(QStringLiteral("GN_DLOGF")),
               Variant(QStringLiteral("RMT_FLAG"))};
}

void TDtmGnLibre::GenerarBandera(const QString& pStMenBand)
{
    if (!gTxArcBand || !gTxArcBand->isOpen() || !gQrTemporalB)
        throw platform::Exception(msg::banderasNoAbiertas());
    const QByteArray line = (pStMenBand + QLatin1Char('\n')).toUtf8();
    if (gTxArcBand->write(line) != line.size() || !gTxArcBand->flush())
        throw platform::Exception(
            msg::archivoNoEscrito(gTxArcBand->fileName(), gTxArcBand->errorString()));

    SQuery& q = *gQrTemporalB;
    q.close();
    q.setCommandText(FlagInsert);
    setParam(q, "PSTACT_USUA", FieldType::String, gStCodUsua);
    setParam(q, "PDTACT_HORA", FieldType::DateTime, platform::Now());
    setParam(q, "PSTACT_ESTA", FieldType::String, QStringLiteral("A"));
    setParam(q, "PSMCOD_EMPR", FieldType::SmallInt, static_cast<int>(gSmCodigoEmpresa));
    setParam(q, "PINRMT_LOGP", FieldType::Integer, gInRmtLogP);
    setParam(q, "PSTCOD_USUA", FieldType::String, gStCodUsua);
    setParam(q, "PSTCOD_PROG", FieldType::String, gStCodProg);
    setParam(q, "PDTFEC_PROC", FieldType::DateTime, gDtFecProc);
    setParam(q, "PINRMT_FLAG", FieldType::Integer, GenerarRMT(gDataIB));
    setParam(q, "PSTTXT_FLAG", FieldType::String, pStMenBand);
    q.execSQL();
}

void TDtmGnLibre::CerrarBanderas(TDateTime, TDateTime)
{
    // The flags are released even when the close fails; the failure is reported after.
    QString failure;
    if (gBoBanderasAbierto && gTxArcBand) {
        if (!gTxArcBand->flush())
            failure = msg::archivoNoEscrito(gTxArcBand->fileName(), gTxArcBand->errorString());
        gTxArcBand->close();
    }
    gTxArcBand.reset();
    gBoBanderasAbierto = false;
    gQrTemporalB.reset();
    if (!failure.isEmpty())
        throw platform::Exception(failure);
}

std::int32_t TDtmGnLibre::GenerarRMT(const QList<Variant>& pDataIn)
{
    if (pDataIn.size() < 3)
        throw platform::Exception(msg::solicitudRmtNoValida());
    const std::int64_t company = pDataIn.at(0).toInt64(m_settings);
    if (company < std::numeric_limits<std::int16_t>::min() ||
        company > std::numeric_limits<std::int16_t>::max())
        throw platform::ERangeError(msg::empresaNoValida(pDataIn.at(0).toString(m_settings)));
    const QString askedTable = pDataIn.at(1).toString(m_settings);
    const QString askedColumn = pDataIn.at(2).toString(m_settings);

    // Table and columns go into the statement text, so they are the catalogue's own, checked
    // before anything is read or written.
    const QString table = catalogTable(DBGnLibre, askedTable);
    if (table.isEmpty())
        throw platform::Exception(msg::tablaNoExiste(askedTable));
    const QString column = catalogColumn(DBGnLibre, table, askedColumn);
    if (column.isEmpty())
        throw platform::Exception(msg::columnaNoExiste(askedColumn, askedTable));
    const QString companyColumn = catalogColumn(DBGnLibre, table, CompanyColumn);
    if (companyColumn.isEmpty())
        throw platform::Exception(msg::columnaNoExiste(CompanyColumn, askedTable));
    const QString tableMaximum = QStringLiteral(" SELECT MAX (") + quoted(column) +
                                 QStringLiteral(") AS SECUENCIAL ") + QStringLiteral(" FROM ") +
                                 quoted(table) + QStringLiteral(" WHERE (") +
                                 quoted(companyColumn) + QStringLiteral(" = :P_COD_EMPR) ");

    platform::db::Connection& connection = DBGnLibre->connection();
    platform::db::TransactionScope transaction(connection);
    auto q = directQuery(DBGnLibre, QStringLiteral("QryGenerarRMT"));
    const auto prepare = [&](const QString& text) {
        q->close();
        q->setCommandText(text);
        setParam(*q, "P_COD_EMPR", FieldType::SmallInt, company);
        if (q->Params().findParam(QStringLiteral("P_NOM_TABL")))
            setParam(*q, "P_NOM_TABL", FieldType::String, table);
    };
    // The counter of one company and table is locked before it is read: the lock also
    // covers a counter row that does not exist yet, which no row lock can.
    connection.lockUntilTransactionEnds(company, table.toUpper());

    prepare(CounterRead);
    q->open();
    const bool counterRow = !q->isEmpty();
    const Variant current = counterRow ? q->field(0).value() : Variant::null();

    prepare(tableMaximum);
    q->open();
    const std::int64_t maximum = q->isEmpty() ? 0 : q->field(0).asInteger();
    std::int64_t next = maximum + 1;
    if (!current.isNull() && !current.isEmpty() && current.toInt64() >= maximum)
        next = current.toInt64() + 1;
    if (next > std::numeric_limits<std::int32_t>::max())
        throw platform::ERangeError(msg::consecutivoFueraDeRango(askedTable));

    // A counter row whose value is null is written over, never joined by a second row.
    prepare(counterRow ? CounterUpdate : CounterInsert);
    setParam(*q, "P_RMT_MAXI", FieldType::Integer, next);
    q->execSQL();

    transaction.commit();
    return static_cast<std::int32_t>(next);
}

namespace msg {

QString rutaBanderasNoValida(const QString& ruta)
{
    return QStringLiteral("La ruta del archivo de banderas no es válida: '%1'").arg(ruta);
}

QString carpetaNoCreada(const QString& carpeta)
{
    return QStringLiteral("Error de entrada/salida: no se pudo crear la carpeta '%1'").arg(carpeta);
}

QString banderasNoAbiertas()
{
    return QStringLiteral("Error de entrada/salida: el archivo de banderas no está abierto");
}

QString archivoNoEscrito(const QString& archivo, const QString& razon)
{
    return QStringLiteral("Error de entrada/salida: no se pudo escribir el archivo '%1' (%2)")
        .arg(archivo, razon);
}

QString solicitudRmtNoValida()
{
    return QStringLiteral("La solicitud de consecutivo debe traer empresa, tabla y columna");
}

QString empresaNoValida(const QString& empresa)
{
    return QStringLiteral("El código de empresa %1 está fuera del rango de un entero corto")
        .arg(empresa);
}

QString tablaNoExiste(const QString& tabla)
{
    return QStringLiteral("La tabla '%1' no existe en la base de datos").arg(tabla);
}

QString columnaNoExiste(const QString& columna, const QString& tabla)
{
    return QStringLiteral("La columna '%1' no existe en la tabla %2").arg(columna, tabla);
}

QString consecutivoFueraDeRango(const QString& tabla)
{
    return QStringLiteral("El consecutivo de la tabla %1 excede el rango de un entero").arg(tabla);
}

} // namespace msg

} // namespace general
