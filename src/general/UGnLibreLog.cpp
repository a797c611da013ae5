// The server error log GN_DLOGE: starting it, writing lines directly or through the client-side
// cache, storing the cache, deleting a session's log, and the settings of the library's own
// connection.
#include "UGnLibre.h"
#include "clientdataset.h"
#include "clock.h"
#include "exceptions.h"
#include "format.h"
#include "logging.h"
#include "sqlquery.h"
#include "strutils.h"
#include "transactionscope.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <utility>

namespace general {

using platform::dataset::FieldDef;
using platform::dataset::FieldType;
using platform::dataset::SDatabase;
using platform::dataset::SQuery;

namespace {

constexpr qsizetype MaxLineaNueva = 1024; // characters of the first line of a new row
constexpr qsizetype MaxCodigo = 8;        // COD_USUA and COD_PROG
constexpr int MaxPendientes = 50;         // cached lines that make the cache be stored

// Adds a line, after a line break, to the text the session's row already holds. The cast keeps the
// joined SQL Server text from being limited to 4000 characters. RTRIM lets codes padded with
// blanks match the trimmed parameters.
QStringList sentenciaActualizacion(bool unirConMas)
{
    return {
        QStringLiteral(" UPDATE GN_DLOGE SET "),
        unirConMas
            ? QStringLiteral(" TXT_ERRO = CAST(TXT_ERRO AS NVARCHAR(MAX)) + CHAR(13) + CHAR(10) "
                             "+ :PST_TXT_ERRO ")
            : QStringLiteral(" TXT_ERRO = TXT_ERRO || CHR(13)||CHR(10) || :PST_TXT_ERRO "),
        QStringLiteral(" WHERE COD_EMPR = :PSM_COD_EMPR "),
        QStringLiteral("   AND RMT_LOGP = :PIN_RMT_LOGP "),
        QStringLiteral("   AND UPPER(RTRIM(COD_USUA)) = UPPER(:PST_COD_USUA) "),
        QStringLiteral("   AND UPPER(RTRIM(COD_PROG)) = UPPER(:PST_COD_PROG) "),
        QStringLiteral("   AND RMT_THRD = :PIN_RMT_THRD "),
    };
}

// The row number is the database's own unless the engine needs it sent (Oracle: 0).
QStringList sentenciaInsercion(bool conRmtErro)
{
    // RMT_ERRO is appended to the column list and its parameter to the value list under the same
    // condition, so the two lists stay the same length and in step.
    QStringList sql{
        QStringLiteral(" INSERT INTO GN_DLOGE (ACT_USUA, ACT_HORA, ACT_ESTA, "),
        QStringLiteral("                       COD_EMPR, RMT_LOGP, COD_USUA, "),
        QStringLiteral("                       COD_PROG, FEC_PROC, "),
        QStringLiteral("                       RMT_THRD, TXT_ERRO  "),
    };
    if (conRmtErro)
        sql << QStringLiteral(", RMT_ERRO ");
    sql << QStringLiteral(") ")
        << QStringLiteral(" VALUES (:PST_ACT_USUA, :PDT_ACT_HORA, :PST_ACT_ESTA, ")
        << QStringLiteral("         :PSM_COD_EMPR, :PIN_RMT_LOGP, :PST_COD_USUA, ")
        << QStringLiteral("         :PST_COD_PROG, :PDT_FEC_PROC, ")
        << QStringLiteral("         :PIN_RMT_THRD, :PST_TXT_ERRO  ");
    if (conRmtErro)
        sql << QStringLiteral(", :PIN_RMT_ERRO ");
    sql << QStringLiteral(") ");
    return sql;
}

// Parameters of the insert and the cache's fields they take their values from.
struct ParametroCache
{
    const char* parametro;
    const char* campo;
    FieldType tipo;
};
// Parameter names must match those in sentenciaInsercion, and field names those that
// prepararLogErrores defines for the cache.
constexpr ParametroCache parametrosCache[] = {
    {"PST_ACT_USUA", "ACT_USUA", FieldType::String},
    {"PDT_ACT_HORA", "ACT_HORA", FieldType::DateTime},
    {"PST_ACT_ESTA", "ACT_ESTA", FieldType::String},
    {"PSM_COD_EMPR", "COD_EMPR", FieldType::SmallInt},
    {"PIN_RMT_LOGP", "RMT_LOGP", FieldType::Integer},
    {"PST_COD_USUA", "COD_USUA", FieldType::String},
    {"PST_COD_PROG", "COD_PROG", FieldType::String},
    {"PDT_FEC_PROC", "FEC_PROC", FieldType::DateTime},
    {"PIN_RMT_THRD", "RMT_THRD", FieldType::Integer},
    {"PST_TXT_ERRO", "TXT_ERRO", FieldType::Memo},
    {"PIN_RMT_ERRO", "RMT_ERRO", FieldType::Integer},
};

// What the database's engine answers to a question; no while it is not connected.
bool motor(const SDatabase* base, bool (platform::db::Dialect::*pregunta)() const)
{
    const platform::db::Dialect* d = base ? base->dialect() : nullptr;
    // The question is a pointer to a member, so one null check serves them all. A no for lack of a
    // dialect selects the || form of the update and the insert without RMT_ERRO.
    return d && (d->*pregunta)();
}

// The executable's file name without ".exe", the program code of last resort.
QString nombreEjecutable()
{
    // Qt needs the application object to tell the executable's path. The empty name returned
    // without it makes InicLog refuse the start.
    if (!QCoreApplication::instance())
        return {};
    QString nombre = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    nombre.remove(QStringLiteral(".exe"), Qt::CaseInsensitive);
    return nombre;
}

} // namespace

// Points the log at the module's own connection until InicLog names another. The texts of
// QryUpdGnDloge and QryGnDlogeIns are not set here: they depend on the database engine, so InicLog
// writes them.
void TDtmGnLibre::prepararLogErrores()
{
    seguirBaseLog(DBGnLibre);
    DBGnLibre->afterConnect = [this](SDatabase& base) { DBGnLibreAfterConnect(base); };

    QryGnProgr->setSQL({QStringLiteral("SELECT COD_PROG"), QStringLiteral("FROM GN_PROGR"),
                        QStringLiteral("WHERE UPPER (COD_PROG) = UPPER (:PSTCODPROG)")});
    QryGnProgr->paramByName(QStringLiteral("PSTCODPROG")).setDataType(FieldType::String);
    QryGnProgr->addFieldDef({QStringLiteral("COD_PROG"), FieldType::String, 8, {}, false});

    QryGnDlogeCount->setSQL({QStringLiteral("SELECT COUNT(COD_EMPR) AS CONTEO"),
                             QStringLiteral("FROM GN_DLOGE"),
                             QStringLiteral("WHERE COD_EMPR = :PSM_COD_EMPR"),
                             QStringLiteral("  AND RMT_LOGP = :PIN_RMT_LOGP"),
                             QStringLiteral("  AND UPPER(RTRIM(COD_USUA)) = UPPER(:PST_COD_USUA)"),
                             QStringLiteral("  AND UPPER(RTRIM(COD_PROG)) = UPPER(:PST_COD_PROG)"),
                             QStringLiteral("  AND RMT_THRD = :PIN_RMT_THRD")});
    // Types are declared now; the values come from escribirLog at each direct write.
    for (const auto& [nombre, tipo] : {std::pair{"PSM_COD_EMPR", FieldType::SmallInt},
                                       std::pair{"PIN_RMT_LOGP", FieldType::Integer},
                                       std::pair{"PST_COD_USUA", FieldType::String},
                                       std::pair{"PST_COD_PROG", FieldType::String},
                                       std::pair{"PIN_RMT_THRD", FieldType::Integer}})
        QryGnDlogeCount->paramByName(QString::fromLatin1(nombre)).setDataType(tipo);

    // The cache never reads a row: it only collects the lines to insert.
    QryInsGnDlogeCache->setSQL({QStringLiteral("SELECT ACT_USUA, ACT_HORA, ACT_ESTA,"),
                                QStringLiteral("COD_EMPR, RMT_LOGP, COD_USUA,"),
                                QStringLiteral("COD_PROG, FEC_PROC, RMT_ERRO,"),
                                QStringLiteral("RMT_THRD, TXT_ERRO"),
                                QStringLiteral("FROM GN_DLOGE"), QStringLiteral("WHERE 1 = 0")});
    // These names are the ones escribirLog fills and AplicarLogCache reads, so a change here has
    // to reach both. TXT_ERRO is a memo because GrabarLogQ2 passes lines of any length.
    for (const FieldDef& f :
         {FieldDef{QStringLiteral("ACT_USUA"), FieldType::String, 8, {}, false},
          FieldDef{QStringLiteral("ACT_HORA"), FieldType::DateTime, 0, {}, false},
          FieldDef{QStringLiteral("ACT_ESTA"), FieldType::String, 1, {}, false},
          FieldDef{QStringLiteral("COD_EMPR"), FieldType::SmallInt, 0, {}, false},
          FieldDef{QStringLiteral("RMT_LOGP"), FieldType::Integer, 0, {}, false},
          FieldDef{QStringLiteral("COD_USUA"), FieldType::String, 8, {}, false},
          FieldDef{QStringLiteral("COD_PROG"), FieldType::String, 8, {}, false},
          FieldDef{QStringLiteral("FEC_PROC"), FieldType::DateTime, 0, {}, false},
          FieldDef{QStringLiteral("RMT_ERRO"), FieldType::Integer, 0, {}, false},
          FieldDef{QStringLiteral("RMT_THRD"), FieldType::Integer, 0, {}, false},
          FieldDef{QStringLiteral("TXT_ERRO"), FieldType::Memo, 0, {}, false}})
        QryInsGnDlogeCache->addFieldDef(f);
}

// The queries hold a plain pointer to their connection; the log follows the connection's life
// so that it never reaches a connection that is gone.
void TDtmGnLibre::seguirBaseLog(SDatabase* base)
{
    // A repeated call for the same connection must not add a second handler for its destruction.
    if (base == gDbLogErrores)
        return;
    // Without this, the end of the previous connection would clear the pointer to the new one.
    QObject::disconnect(gCnLogErrores);
    gDbLogErrores = base;
    gCnLogErrores = connect(base, &QObject::destroyed, this, [this] {
        // Cleared before the flush, so guardarLogPendiente does not write through a connection
        // that is being destroyed; it sends the cached lines to the application's warnings
        // instead.
        gDbLogErrores = nullptr;
        guardarLogPendiente();
    });
}

SDatabase& TDtmGnLibre::baseLog() const
{
    if (!gDbLogErrores)
        throw platform::Exception(msg::logSinConexion());
    return *gDbLogErrores;
}

// The program's code as the program master holds it, read on the connection of the log to be
// started; the lookup's query goes back to its connection afterwards, whatever happens.
QString TDtmGnLibre::programaDelMaestro(SDatabase& base, const QString& codProg)
{
    SDatabase* const anterior = QryGnProgr->database();
    QryGnProgr->close();
    // A local object whose destructor restores the query on the normal return and on both kinds of
    // failure: an open that throws and a program that is not found. The query is closed before its
    // connection changes.
    const struct Restaurar
    {
        SQuery* q;
        SDatabase* base;
        ~Restaurar()
        {
            q->close();
            q->setDatabase(base);
        }
    } restaurar{QryGnProgr, anterior};
    QryGnProgr->setDatabase(&base);
    // Blanks are cut at the right, as padding does not count, and the query ignores case. The
    // caller gets the code as the master spells it, not as it was passed.
    QryGnProgr->paramByName(QStringLiteral("PSTCODPROG")).setAsString(platform::TrimRight(codProg));
    QryGnProgr->open();
    if (QryGnProgr->isEmpty())
        throw platform::Exception(msg::programaNoEncontrado());
    // The text is copied out of the field before the destructor above closes the query.
    return platform::Trim(QryGnProgr->fieldByName(QStringLiteral("COD_PROG")).asString());
}

// Works in a fixed order: check the arguments, flush the old log, take over the new identity, move
// the queries, and write the statements that depend on the engine. The unnamed text parameter is
// ignored.
void TDtmGnLibre::InicLog(const QString& pStNomProg, std::int16_t pSmCodigoEmpresa,
                          std::int32_t pInSessionID, SDatabase* pDataBase,
                          const QString& pStCodUsua, TDateTime pDtFecProc, const QString&,
                          std::int32_t pInThreadID)
{
    if (!pDataBase)
        throw platform::Exception(msg::logSinConexion());

    // Everything that can refuse the start runs before anything changes, the program master's
    // lookup included, so a refused start leaves the running log as it was.
    const QString codUsua = platform::Trim(gStCodUsua).isEmpty() ? pStCodUsua : gStCodUsua;
    QString codProg = pStNomProg;
    // The executable's name stands in for a blank program name. It has to pass the same length
    // check and be in the program master as well.
    if (platform::Trim(codProg).isEmpty())
        codProg = nombreEjecutable();
    if (platform::Trim(codProg).isEmpty())
        throw platform::Exception(msg::programaNoEncontrado());
    // Trailing blanks do not count: codes are fixed-length texts padded with blanks.
    if (platform::TrimRight(codUsua).size() > MaxCodigo)
        throw platform::Exception(msg::codigoUsuarioLargo(codUsua));
    if (platform::TrimRight(codProg).size() > MaxCodigo)
        throw platform::Exception(msg::codigoProgramaLargo(codProg));
    codProg = programaDelMaestro(*pDataBase, codProg);

    // Lines cached for the log that ends belong to its connection.
    guardarLogPendiente();
    // The flush above had to run first: AplicarLogCache uses gDbLogErrores and gBoCacheRmtErro,
    // which still describe the old log at that point. It does not throw, so lines that cannot be
    // stored do not stop the new log.
    gStCodUsua = codUsua;
    gStCodProg = codProg;
    gSmCodigoEmpresa = pSmCodigoEmpresa;
    InicLog(); // direct mode, error flag off, run error list empty

    // The cache was emptied and closed by the flush, so no line of the old log travels to the new
    // connection.
    for (SQuery* q : {QryTemporal, QryInsGnDloge, QryUpdGnDloge, QryGnProgr, QryInsGnDlogeCache,
                      QryGnDlogeCount, QryGnDlogeIns})
        q->setDatabase(pDataBase);
    // Also ties the log to the life of the new connection, releasing the previous one.
    seguirBaseLog(pDataBase);

    gDtFecProc = pDtFecProc;
    // Session and thread numbers complete the key, with company, user and program, that identifies
    // the row escribirLog looks for.
    gInRmtLogP = pInSessionID;
    gInRmtThrd = pInThreadID;

    // The engine is asked here, after the program lookup has already run on this connection,
    // because motor answers no while there is no dialect.
    QryUpdGnDloge->close();
    QryUpdGnDloge->setSQL(
        sentenciaActualizacion(motor(pDataBase, &platform::db::Dialect::joinsTextsWithPlus)));
    QryGnDlogeIns->close();
    QryGnDlogeIns->setSQL(sentenciaInsercion(
        motor(QryGnDlogeIns->database(), &platform::db::Dialect::sendsDefaultRowNumbers)));
}

void TDtmGnLibre::InicLogCache(const QString& pStNomProg, std::int16_t pSmCodigoEmpresa,
                               std::int32_t pInSessionID, SDatabase* pDataBase,
                               const QString& pStCodUsua, TDateTime pDtFecProc,
                               const QString& pStSqlQbe, std::int32_t pInThreadID)
{
    // Has to come first: it flushes the previous log and ends in direct mode. If it throws, the
    // lines below do not run and the writing mode is not switched.
    InicLog(pStNomProg, pSmCodigoEmpresa, pInSessionID, pDataBase, pStCodUsua, pDtFecProc,
            pStSqlQbe, pInThreadID);
    // Decided once per log, so that the rows escribirLog fills and the insert that AplicarLogCache
    // builds agree about RMT_ERRO.
    gBoCacheRmtErro =
        motor(QryInsGnDlogeCache->database(), &platform::db::Dialect::sendsDefaultRowNumbers);
    gBoCacheLogErrores = true;
}

// Builds the same markup as GrabarLogCli, "<b>12</b>  text", but for the server log and without
// trimming the message. The line may be cut when it starts a row.
void TDtmGnLibre::GrabarLog(const Variant& pVaCodigo, const QString& pStMenErro)
{
    const QString codigo =
        EsNumero(pVaCodigo)
            ? platform::FormatFloat(QStringLiteral("0"), pVaCodigo.toDouble(m_settings), m_settings)
            : platform::VarToStr(pVaCodigo, m_settings);
    escribirLog(QStringLiteral("<b>") + codigo + QStringLiteral("</b>  ") +
                    LimpiarMensajeBD(pStMenErro),
                true);
}

// Writes the cleaned message with no code in front and asks for no cut.
void TDtmGnLibre::GrabarLogQ2(const QString& pStMenErro)
{
    escribirLog(LimpiarMensajeBD(pStMenErro), false);
}

// Has two ways of writing. In cached mode the line becomes a row of a local dataset, sent to the
// server in batches. In direct mode the session has one row: the first line inserts it and later
// ones are joined to its text.
void TDtmGnLibre::escribirLog(const QString& pStLinea, bool pBoCortar)
{
    // Raised before the write, so the run counts as having errors even if the log cannot be
    // written.
    gBoIndErro = true;
    // The cut applies to the text of a new row, cached or inserted. A line joined to an existing
    // row is sent whole, from pStLinea.
    const QString nueva = pBoCortar ? platform::FirstCharacters(pStLinea, MaxLineaNueva) : pStLinea;
    const bool contarAPedido =
        motor(gDbLogErrores, &platform::db::Dialect::reportsRowCountsOnRequest);
    // Returns the session to SET NOCOUNT ON on engines that report row counts on request. The
    // connection is tested again because it may have gone since the question was asked.
    const auto cerrarSesion = [&] {
        if (contarAPedido && gDbLogErrores)
            gDbLogErrores->execSQL(QStringLiteral("SET NOCOUNT ON"));
    };
    // After a failure the first error is the one reported.
    const auto cerrarTrasFallo = [&] {
        // An exception from this clean-up would replace the one being handled, so it is dropped.
        try {
            cerrarSesion();
        } catch (const std::exception&) {
        }
    };

    if (gBoCacheLogErrores) {
        try {
            SDatabase& base = baseLog();
            SQuery& cache = *QryInsGnDlogeCache;
            // The cache opens at its first line, and again after guardarLogPendiente has closed
            // it. Its query selects no rows, so it starts empty.
            if (!cache.active()) {
                cache.setDatabase(&base);
                cache.open();
            }
            cache.append();
            // From append to post the new row is half filled. If a value fails, cancel removes it
            // so that it does not remain as a pending line.
            try {
                const auto set = [&cache](const char* campo, const Variant& valor) {
                    cache.fieldByName(QString::fromLatin1(campo)).setValue(valor);
                };
                set("ACT_USUA", gStCodUsua);
                set("ACT_HORA", platform::Now());
                set("ACT_ESTA", QStringLiteral("A"));
                set("COD_EMPR", static_cast<int>(gSmCodigoEmpresa));
                set("RMT_LOGP", gInRmtLogP);
                set("COD_USUA", gStCodUsua);
                set("COD_PROG", gStCodProg);
                set("FEC_PROC", gDtFecProc);
                // Left unset when the engine numbers its own rows.
                if (gBoCacheRmtErro)
                    set("RMT_ERRO", 0);
                set("RMT_THRD", gInRmtThrd);
                set("TXT_ERRO", nueva);
                cache.post();
            } catch (...) {
                cache.cancel();
                throw;
            }
            if (cache.recordCount() >= MaxPendientes)
                AplicarLogCache();
        } catch (...) {
            cerrarTrasFallo();
            throw;
        }
        cerrarSesion();
        return;
    }

    try {
        // Inside the try so that a lost connection is reported like other failures, as an error of
        // GrabarLog.
        SDatabase& base = baseLog();
        if (contarAPedido)
            base.execSQL(QStringLiteral("SET NOCOUNT OFF"));
        // Counting the session's row and writing it are one transaction (the caller's, when one
        // is open), so two writers of one session never both insert its row.
        platform::db::Connection& conexion = base.connection();
        platform::db::TransactionScope transaccion(conexion);
        // Locked before the count: a lock taken after it would let another writer insert the same
        // session's row in between.
        conexion.lockUntilTransactionEnds(QStringLiteral("GN_DLOGE"));
        // The numeric part of the key, common to the three statements. User and program are set
        // apart because they differ: the count and the update compare trimmed capitals, while the
        // insert stores the codes as they are.
        const auto clave = [this](SQuery& q) {
            q.paramByName(QStringLiteral("PSM_COD_EMPR")).setAsSmallInt(gSmCodigoEmpresa);
            q.paramByName(QStringLiteral("PIN_RMT_LOGP")).setAsInteger(gInRmtLogP);
            q.paramByName(QStringLiteral("PIN_RMT_THRD")).setAsInteger(gInRmtThrd);
        };
        SQuery& contar = *QryGnDlogeCount;
        contar.close();
        contar.setDatabase(&base);
        clave(contar);
        contar.paramByName(QStringLiteral("PST_COD_USUA"))
            .setAsString(platform::UpperCase(platform::Trim(gStCodUsua)));
        contar.paramByName(QStringLiteral("PST_COD_PROG"))
            .setAsString(platform::UpperCase(platform::Trim(gStCodProg)));
        contar.open();
        const std::int64_t conteo = contar.fieldByName(QStringLiteral("CONTEO")).asInteger();
        // The count is already copied, so the query can close before the write starts.
        contar.close();

        if (conteo <= 0) {
            SQuery& insertar = *QryGnDlogeIns;
            insertar.close();
            insertar.setDatabase(&base);
            clave(insertar);
            insertar.paramByName(QStringLiteral("PST_ACT_USUA")).setAsString(gStCodUsua);
            insertar.paramByName(QStringLiteral("PDT_ACT_HORA")).setAsDateTime(platform::Now());
            insertar.paramByName(QStringLiteral("PST_ACT_ESTA")).setAsString(QStringLiteral("A"));
            insertar.paramByName(QStringLiteral("PST_COD_USUA")).setAsString(gStCodUsua);
            insertar.paramByName(QStringLiteral("PST_COD_PROG")).setAsString(gStCodProg);
            insertar.paramByName(QStringLiteral("PDT_FEC_PROC")).setAsDateTime(gDtFecProc);
            // The parameter exists when sentenciaInsercion was asked for RMT_ERRO, so it is looked
            // for rather than assumed.
            if (auto* rmtErro = insertar.Params().findParam(QStringLiteral("PIN_RMT_ERRO")))
                rmtErro->setAsInteger(0);
            insertar.paramByName(QStringLiteral("PST_TXT_ERRO")).setAsString(nueva);
            insertar.execSQL();
        } else {
            SQuery& actualizar = *QryUpdGnDloge;
            actualizar.close();
            actualizar.setDatabase(&base);
            clave(actualizar);
            actualizar.paramByName(QStringLiteral("PST_COD_USUA"))
                .setAsString(platform::UpperCase(platform::Trim(gStCodUsua)));
            actualizar.paramByName(QStringLiteral("PST_COD_PROG"))
                .setAsString(platform::UpperCase(platform::Trim(gStCodProg)));
            actualizar.paramByName(QStringLiteral("PST_TXT_ERRO")).setAsString(pStLinea);
            actualizar.execSQL();
        }
        // Reached when the count and the write have both succeeded; an exception in either skips
        // it.
        transaccion.commit();
    } catch (const std::exception& e) {
        // The reason is read before the clean-up runs another statement. This path wraps the
        // failure in a new message, whereas the cached path rethrows the original exception.
        const QString razon = platform::messageOf(e);
        cerrarTrasFallo();
        throw platform::Exception(msg::errorGrabarLog(razon));
    }
    cerrarSesion();
}

// Sends the cached lines one by one, each as a row of its own rather than joined to one row as in
// direct mode. One bad line does not hold back the rest, and the failures are reported together at
// the end.
void TDtmGnLibre::AplicarLogCache()
{
    SQuery& cache = *QryInsGnDlogeCache;
    // With nothing pending the connection is not asked for, so a call without one does not throw.
    if (!cache.active() || cache.isEmpty())
        return;
    SDatabase& base = baseLog();
    const QString sentencia = sentenciaInsercion(gBoCacheRmtErro).join(QLatin1Char('\n'));
    // Taken before the loop, because stored rows are removed and the count shrinks. With 3
    // failures in 50 lines the message says 3 of 50, and 3 rows stay cached.
    const int total = cache.recordCount();
    int fallidas = 0;
    QString razon;
    cache.first();
    while (!cache.eof()) {
        QList<platform::appserver::ParamValue> valores;
        for (const ParametroCache& p : parametrosCache)
            valores.append({QString::fromLatin1(p.parametro), p.tipo,
                            cache.fieldByName(QString::fromLatin1(p.campo)).value()});
        try {
            base.execSQL(sentencia, valores);
        } catch (const std::exception& e) {
            // The line stays cached for a later try; the others go on.
            if (fallidas++ == 0)
                razon = platform::messageOf(e);
            cache.next();
            continue;
        }
        // No next() follows, because the loop relies on the cursor standing on the following row
        // after a removal; moving again would skip a line.
        cache.remove(); // stored: it must never be sent again
    }
    if (fallidas > 0)
        throw platform::Exception(msg::logCacheNoAplicado(fallidas, total, razon));
}

// Last chance for cached lines, used before a new log starts and when the connection is destroyed.
// It tries to store them, writes those left to the application's warnings, and closes the cache.
void TDtmGnLibre::guardarLogPendiente() noexcept
{
    try {
        SQuery& cache = *QryInsGnDlogeCache;
        if (!cache.active())
            return;
        // The reason given unless the attempt to store below fails with one of its own.
        QString razon = msg::logSinConexion();
        if (gDbLogErrores && !cache.isEmpty()) {
            try {
                AplicarLogCache();
            } catch (const std::exception& e) {
                razon = platform::messageOf(e);
            }
        }
        // Runs over what is left: nothing after a complete store, the failed rows after a partial
        // one, or all of them when there was no connection.
        for (cache.first(); !cache.eof(); cache.next()) {
            const auto texto = [&cache](const char* campo) {
                return cache.fieldByName(QString::fromLatin1(campo)).asString();
            };
            const auto numero = [&cache](const char* campo) {
                return static_cast<int>(cache.fieldByName(QString::fromLatin1(campo)).asInteger());
            };
            qCWarning(lcGeneral).noquote() << msg::logNoGuardado(
                numero("COD_EMPR"), numero("RMT_LOGP"), texto("COD_USUA"), texto("COD_PROG"),
                numero("RMT_THRD"), texto("TXT_ERRO"), razon);
        }
        // Closing discards the rows, which is why they were written out first. The next cached
        // line opens it again.
        cache.close();
    } catch (const std::exception& e) {
        // The method is noexcept, so an exception that escaped from here would end the program.
        qCWarning(lcGeneral).noquote() << platform::messageOf(e);
    }
}

// Deletes the detail rows first and the header after them, so a failure in the detail leaves the
// header in place. The thread is not part of the condition: lines of all the session's threads go.
void TDtmGnLibre::LimpiarLogErrores(platform::dataset::SDCOMConnection& pDcomCnction,
                                    std::int16_t pSmCodEmpr, std::int32_t pInSessionID,
                                    const QString& pStCodUsua, const QString& pStCodProg)
{
    auto& server = pDcomCnction.AppServer();
    // Listed in the order in which both statements name their parameters; the statement text goes
    // in front of it in each call.
    const QList<Variant> clave{static_cast<int>(pSmCodEmpr), pInSessionID,
                               platform::UpperCase(platform::Trim(pStCodUsua)),
                               platform::UpperCase(platform::Trim(pStCodProg))};
    Variant filas;
    QString error;
    const QString detalle =
        QStringLiteral(" DELETE FROM GN_DLOGE  WHERE (COD_EMPR = :PSM_COD_EMPR)"
                       "    AND (RMT_LOGP = :PIN_RMT_LOGP)"
                       "    AND (UPPER(RTRIM(COD_USUA)) = UPPER(RTRIM(:PST_COD_USUA)))"
                       "    AND (UPPER(RTRIM(COD_PROG)) = UPPER(RTRIM(:PST_COD_PROG))) ");
    // A result of 1 means failure, with its text left in the last argument.
    if (server.EjecutarSQL(QList<Variant>{detalle} + clave, filas, error) == 1)
        throw platform::Exception(msg::errorBorrarDetalleLog(error));
    const QString cabecera =
        QStringLiteral(" DELETE FROM GN_LOGPR  WHERE (COD_EMPR = :PSM_COD_EMPR)"
                       "    AND (RMT_LOGP = :PIN_RMT_LOGP)"
                       "    AND (UPPER(RTRIM(COD_USUA)) = UPPER(RTRIM(:PST_COD_USUA)))"
                       "    AND (UPPER(RTRIM(COD_PROG)) = UPPER(RTRIM(:PST_COD_PROG))) ");
    if (server.EjecutarSQL(QList<Variant>{cabecera} + clave, filas, error) == 1)
        throw platform::Exception(msg::errorBorrarLog(error));
}

// User and program are compared without regard to case but are not trimmed on either side, unlike
// in LimpiarLogErrores.
void TDtmGnLibre::LimpiarRegistroProc(platform::dataset::SDCOMConnection& pDcomCnction,
                                      std::int16_t pSmCodEmpr, std::int32_t pInSessionID,
                                      const QString& pStCodUsua, const QString& pStCodProg)
{
    const QString registro =
        QStringLiteral(" DELETE FROM GN_RGPRO  WHERE (COD_EMPR = :PSM_COD_EMPR) AND"
                       "        (RMT_IPRO = :PIN_RMT_IPRO) AND"
                       "        (UPPER (COD_USUA) = UPPER (:PST_COD_USUA)) AND"
                       "        (UPPER (COD_PROG) = UPPER (:PST_COD_PROG)) ");
    Variant filas;
    QString error;
    if (pDcomCnction.AppServer().EjecutarSQL(
            {registro, static_cast<int>(pSmCodEmpr), pInSessionID, pStCodUsua, pStCodProg}, filas,
            error) == 1)
        throw platform::Exception(msg::errorBorrarRegistroProc(error));
}

// Runs on every connect of DBGnLibre, because these settings belong to the database session and
// are lost with it. With day first, '03/04/2024' is read as 3 April. Drivers other than these two
// are left as they are.
void TDtmGnLibre::DBGnLibreAfterConnect(SDatabase& Sender)
{
    const QString driver = platform::UpperCase(Sender.driverName());
    if (driver == QLatin1String("MSSQL")) {
        Sender.execSQL(QStringLiteral("SET NOCOUNT OFF"));
        Sender.execSQL(QStringLiteral("SET DATEFORMAT dmy"));
    } else if (driver == QLatin1String("ORA")) {
        Sender.execSQL(QStringLiteral("ALTER SESSION SET NLS_DATE_FORMAT = 'DD/MM/YYYY'"));
    }
}

namespace msg {

QString programaNoEncontrado()
{
    return QStringLiteral("Error al iniciar Log de Errores: El código de programa no ha sido "
                          "encontrado en el maestro de programas.");
}

QString codigoProgramaLargo(const QString& codigo)
{
    return QStringLiteral("Error al iniciar Log de Errores: El código de programa '%1' tiene más "
                          "de 8 caracteres.")
        .arg(codigo);
}

QString codigoUsuarioLargo(const QString& codigo)
{
    return QStringLiteral("Error al iniciar Log de Errores: El código de usuario '%1' tiene más "
                          "de 8 caracteres.")
        .arg(codigo);
}

QString errorGrabarLog(const QString& razon)
{
    return QStringLiteral("Error GrabarLog: ") + razon;
}

// Used both as the text of an exception and as the default reason in guardarLogPendiente.
QString logSinConexion()
{
    return QStringLiteral("El Log de Errores no tiene conexión con la base de datos");
}

// The reason is filled in last: a "%1" inside it would otherwise be taken for a placeholder by a
// later arg.
QString logCacheNoAplicado(int fallidas, int total, const QString& razon)
{
    return QStringLiteral("Error al guardar el Log de Errores: %1 de %2 líneas no se guardaron "
                          "y siguen pendientes: %3")
        .arg(fallidas)
        .arg(total)
        .arg(razon);
}

// The line and the reason are free text and go in with a single arg call, which does not look for
// placeholders inside the values it inserts. A line containing "%7" is therefore printed as it is.
QString logNoGuardado(int empresa, int sesion, const QString& usuario, const QString& programa,
                      int hilo, const QString& texto, const QString& razon)
{
    return QStringLiteral("Línea del Log de Errores no guardada (empresa %1, sesión %2, usuario "
                          "%3, programa %4, hilo %5): %6. Motivo: %7")
        .arg(empresa)
        .arg(sesion)
        .arg(usuario, programa)
        .arg(hilo)
        .arg(texto, razon);
}

QString errorBorrarDetalleLog(const QString& razon)
{
    return QStringLiteral("Error al Borrar el Detalle del Log de Errores: ") + razon;
}

QString errorBorrarLog(const QString& razon)
{
    return QStringLiteral("Error al Borrar el Log de Errores: ") + razon;
}

QString errorBorrarRegistroProc(const QString& razon)
{
    return QStringLiteral("Error al Borrar el Registro del Proceso: ") + razon;
}

} // namespace msg

} // namespace general
