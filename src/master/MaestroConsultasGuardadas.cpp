#include "MaestroConsultasGuardadas.h"

#include "MaestroConsultasGuardadasTextos.h"
#include "clientdataset.h"
#include "exceptions.h"
#include "format.h"
#include "inifile.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace master {

namespace {

bool esUtf8(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    // The decoder's result is lazy: only turning it into a string decodes and sets the error.
    const QString texto = utf8(bytes);
    return !utf8.hasError();
}

} // namespace

QStringList ListarConsultasGuardadas(const QString& carpeta)
{
    QDir dir(carpeta);
    if (!dir.exists())
        return {};
    dir.setFilter(QDir::Files | QDir::Readable);
    dir.setSorting(QDir::Name);
    QStringList nombres;
    for (const QString& nombre : dir.entryList()) {
        if (nombre.endsWith(QStringLiteral(".zqb"), Qt::CaseInsensitive))
            nombres.append(nombre);
    }
    return nombres;
}

QStringList LeerSeccionConsulta(const QString& archivo, const QString& seccion)
{
    QFile file(archivo);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Exception(textos::ConsultaIlegible(archivo, file.errorString()));
    if (file.size() > TamanoMaximoConsulta)
        throw platform::Exception(textos::ConsultaDemasiadoGrande(archivo));
    const QByteArray bytes = file.read(TamanoMaximoConsulta + 1);
    if (bytes.size() > TamanoMaximoConsulta)
        throw platform::Exception(textos::ConsultaDemasiadoGrande(archivo));
    const bool utf8 = esUtf8(bytes);
    file.close();

    const platform::IniFile ini(archivo);
    QStringList lineas = ini.sectionValues(seccion);
    if (!utf8) {
        // The settings reader takes a non-UTF-8 file byte for byte (Latin-1); the bytes 0x80 to
        // 0x9F mean other letters in Windows-1252.
        for (QString& linea : lineas) {
            for (QChar& c : linea) {
                if (c.unicode() >= 0x80 && c.unicode() <= 0x9F)
                    c = platform::fromWindows1252(QByteArray(1, char(c.unicode()))).front();
            }
        }
    }
    return lineas;
}

namespace {

using platform::Variant;
using platform::dataset::FieldType;

// A line of the SQL section that the builder does not accept.
struct LineaRechazada
{};

// A master field named by a key or an expression: as it is written in the clause, and its type.
struct CampoEscrito
{
    QString texto;
    FieldType tipo;
};

CampoEscrito resolverCampo(const QString& referencia, const QList<CampoConsulta>& campos,
                           const QString& alias)
{
    const QString ref = referencia.trimmed();
    QString nombre = ref;
    QString prefijo;
    const qsizetype punto = ref.indexOf(QLatin1Char('.'));
    if (punto >= 0) {
        prefijo = ref.left(punto);
        nombre = ref.mid(punto + 1);
        if (alias.isEmpty() || QString::compare(prefijo, alias, Qt::CaseInsensitive) != 0)
            throw LineaRechazada{};
    }
    const auto campo = std::find_if(campos.cbegin(), campos.cend(), [&](const CampoConsulta& c) {
        return !nombre.isEmpty() && QString::compare(c.nombre, nombre, Qt::CaseInsensitive) == 0;
    });
    if (campo == campos.cend())
        throw LineaRechazada{};
    return {prefijo.isEmpty() ? campo->nombre : alias + QLatin1Char('.') + campo->nombre,
            campo->tipo};
}

bool esTexto(FieldType tipo)
{
    return tipo == FieldType::String || tipo == FieldType::Memo;
}

bool esEntero(FieldType tipo)
{
    return tipo == FieldType::SmallInt || tipo == FieldType::Integer || tipo == FieldType::LargeInt;
}

// The value of an operand for a field of the given type.
ParametroConsulta tipar(const QString& texto, FieldType tipo, const platform::FormatSettings& fs)
{
    if (esTexto(tipo))
        return {QString(), FieldType::String, Variant(texto)};
    if (esEntero(tipo) || tipo == FieldType::Float) {
        static const QRegularExpression numero(QStringLiteral("^[+-]?[0-9]+(?:[.,][0-9]+)?$"));
        const QString t = texto.trimmed();
        if (!numero.match(t).hasMatch())
            throw LineaRechazada{};
        QString escrito = t;
        escrito.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        if (esEntero(tipo) && !escrito.contains(QLatin1Char('.'))) {
            const qint64 entero = escrito.toLongLong(&ok);
            if (!ok)
                throw LineaRechazada{};
            return {QString(), tipo, Variant(static_cast<std::int64_t>(entero))};
        }
        const double real = escrito.toDouble(&ok);
        if (!ok)
            throw LineaRechazada{};
        return {QString(), FieldType::Float, Variant(real)};
    }
    if (tipo == FieldType::DateTime) {
        const QString t = texto.trimmed();
        const QDate iso = QDate::fromString(t, QStringLiteral("yyyy/MM/dd"));
        if (iso.isValid())
            return {QString(), FieldType::DateTime, Variant(platform::TDateTime::fromQDate(iso))};
        platform::TDateTime fecha;
        if (!platform::TryStrToDate(t, fecha, fs))
            throw LineaRechazada{};
        return {QString(), FieldType::DateTime, Variant(fecha)};
    }
    // Logical, binary and unknown fields have no value a query file could give them.
    throw LineaRechazada{};
}

// Reads the operands of a value: each stands alone (up to a blank) or between single quotes, a
// doubled quote standing for one. Words in between are given back in capitals, so the caller can
// check them.
class Lector
{
public:
    explicit Lector(const QString& texto) : m_texto(texto) {}

    bool fin()
    {
        saltarBlancos();
        return m_pos >= m_texto.size();
    }
    QString operando()
    {
        saltarBlancos();
        if (m_pos >= m_texto.size())
            throw LineaRechazada{};
        QString valor;
        if (m_texto.at(m_pos) == QLatin1Char('\'')) {
            for (++m_pos;; ++m_pos) {
                if (m_pos >= m_texto.size())
                    throw LineaRechazada{};
                if (m_texto.at(m_pos) == QLatin1Char('\'')) {
                    if (m_pos + 1 < m_texto.size() && m_texto.at(m_pos + 1) == QLatin1Char('\'')) {
                        valor += QLatin1Char('\'');
                        ++m_pos;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                valor += m_texto.at(m_pos);
            }
            // A quoted operand ends at a blank or at the end.
            if (m_pos < m_texto.size() && !m_texto.at(m_pos).isSpace())
                throw LineaRechazada{};
            return valor;
        }
        while (m_pos < m_texto.size() && !m_texto.at(m_pos).isSpace()) {
            if (m_texto.at(m_pos) == QLatin1Char('\''))
                throw LineaRechazada{};
            valor += m_texto.at(m_pos++);
        }
        return valor;
    }
    QString palabra()
    {
        saltarBlancos();
        QString valor;
        while (m_pos < m_texto.size() && !m_texto.at(m_pos).isSpace())
            valor += m_texto.at(m_pos++);
        return valor.toUpper();
    }
    // The longest of the comparison operators at this place; empty when there is none.
    QString operador(bool conIgual)
    {
        saltarBlancos();
        const QStringView resto = QStringView(m_texto).mid(m_pos);
        for (const QLatin1String op :
             {QLatin1String("<="), QLatin1String(">="), QLatin1String("<>"), QLatin1String("<"),
              QLatin1String(">"), QLatin1String("=")}) {
            if (!conIgual && op == QLatin1String("="))
                continue;
            if (resto.startsWith(op)) {
                m_pos += op.size();
                return QString(op);
            }
        }
        return {};
    }
    // The name characters (letters, digits, "_" and ".") at this place.
    QString referencia()
    {
        saltarBlancos();
        QString valor;
        while (m_pos < m_texto.size() &&
               (m_texto.at(m_pos).isLetterOrNumber() || m_texto.at(m_pos) == QLatin1Char('_') ||
                m_texto.at(m_pos) == QLatin1Char('.')))
            valor += m_texto.at(m_pos++);
        return valor;
    }

private:
    void saltarBlancos()
    {
        while (m_pos < m_texto.size() && m_texto.at(m_pos).isSpace())
            ++m_pos;
    }

    const QString& m_texto;
    qsizetype m_pos = 0;
};

// Builds the conditions of the lines one by one, numbering their parameters.
class Condiciones
{
public:
    Condiciones(const QList<CampoConsulta>& campos, const QString& alias,
                const platform::FormatSettings& fs)
        : m_campos(campos), m_alias(alias), m_fs(fs)
    {}

    // The condition of one line; empty when the line gives none.
    QString linea(const QString& linea)
    {
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        if (igual < 0)
            throw LineaRechazada{};
        const CampoEscrito clave = resolverCampo(linea.left(igual), m_campos, m_alias);
        const QString escrito = linea.mid(igual + 1);
        const QString valor = escrito.trimmed();
        if (valor.isEmpty() || valor == QLatin1String("yyyy/mm/dd") ||
            valor.contains(QLatin1String("yyyy")) || valor.contains(QLatin1String("/yy")) ||
            valor.contains(QLatin1String("yy/")))
            return {};

        if (valor.startsWith(QLatin1Char('<')) || valor.startsWith(QLatin1Char('>')))
            return comparacion(clave, valor, false);
        // An expression is looked for before an interval, as the values were always read.
        if (clave.tipo != FieldType::DateTime &&
            valor.contains(QLatin1String("EXPR"), Qt::CaseInsensitive)) {
            if (!valor.startsWith(QLatin1String("EXPR"), Qt::CaseInsensitive))
                throw LineaRechazada{};
            return expresion(valor.mid(4));
        }
        if (valor.contains(QLatin1String("BETWEEN"), Qt::CaseInsensitive))
            return intervalo(clave, valor);
        if (esTexto(clave.tipo) && escrito.contains(QLatin1Char('%')))
            return clave.texto + QStringLiteral(" like ") + parametro(escrito, clave.tipo);
        return clave.texto + QStringLiteral(" = ") +
               parametro(esTexto(clave.tipo) ? escrito : valor, clave.tipo);
    }

    QList<ParametroConsulta> parametros;

private:
    QString parametro(const QString& texto, FieldType tipo)
    {
        ParametroConsulta p = tipar(texto, tipo, m_fs);
        p.nombre = QStringLiteral("PQB_") + QString::number(parametros.size() + 1);
        parametros.append(p);
        return QLatin1Char(':') + p.nombre;
    }

    QString comparacion(const CampoEscrito& campo, const QString& texto, bool conIgual)
    {
        Lector lector(texto);
        return comparacionLeida(campo, lector, conIgual);
    }

    QString expresion(const QString& texto)
    {
        Lector lector(texto);
        const CampoEscrito campo = resolverCampo(lector.referencia(), m_campos, m_alias);
        return comparacionLeida(campo, lector, true);
    }

    // The rest of the reader as the operator and the one operand of a comparison of the field.
    QString comparacionLeida(const CampoEscrito& campo, Lector& lector, bool conIgual)
    {
        const QString op = lector.operador(conIgual);
        if (op.isEmpty())
            throw LineaRechazada{};
        const QString operando = lector.operando();
        if (!lector.fin())
            throw LineaRechazada{};
        return campo.texto + QLatin1Char(' ') + op + QLatin1Char(' ') +
               parametro(operando, campo.tipo);
    }

    QString intervalo(const CampoEscrito& campo, const QString& texto)
    {
        Lector lector(texto);
        if (lector.palabra() != QLatin1String("BETWEEN"))
            throw LineaRechazada{};
        const QString desde = lector.operando();
        if (lector.palabra() != QLatin1String("AND"))
            throw LineaRechazada{};
        const QString hasta = lector.operando();
        if (!lector.fin())
            throw LineaRechazada{};
        const QString primero = parametro(desde, campo.tipo);
        return campo.texto + QStringLiteral(" BETWEEN ") + primero + QStringLiteral(" AND ") +
               parametro(hasta, campo.tipo);
    }

    const QList<CampoConsulta>& m_campos;
    const QString& m_alias;
    const platform::FormatSettings& m_fs;
};

} // namespace

CondicionConsulta ConstruirCondicionConsulta(const QStringList& lineas,
                                             const QList<CampoConsulta>& campos,
                                             const QString& alias, const QString& archivo,
                                             const platform::FormatSettings& fs)
{
    const QString empresa = QStringLiteral("WHERE ") +
                            (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) +
                            QStringLiteral("COD_EMPR = :P_COD_EMPR");
    Condiciones condiciones(campos, alias, fs);
    QStringList partes;
    int numero = 0;
    for (const QString& linea : lineas) {
        ++numero;
        try {
            const QString condicion = condiciones.linea(linea);
            if (!condicion.isEmpty())
                partes.append(condicion);
        } catch (const LineaRechazada&) {
            throw platform::Exception(
                textos::ConsultaLineaNoValida(archivo, QStringLiteral("SQL"), numero, linea));
        }
    }
    if (partes.isEmpty())
        return {empresa, {}};
    return {empresa + QStringLiteral(" AND ") + partes.join(QStringLiteral(" and ")),
            condiciones.parametros};
}

QList<CampoConsulta> CamposConsulta(platform::dataset::SClientDataSet& ds)
{
    QList<CampoConsulta> campos;
    if (ds.fieldCount() > 0) {
        for (int i = 0; i < ds.fieldCount(); ++i)
            campos.append({ds.field(i).fieldName(), ds.field(i).dataType()});
        return campos;
    }
    for (const platform::dataset::FieldDef& def : ds.fieldDefs())
        campos.append({def.name, def.type});
    return campos;
}

QStringList NombresCampos(const QList<CampoConsulta>& campos)
{
    QStringList nombres;
    nombres.reserve(campos.size());
    for (const CampoConsulta& c : campos)
        nombres << c.nombre;
    return nombres;
}

QString ConstruirOrdenConsulta(const QStringList& lineas, const QStringList& campos,
                               const QString& archivo)
{
    QStringList partes;
    int numero = 0;
    for (const QString& linea : lineas) {
        ++numero;
        const QString valor = linea.mid(linea.indexOf(QLatin1Char('=')) + 1);
        // Characters 1 to 8 name the column, 9 to 11 are blank and the direction follows; a longer
        // name would be cut short, so anything in the gap refuses the line.
        const QString escrito = valor.left(8).trimmed();
        const QString hueco = valor.mid(8, 3).trimmed();
        const QString sentido = valor.mid(11).trimmed().toUpper();
        const auto encontrado = std::find_if(campos.cbegin(), campos.cend(), [&](const QString& c) {
            return !escrito.isEmpty() && QString::compare(c, escrito, Qt::CaseInsensitive) == 0;
        });
        const bool sentidoValido = sentido.isEmpty() || sentido == QStringLiteral("ASC") ||
                                   sentido == QStringLiteral("DESC");
        if (encontrado == campos.cend() || !hueco.isEmpty() || !sentidoValido)
            throw platform::Exception(
                textos::ConsultaLineaNoValida(archivo, QStringLiteral("ORDER"), numero, linea));
        const QString& campo = *encontrado;
        partes.append(sentido.isEmpty() ? campo : campo + QLatin1Char(' ') + sentido);
    }
    if (partes.isEmpty())
        return {};
    return QStringLiteral("ORDER BY ") + partes.join(QLatin1Char(','));
}

namespace {

bool esDeNombre(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The first place of `buscado` in `texto` that stands alone: no name character or point before
// it, no digit after it. -1 when there is none.
qsizetype buscarEntero(const QString& texto, const QString& buscado, qsizetype desde = 0)
{
    for (qsizetype i = texto.indexOf(buscado, desde); i >= 0; i = texto.indexOf(buscado, i + 1)) {
        const qsizetype fin = i + buscado.size();
        const bool antesLibre =
            i == 0 || (!esDeNombre(texto.at(i - 1)) && texto.at(i - 1) != QLatin1Char('.'));
        const bool despuesLibre = fin == texto.size() || !texto.at(fin).isDigit();
        if (antesLibre && despuesLibre)
            return i;
    }
    return -1;
}

} // namespace

CabezaConsulta ConstruirCabezaConsulta(const QString& base, const QString& alias, int empresa)
{
    // "=3" is read as "= 3" so one form of the company condition is enough to look for.
    const QString codigo = QString::number(empresa);
    const QString igualCodigo = QLatin1Char('=') + codigo;
    QString normal = base;
    for (qsizetype i = normal.indexOf(igualCodigo); i >= 0; i = normal.indexOf(igualCodigo, i + 2))
        normal.insert(i + 1, QLatin1Char(' '));
    const QString mayusculas = normal.toUpper();

    const qsizetype where = buscarEntero(mayusculas, QStringLiteral("WHERE"));
    if (where < 0 || (where + 5 < mayusculas.size() && esDeNombre(mayusculas.at(where + 5)))) {
        // The filter brings its own order; one of the base's would stand before the new WHERE.
        static const QRegularExpression orden(QStringLiteral("(^|[^A-Z0-9_.])ORDER\\s+BY\\b"));
        const QRegularExpressionMatch m = orden.match(mayusculas);
        return {m.hasMatch() ? normal.left(m.capturedEnd(1)).trimmed() : base, false};
    }

    const QString empresaTexto =
        (alias.isEmpty() ? QString() : alias.toUpper() + QLatin1Char('.')) +
        QStringLiteral("COD_EMPR = ") + codigo;
    const QString condicion = mayusculas.mid(where + 5).trimmed();
    if (condicion.startsWith(empresaTexto) &&
        (condicion.size() == empresaTexto.size() || !condicion.at(empresaTexto.size()).isDigit()))
        return {normal.left(where), false};

    const qsizetype lugar = buscarEntero(mayusculas, empresaTexto, where + 5);
    if (lugar < 0)
        throw platform::Exception(textos::ConsultaSinCondicionEmpresa());
    return {normal.left(lugar), true};
}

QString ConstruirSentenciaConsulta(const CabezaConsulta& cabeza, const QString& condicion,
                                   const QString& orden)
{
    // The condition is built here and opens with its own WHERE; that word is all there is to take
    // away when the head keeps conditions of its own.
    QString texto = condicion;
    if (cabeza.sinWhere && texto.startsWith(QLatin1String("WHERE "), Qt::CaseInsensitive))
        texto.remove(0, 6);
    return cabeza.cabeza + QLatin1Char(' ') + texto + QLatin1Char(' ') + orden;
}

} // namespace master
