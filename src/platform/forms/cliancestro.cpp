/*
 * Supplies the base form of the maintenance forms with its helpers: a list of run-time components,
 * a list of extra export choices, a table of outside libraries and calls to server methods by
 * name. ExecRemoteFunction finds the name in a fixed table whose adapters give the differing
 * server methods one signature. The library dialog takes its rows from dependInfo() when it is
 * constructed. Creating the form also starts the modal watch and routes report dialogs through the
 * shared choosers.
 */
#include "cliancestro.h"

#include "choosers.h"
#include "clientdataset.h"
#include "exceptions.h"
#include "formsmessages.h"
#include "modal.h"
#include "plugins.h"
#include "prompts.h"
#include "version.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace platform::forms {

// Both are null until assigned, so code that may run without a form has to test them first.
std::unique_ptr<TZListComponents> gRntmComps;
std::unique_ptr<TZDatasetToExportList> gExportarConDetalle;

// --- TZListComponents ---

void TZListComponents::add(QObject* component)
{
    // Null and components already held are ignored, so adding one twice does not count it twice.
    if (component && !m_items.contains(component))
        m_items.append(component);
}

QObject* TZListComponents::ItemByName(const QString& name) const
{
    // Entries whose object was destroyed remain as null pointers and are skipped. The comparison
    // is case-sensitive, and the earliest added component wins when two share a name.
    for (const QPointer<QObject>& item : m_items)
        if (item && item->objectName() == name)
            return item;
    return nullptr;
}

int TZListComponents::count() const
{
    // Counts living components, not list entries: three added and one destroyed gives 2.
    int n = 0;
    for (const QPointer<QObject>& item : m_items)
        if (item)
            ++n;
    return n;
}

// --- TZDatasetToExportList ---

TZDatasetToExportItem& TZDatasetToExportList::add(TZDatasetToExportItem item)
{
    // Each item has its own heap allocation, so the returned reference stays valid when later
    // additions make the list grow.
    m_items.append(std::make_shared<TZDatasetToExportItem>(std::move(item)));
    return *m_items.last();
}

QStringList TZDatasetToExportList::Titulos(const QString& prefix) const
{
    // The prefix takes index 0 and shifts the items by one: choosing entry 2 means item(1), and
    // entry 0 means no extra item.
    QStringList out{prefix};
    for (const auto& item : m_items)
        out << item->titulo;
    return out;
}

// --- The dependency list ---

QList<DependInfo> dependInfo()
{
    using plugins::Plugin;
    // This order is the row order of the dialog.
    static constexpr std::array all{Plugin::Params, Plugin::Error, Plugin::Grafica, Plugin::Correo,
                                    Plugin::ManRepo};
    QString folder;
    try {
        folder = plugins::pluginFolder();
    } catch (const plugins::EPluginError&) {
        // Without the loader's own file there is no folder: every library reads as absent.
    }
    QList<DependInfo> out;
    for (Plugin plugin : all) {
        DependInfo info;
        info.nombre = plugins::pluginName(plugin);
        // A folder "/opt/lib" and the name "ZOpParams" give "/opt/lib/ZOpParams.so". With no
        // folder the path stays empty, and the file check below is skipped.
        info.ruta = folder.isEmpty()
                        ? QString()
                        : folder + QLatin1Char('/') + info.nombre + QStringLiteral(".so");
        // Only what is known is told: listing the libraries never loads one.
        if (plugins::handle(plugin))
            info.estado = msg::libreriaCargada();
        else if (!info.ruta.isEmpty() && QFileInfo(info.ruta).isFile())
            info.estado = msg::libreriaDisponible();
        else
            info.estado = msg::libreriaAusente();
        out << info;
    }
    return out;
}

// The rows are a snapshot: a library loaded while the dialog is open does not change its state
// here.
TDlgDependInfo::TDlgDependInfo(QWidget* owner)
    : QDialog(owner), m_table(new QTableWidget(this)), m_version(projectVersion())
{
    setObjectName(QStringLiteral("DlgDependInfo"));
    setWindowTitle(msg::tituloDependInfo());
    auto* layout = new QVBoxLayout(this);
    auto* version = new QLabel(msg::versionModulo(m_version), this);
    version->setObjectName(QStringLiteral("LblVersion"));
    layout->addWidget(version);

    const QList<DependInfo> infos = dependInfo();
    const QStringList headers = msg::columnasDependInfo();
    m_table->setObjectName(QStringLiteral("TblLibrerias"));
    // The headers set the number of columns, while the loop below fills columns 0 to 2. The header
    // list therefore has to hold three texts, since rows() expects an item in every cell.
    m_table->setColumnCount(static_cast<int>(headers.size()));
    m_table->setHorizontalHeaderLabels(headers);
    m_table->setRowCount(static_cast<int>(infos.size()));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < infos.size(); ++row) {
        const DependInfo& info = infos.at(row);
        m_table->setItem(row, 0, new QTableWidgetItem(info.nombre));
        m_table->setItem(row, 1, new QTableWidgetItem(info.ruta));
        m_table->setItem(row, 2, new QTableWidgetItem(info.estado));
    }
    m_table->resizeColumnsToContents();
    layout->addWidget(m_table);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(msg::botonAceptar(), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtnAceptar"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(640, 260);
}

// Reads the texts back from the table widget rather than calling dependInfo() again, so the result
// matches what is displayed.
QList<QStringList> TDlgDependInfo::rows() const
{
    QList<QStringList> out;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        QStringList line;
        for (int col = 0; col < m_table->columnCount(); ++col)
            line << m_table->item(row, col)->text();
        out << line;
    }
    return out;
}

QString TDlgDependInfo::version() const
{
    return m_version;
}

// --- TFrmCliAncestro ---

TFrmCliAncestro::TFrmCliAncestro(QWidget* parent) : QWidget(parent)
{
    // Disabled with its grids while any dialog of it or of its tools runs; the watch ends with
    // the form. The reports' own dialogs (preview, print, their warnings) run the same way.
    watchModal(this);
    // Sets process-wide handlers, so each further form simply installs the same ones again.
    useChoosersForReportExports();
}

void TFrmCliAncestro::InicLanguage(dataset::SClientDataSet* /*dataset*/, const QString& user,
                                   const QString& program)
{
    m_user = user;
    m_program = program;
}

void TFrmCliAncestro::Traducir(QObject* /*formOrModule*/)
{
    // Spanish is the only language the suite's texts are written in.
}

namespace {

using RemoteCall = int (*)(appserver::IAppServer&, const QList<Variant>&, QList<Variant>&,
                           QString&);

// A missing argument reads as an empty string, so a short input list does not go out of range.
QString inputText(const QList<Variant>& input, qsizetype index)
{
    return index < input.size() ? input.at(index).toString() : QString();
}

// One row of the dispatch table. The lambdas below capture nothing, which is what lets them
// convert to plain function pointers and the table be constexpr.
struct RemoteFunction
{
    const char* name;
    RemoteCall call;
};

// Methods that return a code pass it through; those without one report 0 and leave the error
// empty. A new server method becomes callable by name once it has a row here.
constexpr std::array remoteFunctions{
    RemoteFunction{"EjecutarSQL",
                   [](appserver::IAppServer& s, const QList<Variant>& in, QList<Variant>& out,
                      QString& error) {
                       Variant data;
                       const int rc = s.EjecutarSQL(in, data, error);
                       // The method fills a single Variant, wrapped here as a one-element list.
                       // This happens whatever the code, so a failed call also leaves one element
                       // in the output.
                       out = {data};
                       return rc;
                   }},
    RemoteFunction{"DiviPol",
                   [](appserver::IAppServer& s, const QList<Variant>& in, QList<Variant>& out,
                      QString& error) { return s.DiviPol(in, out, error); }},
    RemoteFunction{"ProgramLogin",
                   [](appserver::IAppServer& s, const QList<Variant>& in, QList<Variant>& out,
                      QString& error) { return s.ProgramLogin(in, out, error); }},
    RemoteFunction{
        "BuscarFechaServidor",
        [](appserver::IAppServer& s, const QList<Variant>&, QList<Variant>& out, QString&) {
            out = {Variant(s.BuscarFechaServidor())};
            return 0;
        }},
    RemoteFunction{
        "AsignaEmpresa",
        [](appserver::IAppServer& s, const QList<Variant>& in, QList<Variant>&, QString&) {
            s.AsignaEmpresa(in);
            return 0;
        }},
    RemoteFunction{
        "ActualizarSalidas",
        [](appserver::IAppServer& s, const QList<Variant>& in, QList<Variant>&, QString&) {
            s.ActualizarSalidas(inputText(in, 0));
            return 0;
        }},
    RemoteFunction{
        "Set_Appserver",
        [](appserver::IAppServer& s, const QList<Variant>& in, QList<Variant>&, QString&) {
            s.Set_Appserver(inputText(in, 0), inputText(in, 1));
            return 0;
        }},
};

} // namespace

int TFrmCliAncestro::ExecRemoteFunction(dataset::SDCOMConnection& connection, const QString& name,
                                        const QList<Variant>& input, QList<Variant>& output,
                                        QString& error)
{
    output.clear();
    error.clear();
    // Checked before the name is looked up, so an unknown name on a closed connection raises
    // instead of returning 1.
    if (!connection.connected())
        throw platform::Exception(dataset::msg::notConnected());
    for (const RemoteFunction& f : remoteFunctions) {
        // Surrounding blanks are dropped as well as case, so " divipol " finds DiviPol. The call's
        // code is returned unchanged, and an exception from it passes through to the caller.
        if (name.trimmed().compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return f.call(connection.AppServer(), input, output, error);
    }
    // Reached when no row matched; the message quotes the name as the caller gave it, blanks
    // included.
    error = msg::funcionRemotaInexistente(name);
    return 1;
}

int TFrmCliAncestro::InputOptionSelect(const QString& caption, const QStringList& options)
{
    // Goes through the prompts() service, like the error boxes, instead of building a dialog here.
    return prompts().choose(caption, options);
}

void TFrmCliAncestro::verDlgDependInfo()
{
    // Falls back to the form's top-level window when there is no dialog owner. The dialog lives on
    // the stack, so it is destroyed as soon as runModal returns.
    TDlgDependInfo dialog(dialogOwner() ? dialogOwner() : window());
    runModal(dialog);
}

} // namespace platform::forms
