// The saved queries of the master form: the button lists them, an item runs one on the master.
#include "MaestroConsultasGuardadas.h"
#include "Ugnnorma.h"
#include "appcontext.h"
#include "suitepaths.h"

#include <QDir>

namespace master {

using platform::dataset::SClientDataSet;

namespace {

// A menu takes "&" as the mark of its access key, so a file name is shown with each one doubled
// and read back the menu's way: "&&" is a "&", a single one is the mark and goes.
QString comoTitulo(const QString& nombre)
{
    QString titulo = nombre;
    return titulo.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString nombreDeTitulo(const QString& titulo)
{
    QString nombre;
    for (qsizetype i = 0; i < titulo.size(); ++i) {
        if (titulo.at(i) == QLatin1Char('&')) {
            if (i + 1 < titulo.size() && titulo.at(i + 1) == QLatin1Char('&'))
                nombre += titulo.at(++i);
            continue;
        }
        nombre += titulo.at(i);
    }
    return nombre;
}

// The listing finds ".zqb" in any letter case; the item's file is the one listed under its name.
QString archivoConsulta(const QString& carpeta, const QString& nombre)
{
    for (const QString& archivo : ListarConsultasGuardadas(carpeta)) {
        if (archivo.chopped(4) == nombre)
            return QDir(carpeta).filePath(archivo);
    }
    return QDir(carpeta).filePath(nombre + QStringLiteral(".zqb"));
}

} // namespace

void TfrmFormaMaestro::TBtnFiltroClick()
{
    carpetaConsultas =
        platform::suitepaths::suitePath(QStringLiteral("Consultas/T") + objectName());
    PpFiltro->clear();
    for (const QString& archivo : ListarConsultasGuardadas(carpetaConsultas))
        PpFiltro->addAction(comoTitulo(archivo.chopped(4)));
}

void TfrmFormaMaestro::PpFiltroPopup()
{
    for (QAction* item : PpFiltro->actions()) {
        // Once per item, however often the menu opens.
        disconnect(item, &QAction::triggered, this, nullptr);
        connect(item, &QAction::triggered, this,
                [this, item] { ejecutar([this, item] { MyPopupHandler(item); }); });
    }
}

void TfrmFormaMaestro::MyPopupHandler(QAction* item)
{
    SClientDataSet* ds = maestro();
    if (!ds || !item)
        return;
    // Everything is read and checked before the master is touched, so a refused query leaves it
    // open on what it showed.
    const QString alias = HallarAliasTabla();
    const QString archivo = archivoConsulta(carpetaConsultas, nombreDeTitulo(item->text()));
    const QStringList sql = LeerSeccionConsulta(archivo, QStringLiteral("SQL"));
    const QStringList orden = LeerSeccionConsulta(archivo, QStringLiteral("ORDER"));

    const QList<CampoConsulta> campos = CamposConsulta(*ds);
    const CondicionConsulta condicion =
        ConstruirCondicionConsulta(sql, campos, alias, archivo, formatoFechaForma());
    const QString ordenTexto = ConstruirOrdenConsulta(orden, NombresCampos(campos), archivo);
    const int empresa = platform::forms::ApplicationContext::tag();
    const CabezaConsulta cabeza = ConstruirCabezaConsulta(comandoGuardado(), alias, empresa);
    const QString sentencia = ConstruirSentenciaConsulta(cabeza, condicion.texto, ordenTexto);

    ds->close();
    ds->setCommandText(sentencia);
    ds->paramByName(QStringLiteral("P_COD_EMPR")).setAsSmallInt(empresa);
    for (const ParametroConsulta& p : condicion.parametros) {
        platform::dataset::TParam& parametro = ds->paramByName(p.nombre);
        // A name used before may have held a value of another type.
        parametro.setDataType(p.tipo);
        parametro.setValue(p.valor);
    }
    ds->open();
    if (ds->afterScroll)
        ds->afterScroll(*ds);
    DBGFrm->setFocus();
}

} // namespace master
