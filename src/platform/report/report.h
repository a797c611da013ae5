#pragma once

#include "formatsettings.h"
#include "pagemodel.h"
#include "template.h"
#include "variant.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform::dataset {
class SClientDataSet;
}

namespace platform::report {

// A function the formulas of a report may call: "[Nombre(QryDatos.CAMPO, 2)]". category and
// description tell a designer what it is. call gets the arguments' values and raises
// platform::Exception (or a conversion error) for arguments it cannot take.
struct ReportFunction
{
    QString name;
    QString category;
    QString description;
    std::function<Variant(const QList<Variant>& args)> call;
};

// A template bound to its data: prepares the pages that the renderers and the preview show.
//
// Bands are laid out top to bottom inside the margins: on every page the page header, on the
// first one the report title, then the column header; the rows of each master band in template
// order, each followed by the rows of its detail bands and their footers; the master footer
// after the last row; the summary at the end. A band that does not fit above the page footer
// moves to a new page (one taller than an empty page is cut at the footer). The page footer sits
// at the bottom of every page.
class Report
{
public:
    // Answers a report variable; false leaves the default the template declares.
    using VariableCallback = std::function<bool(const QString& name, Variant& value)>;
    // Called before the rows of a detail band are read for the current master row, so the
    // caller can reopen that detail dataset for it.
    using DetailCallback = std::function<void(const QString& detailSource)>;

    Report() = default;
    explicit Report(ReportTemplate reportTemplate) : m_template(std::move(reportTemplate)) {}

    void setTemplate(ReportTemplate reportTemplate) { m_template = std::move(reportTemplate); }
    const ReportTemplate& reportTemplate() const { return m_template; }
    ReportTemplate& reportTemplate() { return m_template; }

    // The dataset that "[name.FIELD]" reads and a data band named after it walks (names in
    // either case). A band walks its dataset from first to eof and puts the cursor back where
    // it was; a dataset only read by headers is used at its current row. A closed or empty
    // dataset gives no rows and empty fields. The report does not own the datasets.
    void addDataSource(const QString& name, dataset::SClientDataSet* dataset);
    void removeDataSource(const QString& name);
    dataset::SClientDataSet* dataSource(const QString& name) const;
    // The names of the data sources as registered, in the order registered.
    const QStringList& dataSourceNames() const { return m_sourceNames; }

    void setVariableCallback(VariableCallback callback) { m_variables = std::move(callback); }
    void setDetailCallback(DetailCallback callback) { m_detail = std::move(callback); }
    // Names are matched in either case; a function of a name already registered replaces it.
    void registerFunction(ReportFunction function);
    // In the order registered.
    const QList<ReportFunction>& functions() const { return m_functions; }
    const ReportFunction* findFunction(const QString& name) const;

    void setFormatSettings(const FormatSettings& fs) { m_fs = fs; }
    const FormatSettings& formatSettings() const { return m_fs; }

    // Lays the report out. Needs a QGuiApplication (texts are measured with real fonts). Raises
    // platform::Exception for a template that does not validate, a data source that is not
    // registered, a function that is not registered, a field a dataset does not have, or a
    // variable that is neither answered nor declared; errors raised by a function pass through.
    PageModel prepare();

private:
    friend class LayoutEngine;

    ReportTemplate m_template;
    QHash<QString, dataset::SClientDataSet*> m_sources; // by upper-case name
    QStringList m_sourceNames;
    VariableCallback m_variables;
    DetailCallback m_detail;
    QList<ReportFunction> m_functions;
    FormatSettings m_fs = FormatSettings::spanish();
};

} // namespace platform::report
