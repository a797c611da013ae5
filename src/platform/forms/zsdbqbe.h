#pragma once

#include "clientdataset.h"
#include "iappserver.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

#include <functional>

class QTableWidget;

namespace platform::forms {

class TZSDBQbeDialog;

// One comparison of a selection.
enum class Operador
{
    Igual,
    Distinto,
    Menor,
    Mayor,
    MenorIgual,
    MayorIgual,
    Contiene,   // texts only
    EmpiezaPor, // texts only
    Entre,      // both bounds included
};
QString nombreOperador(Operador op);
// The comparisons a field of the type offers.
QList<Operador> operadoresDe(dataset::FieldType type);

// A field the user may select and sort on.
struct CampoQbe
{
    QString name;
    QString label;
    dataset::FieldType type = dataset::FieldType::String;
};

// A condition of the selection: a field of the dataset, a comparison and the value as typed
// (dates day/month/four-digit year, numbers with the decimal comma); value2 is the upper bound of
// Entre.
struct CondicionQbe
{
    QString field;
    Operador op = Operador::Igual;
    QString value;
    QString value2;
    friend bool operator==(const CondicionQbe&, const CondicionQbe&) = default;
};

struct OrdenQbe
{
    QString field;
    bool descending = false;
    friend bool operator==(const OrdenQbe&, const OrdenQbe&) = default;
};

// How typed values are read.
struct OpcionesQbe
{
    QString formatoFecha = QStringLiteral("dd/mm/yyyy");
    bool mayusculas = false; // texts compared in upper case
    // Result columns every wrapped selection is ordered by after the user's own keys, so rows
    // the user's order leaves equal keep the base statement's order.
    QStringList ordenFijo;
};

// A selection made into a statement: the base statement wrapped as
// "select * from (<base>) q where <condition> order by <order>", so every field of the base's
// result (aliases such as fec_soli included) can be compared without ambiguity. Field names come
// only from the offered fields; every value is a parameter PQB_1, PQB_2 ... in order.
struct SentenciaQbe
{
    QString text;
    QString condition; // what goes after "where"; empty without conditions
    QList<appserver::ParamValue> params;
};
// Raises platform::Exception with a Spanish message for a field that is not offered, a comparison
// the field's type does not take, or a value that does not read as the field's type.
SentenciaQbe construirSentenciaQbe(const QString& base, const QList<CampoQbe>& campos,
                                   const QList<CondicionQbe>& condiciones,
                                   const QList<OrdenQbe>& orden, const OpcionesQbe& opciones);

// What the master form's selection adds to its statement.
struct OpcionesMaestro
{
    QString alias;   // of the main table; its columns are named alias + "." (empty: bare)
    QString empresa; // digits; empty or "0" selects no company
    int tag = 0;     // not 0: the base statement already has a WHERE
    QString kquery;  // the program's own clause, used when there are no conditions
};

// The master form's selection: the base statement is extended in place rather than wrapped, so
// that its text stays the form's master statement (its tools read the FROM list and the WHERE of
// it as text). The text is the base less its ORDER BY; then, for a company other than 0,
// " WHERE " (tag 0) or " AND " + prefix + "COD_EMPR = " + the company as an integer; then the
// conditions, prefixed and joined by " AND " after " WHERE " or " AND " as the text already has
// a condition or not, or without conditions the kquery clause as given; then the order, else the
// base's own ORDER BY. The condition of the result is the clause added after the company. The
// fixed order does not apply: the base's order already ties the rows. Raises for a company that
// is not all digits, an alias that is not a plain identifier and the faults of
// construirSentenciaQbe.
SentenciaQbe construirSentenciaMaestro(const QString& base, const QList<CampoQbe>& campos,
                                       const QList<CondicionQbe>& condiciones,
                                       const QList<OrdenQbe>& orden, const OpcionesQbe& opciones,
                                       const OpcionesMaestro& maestro);

// The query-by-example selection button: lets the user select and sort the rows of its dataset.
// Clicking it opens the selection dialog (without a modal loop); the dialog and programs give the
// conditions and the order through setConditions/setOrden and run them with apply, which calls
// OnSetupParametros and reopens the dataset on the wrapped statement.
class TZSDBQbe : public QPushButton
{
    Q_OBJECT

public:
    using Event = std::function<void(TZSDBQbe&)>;

    explicit TZSDBQbe(QWidget* parent = nullptr, const QString& name = QString());
    ~TZSDBQbe() override;

    void SetDataset(dataset::SClientDataSet* dataset);
    dataset::SClientDataSet* Dataset() const { return m_dataset; }

    // Takes the dataset's current statement as the base of later selections, forgets the
    // conditions and the order, and opens the dataset on it when its server is connected (a
    // dataset that cannot reach its server yet opens at the user's first selection). With
    // pBoAuditor the audit columns (ACT_USUA, ACT_HORA, ACT_ESTA) are offered even when
    // ExcluirCampos names them.
    void Inicializar(bool pBoAuditor);
    // The condition of the last selection (what follows "where"), empty without conditions. In
    // master mode the clause added after the company, with its leading " WHERE " or " AND ".
    const QString& Kquery() const { return m_kquery; }
    // Master mode only: the program's own clause (such as " AND 1=0"), added as it stands after
    // the company in place of the user's conditions, which it drops. The statement is rewritten at
    // once; an open dataset is reopened on it, a closed one stays closed. Never give it text
    // typed by a user: it reaches the server unchecked.
    void setKquery(const QString& clause);

    // Master mode: selections extend the base statement in place (construirSentenciaMaestro)
    // instead of wrapping it, with the company, the alias, the tag and the Kquery clause.
    bool ModoMaestro() const { return m_maestro; }
    void setModoMaestro(bool on) { m_maestro = on; }
    // The alias of the master statement's main table; raises for one that is not a plain
    // identifier.
    const QString& Alias() const { return m_alias; }
    void setAlias(const QString& alias);
    const QString& baseStatement() const { return m_base; }

    // Called after the selection's parameters are set and before the dataset reopens, so the
    // form can give the statement's own parameters their values.
    Event OnSetupParametros;

    // Whether the button may narrow the rows already read with the dataset's local filter. Every
    // selection here is run on the server, so the setting is kept for the forms that give it and
    // changes nothing.
    bool PermiteFiltro() const { return m_permiteFiltro; }
    void setPermiteFiltro(bool on) { m_permiteFiltro = on; }
    // Fields never offered, as lines of comma-separated names (without regard to letter case).
    const QStringList& ExcluirCampos() const { return m_excluir; }
    void setExcluirCampos(const QStringList& lines) { m_excluir = lines; }
    // The current company, as a text, for the forms that read it back.
    const QString& Empresa() const { return m_empresa; }
    void setEmpresa(const QString& empresa) { m_empresa = empresa; }
    // How typed dates read.
    const QString& FormatoFecha() const { return m_opciones.formatoFecha; }
    void setFormatoFecha(const QString& formato) { m_opciones.formatoFecha = formato; }
    // Texts are compared in upper case.
    bool Mayusculas() const { return m_opciones.mayusculas; }
    void setMayusculas(bool on) { m_opciones.mayusculas = on; }
    const QStringList& OrdenFijo() const { return m_opciones.ordenFijo; }
    void setOrdenFijo(const QStringList& columnas) { m_opciones.ordenFijo = columnas; }
    int Tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // The fields offered: the dataset's fields (its declared ones when it has them) less the
    // excluded, calculated, binary and Boolean ones and any whose name is not a plain identifier.
    QList<CampoQbe> campos() const;

    void setConditions(const QList<CondicionQbe>& conditions) { m_conditions = conditions; }
    const QList<CondicionQbe>& conditions() const { return m_conditions; }
    void setOrden(const QList<OrdenQbe>& orden) { m_orden = orden; }
    const QList<OrdenQbe>& orden() const { return m_orden; }
    // Runs the conditions and the order (see SentenciaQbe). An invalid selection raises before
    // the dataset is touched; a failure to reopen leaves the dataset closed on the statement it
    // had before.
    void apply();

Q_SIGNALS:
    // After each selection that apply ran successfully.
    void applied();

public:
    // The selection dialog, created on first use and shown with open(), never exec().
    TZSDBQbeDialog* dialog();
    void showDialog();

private:
    SentenciaQbe sentencia(const QList<CondicionQbe>& conditions, const QString& kquery) const;
    // Gives the dataset the statement and its parameters, opening it when open is set; on a
    // failure the dataset is left closed on what it had.
    void run(const SentenciaQbe& s, bool open);

    QPointer<dataset::SClientDataSet> m_dataset;
    bool m_maestro = false;
    QString m_alias;
    QString m_base;
    QString m_applied; // the statement the last apply gave the dataset
    QString m_kquery;
    bool m_auditor = false;
    bool m_permiteFiltro = true;
    QStringList m_excluir;
    QString m_empresa;
    OpcionesQbe m_opciones;
    int m_tag = 0;
    QList<CondicionQbe> m_conditions;
    QList<OrdenQbe> m_orden;
    QPointer<TZSDBQbeDialog> m_dialog;
};

// The selection dialog: one row per offered field with a comparison, a value, an upper bound (for
// "entre") and a sort direction. Rows with a comparison become conditions, rows with a direction
// the order, from top to bottom. Accepting runs the selection; a failure is shown and the dialog
// stays open.
class TZSDBQbeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TZSDBQbeDialog(TZSDBQbe* owner);

    // Rebuilds the rows from the button's fields, conditions and order.
    void reload();
    // What the rows say now.
    QList<CondicionQbe> conditions() const;
    QList<OrdenQbe> orden() const;
    QTableWidget* table() const { return m_table; }

    // Runs the rows' selection on the button; closes the dialog when it succeeds.
    bool acceptSelection();
    void clearRows();

private:
    int rowOf(const QString& field) const;

    TZSDBQbe* m_owner;
    QTableWidget* m_table = nullptr;
    QList<CampoQbe> m_campos;
};

} // namespace platform::forms
