/*
 * Prepares the values that group statements are sent with. Callers gather named values, from the
 * master's parameters and from valoresActualizacion, and solicitudGrupo puts them in the order the
 * statement asks for. Both sides read parameter names with the same parser, so they agree on what
 * counts as a parameter.
 */
#include "MaestroGrupos.h"

#include "MaestroGruposTextos.h"
#include "exceptions.h"
#include "paramscanner.h"

#include <algorithm>

namespace master {

using platform::Variant;
namespace tg = textos_grupos;

QList<Variant> valoresEnOrden(const QString& sentencia, const QList<ValorNombrado>& valores)
{
    // The server's own reading of the text, so literals and comments hide parameters alike.
    const platform::db::ParsedStatement leida = platform::db::parseStatement(sentencia);
    QList<Variant> orden;
    orden.reserve(leida.names.size());
    for (const QString& nombre : leida.names) {
        // The first match wins, so where two sources share a name, the value listed earlier is the
        // one sent.
        const auto valor =
            std::find_if(valores.cbegin(), valores.cend(), [&nombre](const ValorNombrado& v) {
                return v.first.compare(nombre, Qt::CaseInsensitive) == 0;
            });
        if (valor == valores.cend())
            throw platform::Exception(tg::parametroSinValor(nombre));
        orden << valor->second;
    }
    return orden;
}

QList<Variant> solicitudGrupo(const QString& sentencia, const QList<ValorNombrado>& valores)
{
    // The trimmed text is both parsed and sent. Two distinct parameters give a list of three: the
    // statement, then two values.
    const QString texto = sentencia.trimmed();
    QList<Variant> solicitud{texto};
    solicitud << valoresEnOrden(texto, valores);
    return solicitud;
}

QList<ValorNombrado> parametrosMaestro(const platform::dataset::TParams& params)
{
    QList<ValorNombrado> valores;
    for (const platform::dataset::TParam& p : params.items()) {
        // A null date takes the other branch, so it stays null instead of being read as a date.
        if (p.dataType() == platform::dataset::FieldType::DateTime && !p.isNull())
            valores.append({p.name(), p.asDateTime()});
        else
            valores.append({p.name(), p.value()});
    }
    return valores;
}

QList<ValorNombrado> valoresActualizacion(const SentenciaGrupo& sentencia, const QString& usuario,
                                          platform::TDateTime hora)
{
    QStringList grupo;
    for (const QString& nombre : platform::db::parseStatement(sentencia.sql).names)
        if (nombre.startsWith(QLatin1String("PVA_"), Qt::CaseInsensitive))
            grupo << nombre;
    // Pairing is by position, so the counts must agree before at(i) is used: PVA_A and PVA_B need
    // exactly two values.
    if (grupo.size() != sentencia.valores.size())
        throw platform::Exception(tg::valoresNoCoinciden());
    QList<ValorNombrado> valores;
    for (qsizetype i = 0; i < grupo.size(); ++i)
        valores.append({grupo.at(i), sentencia.valores.at(i)});
    valores.append({QStringLiteral("PST_COD_USUA"), usuario});
    valores.append({QStringLiteral("PDT_ACT_HORA"), hora});
    valores.append({QStringLiteral("PST_ACT_ESTA"), QStringLiteral("M")});
    return valores;
}

QString mensajeActualizacionFallida(const QString& mensaje)
{
    // Only a message that starts with this exact prefix and carriage return yields a server
    // reason; otherwise that part is empty and two carriage returns meet.
    const QString rehusada = tg::errorActualizacion() + QLatin1Char('\r');
    const QString servidor =
        mensaje.startsWith(rehusada) ? mensaje.mid(rehusada.size()) : QString();
    return tg::actualizacionFallida() + QLatin1Char('\r') + servidor + QLatin1Char('\r') + mensaje;
}

} // namespace master
