/*
 * Builds, runs and stores the reports that users design over a master dataset. The chosen fields
 * become a template laid out on the built-in starting point, and ReporteDinamico binds a template
 * to its datasets, variables and functions. The names "QryDatos" and "QryGnEmpre" tie the two
 * halves together: a cell's expression finds its data only if the source is registered under the
 * same name. Stored designs travel as XML in REP_PLAN; the functions that handle them share one
 * dataset, reopen it on the program's rows and leave its cursor where their last step put it.
 */
#include "MaestroReporteDinamico.h"

#include "MaestroReporteDinamicoTextos.h"
#include "MaestroTemporal.h"
#include "MontoEscrito.h"
#include "clientdataset.h"
#include "exceptions.h"

#include <QStringList>

#include <algorithm>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace master {

namespace tx = textos_reporte_dinamico;
using platform::Exception;
using platform::Variant;
using platform::dataset::SClientDataSet;
using platform::dataset::TField;
using platform::report::Band;
using platform::report::Orientation;
using platform::report::Report;
using platform::report::ReportFunction;
using platform::report::ReportObject;
using platform::report::ReportTemplate;

namespace {

bool esColumnaAuditoria(const QString& nombre)
{
    static const QStringList auditoria = {QStringLiteral("COD_EMPR"), QStringLiteral("ACT_USUA"),
                                          QStringLiteral("ACT_HORA"), QStringLiteral("ACT_ESTA")};
    return auditoria.contains(nombre);
}

// Returns a reference into the template, so edits to the band change the template itself. The list
// of bands must keep its size while such a reference is in use.
Band& banda(ReportTemplate& plantilla, const QString& nombre)
{
    for (Band& b : plantilla.bands)
        if (b.name == nombre)
            return b;
    throw Exception(
        QStringLiteral("La plantilla del reporte dinámico no tiene la banda '%1'").arg(nombre));
}

// Cells of one row take the height of the row's tallest cell.
ReportObject celda(const ReportTemplate& plantilla, const QString& texto, bool negrita,
                   int alineacion, const QRectF& rect)
{
    ReportObject o;
    o.kind = ReportObject::Kind::Text;
    // The name is asked of the template as it stands, so a cell has to be appended to its band
    // before the next one is made.
    o.name = plantilla.uniqueName(QStringLiteral("Memo"));
    o.text = texto;
    o.font.family = QStringLiteral("Arial");
    o.font.pointSize = 8.0;
    o.font.bold = negrita;
    o.alignment = alineacion | Qt::AlignVCenter;
    o.stretch = ReportObject::Stretch::ToBand;
    o.rect = rect;
    return o;
}

} // namespace

ListaCampos CamposReporteDinamico(SClientDataSet& maestro, bool usuarioAuditor)
{
    ListaCampos campos;
    for (int i = 0; i < maestro.fieldCount(); ++i) {
        const TField& f = maestro.field(i);
        const QString nombre = f.fieldName().trimmed().toUpper();
        if (nombre == u"CAS_CONT" || !f.visible())
            continue;
        if (!usuarioAuditor && esColumnaAuditoria(nombre))
            continue;
        // The trimmed upper-case name serves only for the comparisons; the list receives the field
        // name exactly as the dataset gives it.
        campos.append({f.displayLabel(), f.fieldName()});
    }
    return campos;
}

ReportTemplate PlantillaReporteDinamico()
{
    return ReportTemplate::builtin(QStringLiteral("ReporteDinamico"));
}

ReportTemplate FormaQuickDesigner(const ListaCampos& campos)
{
    if (campos.isEmpty())
        throw Exception(tx::sinCampos());
    if (campos.size() > MaximoCamposReporte)
        throw Exception(tx::maximoCampos());

    ReportTemplate plantilla = PlantillaReporteDinamico();
    // The orientation is set before the page is measured, because the column widths below are
    // derived from pageSize().
    plantilla.page.orientation =
        campos.size() >= 10 ? Orientation::Landscape : Orientation::Portrait;
    const double anchoBanda = plantilla.page.pageSize().width() - plantilla.page.margins.left() -
                              plantilla.page.margins.right();
    // For a printable width of 190 and 10 fields each column is 19 wide, and the fourth one (i =
    // 3) starts at 57.
    const double anchoColumna = anchoBanda / double(campos.size());
    constexpr double alto = 4.0;

    Band& encabezado = banda(plantilla, QStringLiteral("Header1"));
    Band& datos = banda(plantilla, QStringLiteral("MasterData1"));
    datos.dataSource = QStringLiteral("QryDatos");
    // The silver ground spans the column header whatever the orientation.
    for (ReportObject& o : encabezado.objects)
        o.rect.setWidth(anchoBanda);

    for (qsizetype i = 0; i < campos.size(); ++i) {
        const QRectF rect(double(i) * anchoColumna, 0.0, anchoColumna, alto);
        // Square brackets enclose expressions in a cell's text, so a literal "[" in a label is
        // doubled: "Total [USD]" is stored as "Total [[USD]".
        encabezado.objects.append(celda(plantilla, QString(campos[i].texto).replace(u'[', u"[["_s),
                                        true, Qt::AlignHCenter, rect));
        datos.objects.append(celda(plantilla,
                                   QStringLiteral("[QryDatos.%1]").arg(campos[i].codigo.toUpper()),
                                   false, Qt::AlignJustify, rect));
    }
    plantilla.validate();
    return plantilla;
}

Report::VariableCallback VariablesReporteDinamico(const ContextoReporteDinamico& contexto)
{
    // The context is captured by value, so the callback stays usable after the caller's object is
    // gone. Returning false reports the name as not handled and leaves valor untouched;
    // gStDefinicion returns true, so its empty text counts as an answer.
    return [contexto](const QString& nombre, Variant& valor) {
        if (nombre.compare(u"gStCodUsua", Qt::CaseInsensitive) == 0)
            valor = Variant(contexto.usuario);
        else if (nombre.compare(u"gStNomProg", Qt::CaseInsensitive) == 0)
            valor = Variant(contexto.programa);
        else if (nombre.compare(u"gStTitulo", Qt::CaseInsensitive) == 0)
            valor = Variant(tx::tituloReporte(contexto.tituloForma));
        else if (nombre.compare(u"gStDefinicion", Qt::CaseInsensitive) == 0)
            valor = Variant(QString());
        else
            return false;
        return true;
    };
}

void RegistrarFuncionesReporte(Report& report)
{
    // The number of arguments is checked before args.front() is read, since front() on an empty
    // list is undefined.
    report.registerFunction(ReportFunction{
        tx::funcionValorEscrito(), tx::categoriaFunciones(), tx::descripcionValorEscrito(),
        [](const QList<Variant>& args) {
            if (args.size() != 1)
                throw Exception(QStringLiteral("ValorEscrito recibe un valor numérico"));
            return Variant(general::MontoEnLetras(args.front().toDouble()));
        }});
}

void AbrirEmpresaReporte(SClientDataSet& cdsGnEmpre, int empresa)
{
    // The dataset is closed before its provider and statement change. The parameter is set only in
    // the branch whose statement declares it, and the company number must fit in 16 bits.
    cdsGnEmpre.close();
    cdsGnEmpre.setProviderName(QStringLiteral("DtsGnEmpre"));
    if (empresa != 0) {
        cdsGnEmpre.setCommandText(tx::sqlEmpresa());
        cdsGnEmpre.paramByName(QStringLiteral("PSM_COD_EMPR"))
            .setAsSmallInt(static_cast<std::int16_t>(empresa));
    } else {
        cdsGnEmpre.setCommandText(tx::sqlEmpresaDefecto());
    }
    cdsGnEmpre.open();
}

Report ReporteDinamico(const ReportTemplate& diseno, SClientDataSet& empresa,
                       SClientDataSet* maestro, const ContextoReporteDinamico& contexto)
{
    // The datasets are handed over by address, so the caller keeps them alive for as long as the
    // report uses them. Without a master, "QryDatos" is simply not registered.
    Report r(diseno);
    r.addDataSource(QStringLiteral("QryGnEmpre"), &empresa);
    if (maestro)
        r.addDataSource(QStringLiteral("QryDatos"), maestro);
    r.setVariableCallback(VariablesReporteDinamico(contexto));
    RegistrarFuncionesReporte(r);
    return r;
}

int NumeroPropuestoReporte(const QList<int>& usados)
{
    // For {1, 3} the search starts at 3, finds it taken and gives 4; the gap at 2 is not filled.
    // For {2, 5} it gives 3 at once.
    int n = int(usados.size()) + 1;
    while (usados.contains(n))
        ++n;
    return n;
}

void AbrirDisenos(SClientDataSet& qrDRepo, const QString& programa)
{
    qrDRepo.close();
    qrDRepo.setCommandText(tx::sqlDisenos());
    qrDRepo.paramByName(QStringLiteral("FORDREP")).setAsString(programa);
    qrDRepo.open();
}

QList<int> NumerosDisenos(SClientDataSet& qrDRepo)
{
    QList<int> numeros;
    // The walk moves the cursor of the caller's dataset and ends on the first row, whichever row
    // was current before.
    qrDRepo.first();
    while (!qrDRepo.eof()) {
        numeros.append(int(qrDRepo.fieldByName(QStringLiteral("RMT_DREP")).asInteger()));
        qrDRepo.next();
    }
    qrDRepo.first();
    return numeros;
}

int MaximoFormaReporte(SClientDataSet& qrTemporal, const QString& programa)
{
    const ConsultaTemporal consulta(qrTemporal, tx::sqlMaximo(), {{u"FORDREP"_s, programa}});
    const TField& maximo = consulta->fieldByName(QStringLiteral("MAXIMO"));
    // MAX over no rows still yields one row, holding null, hence the null test instead of a test
    // for an empty result. The value is computed before consulta is destroyed and empties the
    // dataset.
    return maximo.isNull() ? 1 : int(maximo.asInteger()) + 1;
}

void VerificarNombreReporte(const QString& nombre)
{
    // Blankness is judged on the trimmed name but length on the name as given, so surrounding
    // spaces count towards the 50 characters.
    if (nombre.trimmed().isEmpty() || nombre.size() > 50)
        throw Exception(tx::nombreInvalido());
}

void GuardarDiseno(SClientDataSet& qrDRepo, const DisenoNuevo& nuevo)
{
    try {
        // The XML is produced before the dataset is touched, so a layout that cannot be written
        // leaves the dataset as it was.
        const QByteArray xml = nuevo.diseno.toXml();
        AbrirDisenos(qrDRepo, nuevo.programa);
        qrDRepo.setAuditUser(nuevo.usuario);
        qrDRepo.setAuditFields(true);
        qrDRepo.append();
        try {
            qrDRepo.fieldByName(QStringLiteral("FOR_DREP")).setAsString(nuevo.programa);
            qrDRepo.fieldByName(QStringLiteral("RMT_DREP")).setAsInteger(nuevo.numero);
            qrDRepo.fieldByName(QStringLiteral("NOM_DREP")).setAsString(nuevo.nombre);
            qrDRepo.fieldByName(QStringLiteral("RUT_DREP")).setAsString(tx::rutaPlantilla());
            qrDRepo.fieldByName(QStringLiteral("REP_PLAN")).setValue(Variant(xml));
            qrDRepo.post();
        } catch (...) {
            // A failure between append and post would leave a half-filled row pending; it is
            // cancelled here, then rethrown so that the outer handler adds the prefix to the
            // message.
            if (qrDRepo.state() != SClientDataSet::State::Browse)
                qrDRepo.cancel();
            throw;
        }
    } catch (const std::exception& e) {
        throw Exception(tx::errorGuardar() + platform::messageOf(e));
    }
}

std::optional<ReportTemplate> LeerDiseno(SClientDataSet& qrDRepo, const QString& programa,
                                         int numero)
{
    // The dataset stays open afterwards, positioned on the design when it was found.
    AbrirDisenos(qrDRepo, programa);
    if (!qrDRepo.locate(QStringLiteral("RMT_DREP"), {Variant(numero)}))
        return std::nullopt;
    return DisenoActual(qrDRepo);
}

std::optional<ReportTemplate> DisenoActual(SClientDataSet& qrDRepo)
{
    const TField& plan = qrDRepo.fieldByName(QStringLiteral("REP_PLAN"));
    if (plan.isNull())
        return std::nullopt;
    const QByteArray xml = plan.asBytes();
    if (xml.isEmpty())
        return std::nullopt;
    // The name is read before parsing so that the error can tell the user which design failed.
    const QString nombre = qrDRepo.fieldByName(QStringLiteral("NOM_DREP")).asString().trimmed();
    try {
        return ReportTemplate::fromXml(xml);
    } catch (const Exception&) {
        throw Exception(tx::formatoIlegible(nombre));
    }
}

} // namespace master
