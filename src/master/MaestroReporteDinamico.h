#pragma once

#include "MaestroCamposExportar.h"
#include "report.h"
#include "template.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace platform::dataset {
class SClientDataSet;
}

namespace master {

// --- Fields ---

// The fields a user-designed report offers, in dataset order: the visible ones, calculated and
// lookup fields too, but never CAS_CONT, and the company and audit columns only for a user who
// may see audit columns. Names are compared trimmed and in any case. Text = display label, code
// = field name.
ListaCampos CamposReporteDinamico(platform::dataset::SClientDataSet& maestro, bool usuarioAuditor);

// --- The layout ---

// Most fields the automatic layout puts on one line.
inline constexpr int MaximoCamposReporte = 13;

// The shipped starting point: the company heading, the column header "Header1", the data band
// "MasterData1" over "QryDatos" and the footer.
platform::report::ReportTemplate PlantillaReporteDinamico();

// The automatic layout of the chosen fields over the starting point: portrait for up to nine
// fields, landscape for ten or more; one column per field across the printable width, its label
// in the column header (bold, centred; printed as it reads, brackets too) and its value in the data
// band ("[QryDatos.<FIELD>]", justified), both 4 mm high and stretched to the band's tallest cell,
// named "Memo<n>". No field raises the "no field" message, more than MaximoCamposReporte the
// limit's message.
platform::report::ReportTemplate FormaQuickDesigner(const ListaCampos& campos);

// --- The report ---

// What a user-designed report answers for its variables.
struct ContextoReporteDinamico
{
    QString usuario;
    QString programa;
    QString tituloForma;
};
// Answers gStCodUsua, gStNomProg, gStTitulo ("Reporte Dinámico " + the form's title) and
// gStDefinicion (empty); other variables keep the values of the design.
platform::report::Report::VariableCallback
VariablesReporteDinamico(const ContextoReporteDinamico& contexto);

// Registers ValorEscrito(valor): the amount in words of a number.
void RegistrarFuncionesReporte(platform::report::Report& report);

// Opens the company heading of a report (provider DtsGnEmpre, the dataset on its server): the
// company's row, or for company 0 the default company's.
void AbrirEmpresaReporte(platform::dataset::SClientDataSet& cdsGnEmpre, int empresa);

// The report over a design as a user-designed report runs: "QryGnEmpre" the company heading,
// "QryDatos" the master dataset (when there is one), the context's variables and ValorEscrito.
platform::report::Report ReporteDinamico(const platform::report::ReportTemplate& diseno,
                                         platform::dataset::SClientDataSet& empresa,
                                         platform::dataset::SClientDataSet* maestro,
                                         const ContextoReporteDinamico& contexto);

// --- Stored designs ---

// The number a new design's name proposes: from the count of stored designs + 1, the first one
// no stored design uses.
int NumeroPropuestoReporte(const QList<int>& usados);

// Opens the program's stored designs (program names in any case) on the dataset of provider
// DtsPDRepo.
void AbrirDisenos(platform::dataset::SClientDataSet& qrDRepo, const QString& programa);
// The numbers of the designs the dataset holds.
QList<int> NumerosDisenos(platform::dataset::SClientDataSet& qrDRepo);

// The number the next stored design of a program gets: the largest stored + 1, or 1 when there
// is none. Runs on the scratch dataset (provider DtsPTemporal), left closed.
int MaximoFormaReporte(platform::dataset::SClientDataSet& qrTemporal, const QString& programa);

// A new design's name must not be blank and must fit its column (50 characters).
void VerificarNombreReporte(const QString& nombre);

// Stores a design as number `numero` of the program, its name `nombre` and its layout's XML,
// stamped by the user on the server's clock. The dataset is reopened on the program's designs.
// Any failure raises with "Error al guardar el Reporte Dinámico: " before its message.
struct DisenoNuevo
{
    QString usuario;
    QString programa;
    int numero = 0;
    QString nombre;
    platform::report::ReportTemplate diseno;
};
void GuardarDiseno(platform::dataset::SClientDataSet& qrDRepo, const DisenoNuevo& nuevo);

// The layout of the dataset's current design: none when its REP_PLAN is null or empty. A layout
// this version cannot read raises the message that names the design.
std::optional<platform::report::ReportTemplate>
DisenoActual(platform::dataset::SClientDataSet& qrDRepo);

// The stored design number `numero` of the program: none when the program has no such design or
// it holds no layout. A layout this version cannot read (another format, a script, a DOCTYPE, too
// large) raises the message that names the design.
std::optional<platform::report::ReportTemplate>
LeerDiseno(platform::dataset::SClientDataSet& qrDRepo, const QString& programa, int numero);

} // namespace master
