/*
 * Turns the values typed in a grid into one UPDATE over the rows a master statement selects, and
 * runs such a statement together with its log row. CapturarCambios makes the change list,
 * ConstruirUpdate derives the SQL and its values from it, and EjecutarGrupoRegistrado executes a
 * request and logs it in a single transaction. The order of the change list ties text to values,
 * because the placeholders and the values both come from walking it.
 */
#include "MaestroActualizacion.h"

#include "MaestroActualizacionTextos.h"
#include "MaestroTexto.h"
#include "exceptions.h"
#include "format.h"
#include "strutils.h"

namespace master {

using platform::Variant;

namespace {

Variant convertir(const TArregloCampos& fila, const QString& campo, const QString& texto,
                  const platform::FormatSettings& fs)
{
    const QString tipo = platform::Trim(fila.lStTipoCampo);
    // Text leaves before the blank test below, so a blank stays an empty string instead of
    // becoming NULL.
    if (tipo == QLatin1String("S"))
        return texto;
    // Checked before the blank test, so a row without a usable type letter is refused even when
    // its text is blank.
    if (tipo != QLatin1String("N") && tipo != QLatin1String("D"))
        throw platform::Exception(textos::campoSinActualizacion(campo));
    if (texto.isEmpty())
        return Variant::null();
    if (tipo == QLatin1String("N")) {
        platform::Extended numero = 0;
        if (!platform::TryStrToFloat(texto, numero, fs))
            throw platform::Exception(textos::valorNoValido(campo));
        return static_cast<double>(numero);
    }
    platform::TDateTime fecha;
    if (!platform::TryStrToDate(texto, fecha, fs))
        throw platform::Exception(textos::valorNoValido(campo));
    return fecha;
}

} // namespace

QList<CambioGrupo> CapturarCambios(const QList<TArregloCampos>& filas,
                                   const platform::FormatSettings& fs)
{
    QList<CambioGrupo> cambios;
    for (const TArregloCampos& fila : filas) {
        // The raw cell is tested, not the trimmed one: an untouched cell is skipped, while a
        // single space counts as a change. That space trims to "", which clears the field: NULL
        // for "N" and "D", '' for "S".
        if (fila.lStValoCampo.isEmpty())
            continue;
        const QString campo = platform::Trim(fila.lStNombCampo);
        const QString texto = platform::Trim(fila.lStValoCampo);
        cambios.append({campo, texto, convertir(fila, campo, texto, fs)});
    }
    if (cambios.isEmpty())
        throw platform::Exception(textos::sinModificaciones());
    return cambios;
}

QString listaCambios(const QList<CambioGrupo>& cambios)
{
    QStringList entradas;
    for (const CambioGrupo& c : cambios)
        entradas << c.campo + QLatin1Char('=') + c.texto;
    return entradas.join(QLatin1Char(','));
}

QString ConstruirSet(const QList<CambioGrupo>& cambios)
{
    QString set;
    for (const CambioGrupo& c : cambios) {
        // With changes A and B the loop yields "set  A = :PVA_A,  B = :PVA_B".
        set += set.isEmpty() ? QStringLiteral("set ") : QStringLiteral(", ");
        set += QLatin1Char(' ') + c.campo + QStringLiteral(" = :PVA_") + c.campo;
    }
    // These pieces start with a comma, so they need at least one change before them;
    // ConstruirUpdate refuses an empty list first.
    set += QStringLiteral(", ACT_USUA = :PST_COD_USUA");
    set += QStringLiteral(", ACT_HORA = :PDT_ACT_HORA");
    set += QStringLiteral(", ACT_ESTA = :PST_ACT_ESTA");
    return set;
}

SentenciaGrupo ConstruirUpdate(const QString& commandText, const QList<CambioGrupo>& cambios)
{
    if (cambios.isEmpty())
        throw platform::Exception(textos::sinModificaciones());
    const TablaWhere partes = ExtraerTablaWhere(commandText);
    SentenciaGrupo sentencia;
    sentencia.sql = QStringLiteral("Update ") + partes.tabla + QLatin1Char(' ') +
                    ConstruirSet(cambios) + QLatin1Char(' ') + partes.condicion;
    // Only the typed values are gathered; the three audit parameters that follow them in the SET
    // list are left for the caller to supply.
    for (const CambioGrupo& c : cambios)
        sentencia.valores << c.valor;
    return sentencia;
}

QString tablaLogGrupo(const QString& sentencia, const QString& letra)
{
    QString t = platform::UpperCase(sentencia);
    const bool borrado = letra == QLatin1String("D");
    // For example, "Update TABLA set  A = :PVA_A" is upper-cased and cut to "UPDATE TABLA ", which
    // ends as "TABLA". If the word is not found, nothing is cut.
    const qsizetype corte = t.indexOf(borrado ? QLatin1String("WHERE") : QLatin1String("SET"));
    if (corte >= 0)
        t.truncate(corte);
    t.remove(borrado ? QLatin1String("DELETE") : QLatin1String("UPDATE"));
    t.remove(QLatin1String("FROM"));
    return platform::Trim(t);
}

void GrabarLogGrupo(platform::appserver::IAppServer& server, const QString& sentencia,
                    const QString& letra, const QString& usuario)
{
    const platform::TDateTime fecha = server.BuscarFechaServidor();
    platform::appserver::ejecutarSQL(
        server, {QStringLiteral("INSERT INTO GN_LOGBO (LOG_TIPO, LOG_USUA, LOG_FECH, LOG_TABL, "
                                "LOG_REGI) VALUES (:LOG_TIPO, :LOG_USUA, :LOG_FECH, :LOG_TABL, "
                                ":LOG_REGI)"),
                 letra, usuario, fecha, tablaLogGrupo(sentencia, letra), sentencia});
}

qint64 EjecutarGrupoRegistrado(platform::appserver::IAppServer& server,
                               const QList<Variant>& request, const QString& sentenciaLog,
                               const QString& letra, const QString& usuario,
                               const QString& prefijoError)
{
    // Begun outside the try, so a failure to begin goes straight to the caller without a rollback.
    server.beginTransaction();
    try {
        Variant data;
        QString error;
        // A result of 1 means the server refused the statement; throwing here hands it to the
        // rollback below.
        if (server.EjecutarSQL(request, data, error) == 1)
            throw platform::Exception(prefijoError + QLatin1Char('\r') + error);
        // The inner try only rewords a logging failure; the new exception still reaches the outer
        // handler, which undoes the group statement as well.
        try {
            GrabarLogGrupo(server, sentenciaLog, letra, usuario);
        } catch (const std::exception& e) {
            throw platform::Exception(textos::logNoRegistrado(platform::messageOf(e)));
        }
        server.commitTransaction();
        return data.toInt64();
    } catch (...) {
        // The transaction may already have ended when the exception comes from the commit or
        // later, so rollback runs only if one is still open.
        if (server.inTransaction())
            server.rollbackTransaction();
        throw;
    }
}

} // namespace master
