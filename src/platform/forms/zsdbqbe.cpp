/*
 * Turns rows of field, operator and typed value into a parameterised SQL selection and runs it on
 * a dataset. The dialog hands its conditions and order to the button; apply builds the statement
 * through one of two builders, which share Constructor, and run puts it on the dataset, going back
 * to the earlier statement if something throws. Typed values travel as bound parameters, while
 * field names and the alias go into the text and have to pass esIdentificador. m_base holds the
 * statement without a selection, so a new selection starts from it instead of stacking on the last
 * one.
 */
#include "zsdbqbe.h"

#include "appcontext.h"
#include "exceptions.h"
#include "format.h"
#include "formsmessages.h"
#include "modal.h"
#include "sqltext.h"
#include "strutils.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

namespace platform::forms {

using dataset::FieldType;

namespace {

// Names that pass are written unquoted into SQL text. COD_EMPR passes; 1A, A.B and an empty name
// don't.
bool esIdentificador(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// A field of unknown type counts as text, so it gets the LIKE operators and its value is bound as
// a string without conversion.
bool esTexto(FieldType t)
{
    return t == FieldType::String || t == FieldType::Memo || t == FieldType::Unknown;
}

bool esEntero(FieldType t)
{
    return t == FieldType::SmallInt || t == FieldType::Integer || t == FieldType::LargeInt;
}

// Columns that an auditor gets offered even when the exclusion list names them; see campos.
bool esAuditoria(const QString& name)
{
    static const QStringList audit = {QStringLiteral("ACT_USUA"), QStringLiteral("ACT_HORA"),
                                      QStringLiteral("ACT_ESTA")};
    return audit.contains(name, Qt::CaseInsensitive);
}

// LIKE treats "%" and "_" as wildcards; a typed one must match itself.
QString escaparLike(const QString& s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s) {
        // The backslash is escaped as well, because the LIKE built in add declares it as the
        // escape character: 50%_a becomes 50\%\_a.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// Builds the condition text and its parameters.
class Constructor
{
public:
    Constructor(const QList<CampoQbe>& campos, const OpcionesQbe& opciones,
                const QString& prefix = QString())
        : m_campos(campos), m_opciones(opciones), m_prefix(prefix)
    {
        // Typed numbers and dates are read with Spanish settings, except that the date layout is
        // the caller's.
        m_fs = FormatSettings::spanish();
        m_fs.shortDateFormat = opciones.formatoFecha;
    }

    // Checks the operator against the field's type, sends dates to fecha and builds ranges, LIKE
    // patterns and plain comparisons itself. The values pile up in params across calls, so params
    // is complete only after the last add.
    QString add(const CondicionQbe& c)
    {
        const CampoQbe& campo = find(c.field);
        // The dialog lists operators from operadoresDe, so its conditions already fit; other
        // callers of the builders are held to the same list here.
        if (!operadoresDe(campo.type).contains(c.op))
            throw platform::Exception(msg::condicionNoValida(campo.label, nombreOperador(c.op)));
        const QString f = m_prefix + campo.name;
        if (campo.type == FieldType::DateTime)
            return fecha(campo, c);
        if (c.op == Operador::Entre) {
            // Numbered in the order they appear in the text.
            const QString from = param(campo, c.value);
            const QString to = param(campo, c.value2);
            return f + QStringLiteral(" between ") + from + QStringLiteral(" and ") + to;
        }
        if (c.op == Operador::Contiene || c.op == Operador::EmpiezaPor) {
            // For Contiene, a typed ab_c gives the pattern %AB\_C%; EmpiezaPor drops the leading
            // percent sign. An empty value throws in texto, so it can't turn into a pattern that
            // matches every text.
            const QString typed = texto(campo, c.value);
            const QString pattern = (c.op == Operador::Contiene ? QStringLiteral("%") : QString()) +
                                    escaparLike(AnsiUpperCase(typed)) + QStringLiteral("%");
            // Upper case on both sides: the engines differ in whether LIKE ignores case.
            return QStringLiteral("upper(") + f + QStringLiteral(") like ") +
                   bind(FieldType::String, pattern) + QStringLiteral(" escape '\\'");
        }
        return f + QLatin1Char(' ') + nombreOperador(c.op) + QLatin1Char(' ') +
               param(campo, c.value);
    }

    QString order(const OrdenQbe& o) const
    {
        const CampoQbe& campo = find(o.field);
        return m_prefix + campo.name + (o.descending ? QStringLiteral(" desc") : QString());
    }

    QList<appserver::ParamValue> params;

private:
    // Returns the field from campos, so the SQL takes its spelling from there and not from the
    // condition or order that named it. This is why the builders need to check just the names in
    // campos; a name not found there throws.
    const CampoQbe& find(const QString& name) const
    {
        for (const CampoQbe& c : m_campos)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return c;
        throw platform::Exception(msg::campoNoValido(name));
    }

    // The number comes from the size of params, so the first value becomes :PQB_1 and the second
    // :PQB_2. Callers that need two values store the first placeholder in a variable before
    // building the text, because C++ doesn't fix the order in which the operands of + are
    // evaluated.
    QString bind(FieldType type, const Variant& value)
    {
        const QString name = QStringLiteral("PQB_%1").arg(params.size() + 1);
        params.append({name, type, value});
        return QLatin1Char(':') + name;
    }

    // Blanks count as a value here, unlike for numbers and dates: a single space passes and is
    // compared as typed.
    QString texto(const CampoQbe& campo, const QString& typed) const
    {
        if (typed.isEmpty())
            throw platform::Exception(msg::faltaValor(campo.label));
        return m_opciones.mayusculas ? AnsiUpperCase(typed) : typed;
    }

    // A value as the field's type, bound.
    QString param(const CampoQbe& campo, const QString& typed)
    {
        if (esTexto(campo.type))
            return bind(FieldType::String, texto(campo, typed));
        if (Trim(typed).isEmpty())
            throw platform::Exception(msg::faltaValor(campo.label));
        // Every integer width is bound as 64 bits, so 40000 typed for a SmallInt field is accepted
        // here.
        if (esEntero(campo.type)) {
            qint64 v = 0;
            if (!TryStrToInt64(typed, v))
                throw platform::Exception(msg::valorNoValido(campo.label, typed));
            return bind(FieldType::LargeInt, static_cast<std::int64_t>(v));
        }
        // What is neither text nor integer is read as a number. Dates don't reach this point from
        // add, which sends them to fecha first.
        Extended v = 0;
        if (!TryStrToFloat(typed, v, m_fs))
            throw platform::Exception(msg::valorNoValido(campo.label, typed));
        return bind(FieldType::Float, static_cast<double>(v));
    }

    TDateTime dia(const CampoQbe& campo, const QString& typed) const
    {
        if (Trim(typed).isEmpty())
            throw platform::Exception(msg::faltaValor(campo.label));
        static const QRegularExpression fourDigits(QStringLiteral("\\d{4}"));
        TDateTime v;
        // A format with yyyy demands four digits in a row, so under dd/mm/yyyy a typed 01/02/24 is
        // refused rather than given a guessed century.
        const bool fullYear =
            !m_fs.shortDateFormat.contains(QStringLiteral("yyyy"), Qt::CaseInsensitive) ||
            fourDigits.match(typed).hasMatch();
        if (!fullYear || !TryStrToDate(Trim(typed), v, m_fs))
            throw platform::Exception(msg::valorNoValido(campo.label, typed));
        return v.datePart();
    }

    // Dates compare by whole days: a value with a time of day still belongs to its day.
    QString fecha(const CampoQbe& campo, const CondicionQbe& c)
    {
        const QString f = m_prefix + campo.name;
        const TDateTime d = dia(campo, c.value);
        const auto at = [&](TDateTime t) { return bind(FieldType::DateTime, t); };
        // Whole days become bounds at midnight, with d + 1 as the next midnight. For 10 March,
        // MenorIgual means before 11 March and Mayor means from 11 March on, so a row stamped
        // 15:30 on the 10th matches the first and not the second.
        switch (c.op) {
        case Operador::Igual: {
            const QString from = at(d);
            return QLatin1Char('(') + f + QStringLiteral(" >= ") + from + QStringLiteral(" and ") +
                   f + QStringLiteral(" < ") + at(d + 1) + QLatin1Char(')');
        }
        // The brackets are needed: the terms are later joined with "and", which binds tighter than
        // the "or" in here.
        case Operador::Distinto: {
            const QString from = at(d);
            return QLatin1Char('(') + f + QStringLiteral(" < ") + from + QStringLiteral(" or ") +
                   f + QStringLiteral(" >= ") + at(d + 1) + QLatin1Char(')');
        }
        case Operador::Menor:
            return f + QStringLiteral(" < ") + at(d);
        case Operador::MenorIgual:
            return f + QStringLiteral(" < ") + at(d + 1);
        case Operador::Mayor:
            return f + QStringLiteral(" >= ") + at(d + 1);
        case Operador::MayorIgual:
            return f + QStringLiteral(" >= ") + at(d);
        // The last day is included whole: 1 to 3 March becomes from the 1st and before the 4th.
        // Reversed ends aren't swapped and match no row.
        case Operador::Entre: {
            const TDateTime hasta = dia(campo, c.value2);
            const QString from = at(d);
            return QLatin1Char('(') + f + QStringLiteral(" >= ") + from + QStringLiteral(" and ") +
                   f + QStringLiteral(" < ") + at(hasta + 1) + QLatin1Char(')');
        }
        // add has already refused these two for dates; if one did arrive, it would end in the
        // throw below.
        case Operador::Contiene:
        case Operador::EmpiezaPor:
            break;
        }
        throw platform::Exception(msg::condicionNoValida(campo.label, nombreOperador(c.op)));
    }

    // Both are references, so the lists and options passed in must outlive the Constructor; the
    // builders keep it as a local for that reason.
    const QList<CampoQbe>& m_campos;
    const OpcionesQbe& m_opciones;
    QString m_prefix;
    FormatSettings m_fs;
};

} // namespace

// The dialog shows these texts, and Constructor::add writes the six comparison ones straight into
// the SQL. Those six therefore have to stay valid SQL operators, whatever reads well on screen.
QString nombreOperador(Operador op)
{
    switch (op) {
    case Operador::Igual:
        return msg::operadorIgual();
    case Operador::Distinto:
        return msg::operadorDistinto();
    case Operador::Menor:
        return msg::operadorMenor();
    case Operador::Mayor:
        return msg::operadorMayor();
    case Operador::MenorIgual:
        return msg::operadorMenorIgual();
    case Operador::MayorIgual:
        return msg::operadorMayorIgual();
    case Operador::Contiene:
        return msg::operadorContiene();
    case Operador::EmpiezaPor:
        return msg::operadorEmpiezaPor();
    case Operador::Entre:
        return msg::operadorEntre();
    }
    return {};
}

// This list feeds both the dialog's choices and the check in Constructor::add, so an operator
// added here needs a branch there, and one in fecha if dates get it.
QList<Operador> operadoresDe(FieldType type)
{
    QList<Operador> ops = {Operador::Igual, Operador::Distinto,   Operador::Menor,
                           Operador::Mayor, Operador::MenorIgual, Operador::MayorIgual};
    if (esTexto(type))
        ops << Operador::Contiene << Operador::EmpiezaPor;
    ops << Operador::Entre;
    return ops;
}

// Wraps the base as a subquery, so conditions and order can name the columns it returns without
// regard to its own joins or filters. A range of 3 to 7 on NUM gives "select * from (base) q where
// NUM between :PQB_1 and :PQB_2", with 3 and 7 in params.
SentenciaQbe construirSentenciaQbe(const QString& base, const QList<CampoQbe>& campos,
                                   const QList<CondicionQbe>& condiciones,
                                   const QList<OrdenQbe>& orden, const OpcionesQbe& opciones)
{
    // The whole field list is checked, used or not, so one bad name makes the call throw.
    for (const CampoQbe& c : campos)
        if (!esIdentificador(c.name))
            throw platform::Exception(msg::campoNoValido(c.name));
    Constructor b(campos, opciones);
    QStringList terms;
    for (const CondicionQbe& c : condiciones)
        terms << b.add(c);
    QStringList keys;
    for (const OrdenQbe& o : orden)
        keys << b.order(o);
    // Taken before the fixed keys join the list, so ordenFijo alone doesn't cause the wrapping:
    // with no conditions and no user order, the base comes back untouched and without the fixed
    // order.
    const bool ordenUsuario = !keys.isEmpty();
    for (const QString& c : opciones.ordenFijo) {
        if (!esIdentificador(c))
            throw platform::Exception(msg::campoNoValido(c));
        keys << c;
    }

    SentenciaQbe s;
    s.condition = terms.join(QStringLiteral(" and "));
    s.params = b.params;
    if (terms.isEmpty() && !ordenUsuario) {
        s.text = base;
        return s;
    }
    s.text = QStringLiteral("select * from (") + TrimRight(base) + QStringLiteral(") q");
    if (!terms.isEmpty())
        s.text += QStringLiteral(" where ") + s.condition;
    if (!keys.isEmpty())
        s.text += QStringLiteral(" order by ") + keys.join(QStringLiteral(", "));
    return s;
}

namespace {

// The company as an integer, 0 for none; only the digits 0 to 9 are taken.
qint64 empresaMaestro(const QString& empresa)
{
    if (empresa.isEmpty())
        return 0;
    // The value ends up in the SQL as plain digits, so a sign, blank or letter throws. A text of 0
    // gives 0 as well and adds no company condition.
    for (const QChar c : empresa)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw platform::Exception(msg::empresaNoValida(empresa));
    // Digits alone can still be too large for 64 bits, which toLongLong reports through ok.
    bool ok = false;
    const qint64 v = empresa.toLongLong(&ok);
    if (!ok)
        throw platform::Exception(msg::empresaNoValida(empresa));
    return v;
}

} // namespace

// Appends to the base instead of wrapping it, so conditions refer to the base's own tables and may
// need the alias. With alias M, tag 0, company 3 and a range on NUM, the base is followed by
// "WHERE M.COD_EMPR = 3 AND M.NUM between :PQB_1 and :PQB_2".
SentenciaQbe construirSentenciaMaestro(const QString& base, const QList<CampoQbe>& campos,
                                       const QList<CondicionQbe>& condiciones,
                                       const QList<OrdenQbe>& orden, const OpcionesQbe& opciones,
                                       const OpcionesMaestro& maestro)
{
    if (!maestro.alias.isEmpty() && !esIdentificador(maestro.alias))
        throw platform::Exception(msg::aliasNoValido(maestro.alias));
    for (const CampoQbe& c : campos)
        if (!esIdentificador(c.name))
            throw platform::Exception(msg::campoNoValido(c.name));
    const qint64 empresa = empresaMaestro(maestro.empresa);
    const QString prefix = maestro.alias.isEmpty() ? QString() : maestro.alias + QLatin1Char('.');
    Constructor b(campos, opciones, prefix);
    QStringList terms;
    for (const CondicionQbe& c : condiciones)
        terms << b.add(c);
    QStringList keys;
    for (const OrdenQbe& o : orden)
        keys << b.order(o);

    // The base's own order is set aside so that clauses can go in before it. It returns at the end
    // unless the user chose an order, which replaces it.
    const MasterText master(base);
    SentenciaQbe s;
    s.text = master.withoutOrder();
    // A nonzero tag says that the base already has a WHERE, and the clauses then continue with
    // AND. The text isn't searched for one here, so the tag has to agree with the base.
    bool hasWhere = maestro.tag != 0;
    if (empresa != 0) {
        s.text += (hasWhere ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + prefix +
                  QStringLiteral("COD_EMPR = ") + QString::number(empresa);
        hasWhere = true;
    }
    // The condition keeps its connector, so it has the same form as a clause given to setKquery.
    // kquery is used only when there are no conditions and is appended as it stands, so it must
    // bring its own leading space and AND or WHERE.
    if (!terms.isEmpty())
        s.condition = (hasWhere ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) +
                      terms.join(QStringLiteral(" AND "));
    else
        s.condition = maestro.kquery;
    s.text += s.condition;
    if (!keys.isEmpty())
        s.text += QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
    else if (!master.orderPart.isEmpty())
        s.text += QLatin1Char(' ') + master.orderPart;
    s.params = b.params;
    return s;
}

// --- TZSDBQbe ---

TZSDBQbe::TZSDBQbe(QWidget* parent, const QString& name) : QPushButton(parent)
{
    setObjectName(name);
    setText(msg::botonSeleccion());
    setToolTip(msg::tituloSeleccion());
    // showDialog throws when there is no dataset, and an exception must not escape from a slot
    // into Qt's event loop, hence guarded.
    connect(this, &QPushButton::clicked, this, [this] { guarded(this, [this] { showDialog(); }); });
}

// The dialog's parent is the button's window, so Qt wouldn't necessarily remove it together with
// the button, and it keeps a pointer back to the button.
TZSDBQbe::~TZSDBQbe()
{
    delete m_dialog.data();
}

// Takes the dataset's present text as the base and forgets the selection, without opening
// anything. If the text is still empty, apply and setKquery pick it up later.
void TZSDBQbe::SetDataset(dataset::SClientDataSet* dataset)
{
    m_dataset = dataset;
    m_base = dataset ? dataset->commandText() : QString();
    m_applied.clear();
    m_kquery.clear();
    m_conditions.clear();
    m_orden.clear();
}

// Drops the selection and returns to the base, then opens the dataset if there is a base and a
// connected server. A master goes through its builder even without conditions, because the company
// clause still has to be added.
void TZSDBQbe::Inicializar(bool pBoAuditor)
{
    m_auditor = pBoAuditor;
    m_conditions.clear();
    m_orden.clear();
    m_kquery.clear();
    if (!m_dataset)
        return;
    // A statement the button itself gave the dataset is not a new base: wrapping it again would
    // nest the old selection inside the new one.
    if (m_applied.isEmpty() || m_dataset->commandText() != m_applied)
        m_base = m_dataset->commandText();
    // Cleared only now, because the comparison above needs the old text.
    m_applied.clear();
    if (m_dialog)
        m_dialog->reload();
    dataset::SDCOMConnection* server = m_dataset->remoteServer();
    if (m_base.trimmed().isEmpty() || !server || !server->connected())
        return;
    if (m_maestro) {
        run(sentencia({}, {}), true);
        return;
    }
    m_dataset->close();
    m_dataset->setCommandText(m_base);
    // Called between setting the text and opening, so the handler can fill in the parameters of
    // the statement about to run.
    if (OnSetupParametros)
        OnSetupParametros(*this);
    m_dataset->open();
}

// Refused at once if it isn't a plain name, as it goes unquoted in front of the fields. Empty
// means no prefix. Nothing is rerun; the next statement built uses it.
void TZSDBQbe::setAlias(const QString& alias)
{
    if (!alias.isEmpty() && !esIdentificador(alias))
        throw platform::Exception(msg::aliasNoValido(alias));
    m_alias = alias;
}

// Replaces the conditions with a ready clause and keeps the order. The dataset is reopened only if
// it was open. The conditions are cleared after run succeeds, so a failure leaves them as they
// were.
void TZSDBQbe::setKquery(const QString& clause)
{
    if (!m_maestro)
        throw platform::Exception(msg::kquerySoloMaestro());
    if (!m_dataset)
        throw platform::Exception(msg::sinDatosSeleccion());
    if (m_base.isEmpty())
        m_base = m_dataset->commandText();
    const SentenciaQbe s = sentencia({}, clause);
    run(s, m_dataset->active());
    m_conditions.clear();
}

SentenciaQbe TZSDBQbe::sentencia(const QList<CondicionQbe>& conditions, const QString& kquery) const
{
    if (m_maestro)
        return construirSentenciaMaestro(m_base, campos(), conditions, m_orden, m_opciones,
                                         {m_alias, m_empresa, m_tag, kquery});
    return construirSentenciaQbe(m_base, campos(), conditions, m_orden, m_opciones);
}

// Lists the fields a user may select on. An exclusion line can name several, separated by commas,
// and case and surrounding blanks don't matter.
QList<CampoQbe> TZSDBQbe::campos() const
{
    QList<CampoQbe> out;
    if (!m_dataset)
        return out;
    QStringList excluded;
    for (const QString& line : m_excluir)
        for (const QString& name : line.split(QLatin1Char(',')))
            if (!name.trimmed().isEmpty())
                excluded << name.trimmed();
    const auto offer = [&](const dataset::FieldDef& d, const QString& label) {
        // Fields that aren't plain data, blobs, booleans and names unfit for SQL text are left out
        // first, so being an auditor doesn't bring those back.
        if (d.effectiveKind() != dataset::FieldKind::Data || d.type == FieldType::Blob ||
            d.type == FieldType::Boolean || !esIdentificador(d.name))
            return;
        if (excluded.contains(d.name, Qt::CaseInsensitive) && !(m_auditor && esAuditoria(d.name)))
            return;
        out.append({d.name, label.isEmpty() ? d.name : label, d.type});
    };
    // Definitions are preferred; the dataset's field objects serve only when it has no
    // definitions.
    if (!m_dataset->fieldDefs().isEmpty()) {
        for (const dataset::FieldDef& d : m_dataset->fieldDefs())
            offer(d, d.displayLabel);
    } else {
        for (int i = 0; i < m_dataset->fieldCount(); ++i) {
            const dataset::TField& f = m_dataset->field(i);
            offer(f.def(), f.displayLabel());
        }
    }
    return out;
}

// With no conditions and no order this runs the unselected statement again, which is how a
// selection is removed. The signal goes out only if run didn't throw.
void TZSDBQbe::apply()
{
    if (!m_dataset)
        throw platform::Exception(msg::sinDatosSeleccion());
    if (m_base.isEmpty())
        m_base = m_dataset->commandText();
    run(sentencia(m_conditions, {}), true);
    Q_EMIT applied();
}

// Needs a dataset, which callers check first. Everything that changes is saved before closing, so
// a failure at any later step can be undone; the exception is then passed on for the caller to
// report.
void TZSDBQbe::run(const SentenciaQbe& s, bool open)
{
    const QString previousText = m_dataset->commandText();
    const QString previousApplied = m_applied;
    const QString previousKquery = m_kquery;
    const QList<dataset::TParam> previousParams = m_dataset->Params().items();
    m_dataset->close();
    try {
        m_dataset->setCommandText(s.text);
        for (const appserver::ParamValue& p : s.params) {
            dataset::TParam& param = m_dataset->paramByName(p.name);
            param.setDataType(p.type);
            param.setValue(p.value);
        }
        // Recorded before opening, so the handler already runs with the new state; the catch block
        // puts both back.
        m_applied = s.text;
        m_kquery = s.condition;
        if (open) {
            if (OnSetupParametros)
                OnSetupParametros(*this);
            m_dataset->open();
        }
    } catch (...) {
        // The selection did not take: the dataset keeps the statement it had, closed.
        m_dataset->close();
        // The old text goes back before the old values, and a value is restored only where a
        // parameter of that name exists.
        m_dataset->setCommandText(previousText);
        for (const dataset::TParam& p : previousParams)
            if (dataset::TParam* param = m_dataset->Params().findParam(p.name()))
                *param = p;
        m_applied = previousApplied;
        m_kquery = previousKquery;
        throw;
    }
}

TZSDBQbeDialog* TZSDBQbe::dialog()
{
    if (!m_dialog)
        m_dialog = new TZSDBQbeDialog(this);
    return m_dialog;
}

void TZSDBQbe::showDialog()
{
    if (!m_dataset)
        throw platform::Exception(msg::sinDatosSeleccion());
    // A dataset never opened has no fields yet: read them from its statement first.
    if (m_dataset->fieldDefs().isEmpty() && m_dataset->fieldCount() == 0 && !m_dataset->active()) {
        if (OnSetupParametros)
            OnSetupParametros(*this);
        m_dataset->open();
    }
    // Reloaded at each showing, so the rows match the current fields and the selection in force,
    // and edits cancelled last time are gone.
    TZSDBQbeDialog* d = dialog();
    d->reload();
    runModal(*d);
}

// --- TZSDBQbeDialog ---

namespace {

// ColumnCount must stay last, as it gives the table its width. The header labels are listed in
// this same order.
enum Column
{
    ColCampo,
    ColCondicion,
    ColValor,
    ColHasta,
    ColOrden,
    ColumnCount,
};

} // namespace

// The table starts without rows; reload has to run before the dialog is of use.
TZSDBQbeDialog::TZSDBQbeDialog(TZSDBQbe* owner)
    : QDialog(owner ? owner->window() : nullptr), m_owner(owner)
{
    setObjectName(QStringLiteral("DlgSeleccion"));
    setWindowTitle(msg::tituloSeleccion());
    auto* layout = new QVBoxLayout(this);
    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setObjectName(QStringLiteral("TblCondiciones"));
    m_table->setHorizontalHeaderLabels({msg::columnaCampo(), msg::columnaCondicion(),
                                        msg::columnaValor(), msg::columnaHasta(),
                                        msg::columnaOrden()});
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    layout->addWidget(m_table);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(msg::botonAceptar(), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtnAceptar"));
    QPushButton* clear = buttons->addButton(msg::botonLimpiar(), QDialogButtonBox::ResetRole);
    clear->setObjectName(QStringLiteral("BtnLimpiar"));
    QPushButton* cancel = buttons->addButton(msg::botonCancelar(), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("BtnCancelar"));
    layout->addWidget(buttons);
    // Not wired to accept directly: acceptSelection closes the dialog only if the statement ran.
    connect(ok, &QPushButton::clicked, this, [this] { acceptSelection(); });
    connect(clear, &QPushButton::clicked, this, [this] { clearRows(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 420);
}

// Builds one row per field and then copies in the button's conditions and order. Row n belongs to
// entry n of m_campos, a pairing that rowOf, conditions and orden rely on.
void TZSDBQbeDialog::reload()
{
    m_campos = m_owner->campos();
    // The old rows' widgets go at once, so nothing can still find and fill them.
    for (int row = 0; row < m_table->rowCount(); ++row)
        for (int col = 0; col < ColumnCount; ++col)
            if (QWidget* w = m_table->cellWidget(row, col)) {
                m_table->removeCellWidget(row, col);
                delete w;
            }
    m_table->setRowCount(0);
    m_table->setRowCount(static_cast<int>(m_campos.size()));
    for (int row = 0; row < m_campos.size(); ++row) {
        const CampoQbe& c = m_campos.at(row);
        auto* item = new QTableWidgetItem(c.label);
        item->setFlags(Qt::ItemIsEnabled);
        item->setData(Qt::UserRole, c.name);
        m_table->setItem(row, ColCampo, item);

        auto* op = new QComboBox(m_table);
        op->setObjectName(QStringLiteral("Condicion_") + c.name);
        // The blank entry carries -1, which conditions reads as no condition on this field.
        op->addItem(QString(), -1);
        for (const Operador o : operadoresDe(c.type))
            op->addItem(nombreOperador(o), static_cast<int>(o));
        m_table->setCellWidget(row, ColCondicion, op);

        auto* value = new QLineEdit(m_table);
        value->setObjectName(QStringLiteral("Valor_") + c.name);
        m_table->setCellWidget(row, ColValor, value);
        auto* value2 = new QLineEdit(m_table);
        value2->setObjectName(QStringLiteral("Hasta_") + c.name);
        value2->setEnabled(false);
        m_table->setCellWidget(row, ColHasta, value2);
        // Connected before the saved conditions are put back below, so restoring an Entre also
        // enables its second box.
        connect(op, &QComboBox::currentIndexChanged, value2, [op, value2] {
            value2->setEnabled(op->currentData().toInt() == static_cast<int>(Operador::Entre));
        });

        auto* order = new QComboBox(m_table);
        order->setObjectName(QStringLiteral("Orden_") + c.name);
        // Position 0 is no order, 1 ascending and 2 descending; the restoring code below and orden
        // use these numbers directly.
        order->addItems({QString(), msg::ordenAscendente(), msg::ordenDescendente()});
        m_table->setCellWidget(row, ColOrden, order);
    }
    // A condition on a field no longer offered is skipped. A field has a single row, so of two
    // conditions on it the later one shows.
    for (const CondicionQbe& c : m_owner->conditions()) {
        const int row = rowOf(c.field);
        if (row < 0)
            continue;
        auto* op = qobject_cast<QComboBox*>(m_table->cellWidget(row, ColCondicion));
        op->setCurrentIndex(op->findData(static_cast<int>(c.op)));
        qobject_cast<QLineEdit*>(m_table->cellWidget(row, ColValor))->setText(c.value);
        qobject_cast<QLineEdit*>(m_table->cellWidget(row, ColHasta))->setText(c.value2);
    }
    for (const OrdenQbe& o : m_owner->orden()) {
        const int row = rowOf(o.field);
        if (row >= 0)
            qobject_cast<QComboBox*>(m_table->cellWidget(row, ColOrden))
                ->setCurrentIndex(o.descending ? 2 : 1);
    }
    m_table->resizeColumnsToContents();
}

int TZSDBQbeDialog::rowOf(const QString& field) const
{
    for (int row = 0; row < m_campos.size(); ++row)
        if (m_campos.at(row).name.compare(field, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}

// Values are taken as typed; they are checked when apply builds the statement.
QList<CondicionQbe> TZSDBQbeDialog::conditions() const
{
    QList<CondicionQbe> out;
    for (int row = 0; row < m_campos.size(); ++row) {
        const auto* op = qobject_cast<QComboBox*>(m_table->cellWidget(row, ColCondicion));
        const int code = op->currentData().toInt();
        if (code < 0)
            continue;
        out.append({m_campos.at(row).name, static_cast<Operador>(code),
                    qobject_cast<QLineEdit*>(m_table->cellWidget(row, ColValor))->text(),
                    qobject_cast<QLineEdit*>(m_table->cellWidget(row, ColHasta))->text()});
    }
    return out;
}

// Keys follow the rows from top to bottom, so the field in the higher row sorts first, whichever
// was chosen first.
QList<OrdenQbe> TZSDBQbeDialog::orden() const
{
    QList<OrdenQbe> out;
    for (int row = 0; row < m_campos.size(); ++row) {
        const int dir =
            qobject_cast<QComboBox*>(m_table->cellWidget(row, ColOrden))->currentIndex();
        if (dir > 0)
            out.append({m_campos.at(row).name, dir == 2});
    }
    return out;
}

// The button must hold the new selection before apply, which reads it from there. On failure run
// restores the dataset but not these two lists, so they are put back here and the dialog stays
// open.
bool TZSDBQbeDialog::acceptSelection()
{
    const QList<CondicionQbe> previousConditions = m_owner->conditions();
    const QList<OrdenQbe> previousOrder = m_owner->orden();
    const bool ok = guarded(this, [this] {
        m_owner->setConditions(conditions());
        m_owner->setOrden(orden());
        m_owner->apply();
    });
    if (!ok) {
        // The selection that is in force stays the one the button reports.
        m_owner->setConditions(previousConditions);
        m_owner->setOrden(previousOrder);
        return false;
    }
    accept();
    return true;
}

// Empties the boxes only; the selection in force lasts until the cleared rows are accepted.
void TZSDBQbeDialog::clearRows()
{
    for (int row = 0; row < m_table->rowCount(); ++row) {
        qobject_cast<QComboBox*>(m_table->cellWidget(row, ColCondicion))->setCurrentIndex(0);
        qobject_cast<QLineEdit*>(m_table->cellWidget(row, ColValor))->clear();
        qobject_cast<QLineEdit*>(m_table->cellWidget(row, ColHasta))->clear();
        qobject_cast<QComboBox*>(m_table->cellWidget(row, ColOrden))->setCurrentIndex(0);
    }
}

} // namespace platform::forms
