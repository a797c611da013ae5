#include "MaestroConsultasGuardadas.h"

#include "MaestroConsultasGuardadasTextos.h"
#include "exceptions.h"
#include "inifile.h"
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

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
    if (where < 0 || (where + 5 < mayusculas.size() && esDeNombre(mayusculas.at(where + 5))))
        return {base, false};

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

} // namespace master
