/*
 * Guards edits of a master dataset by permission and carries a whole record between rows as a list
 * of field values. instalar swaps the dataset's open, delete, edit and insert handlers for its
 * own, which do their part and then call the ones they replaced. A refusal is raised as EAbort,
 * which pegar and cortar turn into a false result. enlazarBeforePost does the same swap for the
 * post of a given dataset, apart from instalar, and the destructor puts the earlier handlers back.
 */
#include "MaestroEdicion.h"

#include "MaestroEdicionTextos.h"
#include "MaestroPermisos.h"
#include "application.h"
#include "cursorkeeper.h"
#include "exceptions.h"

#include <exception>

using platform::EAbort;
using platform::Variant;
using platform::dataset::FieldKind;
using platform::dataset::SClientDataSet;
using platform::dataset::SDCOMConnection;

namespace master {

namespace {

bool editando(const SClientDataSet& ds)
{
    return ds.state() == SClientDataSet::State::Edit || ds.state() == SClientDataSet::State::Insert;
}

// Runs one field assignment; a failure only skips that field.
template <typename F>
void intentar(F&& asignacion)
{
    try {
        asignacion();
    } catch (const std::exception&) {
        // A read-only field, a value of another type: the field keeps what it had.
    }
}

} // namespace

MaestroEdicion::MaestroEdicion(SClientDataSet& maestro, SDCOMConnection* conexion,
                               const QString& usuario, QObject* owner)
    : QObject(owner), m_maestro(&maestro), m_conexion(conexion), m_usuario(usuario)
{}

MaestroEdicion::~MaestroEdicion()
{
    // The handlers put on the dataset reach this object; they must not outlive it.
    if (m_instalado && m_maestro) {
        m_maestro->afterOpen = m_afterOpen;
        m_maestro->beforeDelete = m_beforeDelete;
        m_maestro->beforeEdit = m_beforeEdit;
        m_maestro->beforeInsert = m_beforeInsert;
    }
    for (const EntradaBeforePost& e : std::as_const(m_listaBeforePost))
        if (e.dataset)
            e.dataset->beforePost = e.anterior;
}

void MaestroEdicion::instalar()
{
    // A second call must not get past here: it would save this object's own handlers as the
    // earlier ones, and each would then call itself without end.
    if (m_instalado || !m_maestro)
        return;
    SClientDataSet& ds = *m_maestro;
    m_afterOpen = ds.afterOpen;
    m_beforeDelete = ds.beforeDelete;
    m_beforeEdit = ds.beforeEdit;
    m_beforeInsert = ds.beforeInsert;
    ds.afterOpen = [this](SClientDataSet& d) { AfterOpenMaestro(d); };
    ds.beforeDelete = [this](SClientDataSet& d) { BeforeDeleteMaestro(d); };
    ds.beforeEdit = [this](SClientDataSet& d) { BeforeEditMaestro(d); };
    ds.beforeInsert = [this](SClientDataSet& d) { BeforeInsertMaestro(d); };
    m_instalado = true;
}

void MaestroEdicion::AfterOpenMaestro(SClientDataSet& ds)
{
    // Listeners get the row count before the earlier handler runs.
    Q_EMIT abierto(ds.recordCount(), edicionPorTeclado(ds));
    if (m_afterOpen)
        m_afterOpen(ds);
}

void MaestroEdicion::BeforeDeleteMaestro(SClientDataSet& ds)
{
    if (rehusa(m_permisos.borrar))
        throw EAbort();
    // Without a confirmation callback the delete is refused. The permission is tested first, so
    // nobody is asked about a delete they may not make.
    if (!m_confirmacion ||
        !m_confirmacion(platform::Application::title(), textos::eliminarRegistro()))
        throw EAbort();
    if (m_beforeDelete)
        m_beforeDelete(ds);
}

void MaestroEdicion::BeforeEditMaestro(SClientDataSet& ds)
{
    if (rehusa(m_permisos.editar))
        throw EAbort();
    if (m_beforeEdit)
        m_beforeEdit(ds);
}

void MaestroEdicion::BeforeInsertMaestro(SClientDataSet& ds)
{
    if (rehusa(m_permisos.insertar))
        throw EAbort();
    if (m_beforeInsert)
        m_beforeInsert(ds);
}

bool MaestroEdicion::edicionPorTeclado(const SClientDataSet& ds)
{
    return ds.active() && !ds.isEmpty();
}

void MaestroEdicion::datosCambiados()
{
    Q_EMIT edicionPorTecladoCambiada(m_maestro && edicionPorTeclado(*m_maestro));
}

// Takes computed fields too, so that position i in the list stays position i in the dataset;
// leaving one out would shift the later values in pegar. Callers check m_maestro first.
void MaestroEdicion::llenarPortapapeles()
{
    SClientDataSet& ds = *m_maestro;
    QList<Variant> valores;
    valores.reserve(ds.fieldCount());
    for (int i = 0; i < ds.fieldCount(); ++i)
        valores.append(ds.field(i).value());
    m_portapapeles = std::move(valores);
}

void MaestroEdicion::copiar()
{
    if (!m_maestro)
        return;
    m_copyPaste = true;
    llenarPortapapeles();
}

// Gives null when there is no connection or the call fails, so a paste goes on without the time.
// BeforePostMaestro asks the server itself and lets a failure through.
Variant MaestroEdicion::fechaServidor() const
{
    if (!m_conexion)
        return Variant::null();
    try {
        return Variant(m_conexion->AppServer().BuscarFechaServidor());
    } catch (const std::exception&) {
        return Variant::null();
    }
}

bool MaestroEdicion::pegar()
{
    if (!m_maestro)
        return false;
    SClientDataSet& ds = *m_maestro;
    // Pending changes to the current row are dropped, not posted, before the new row is opened.
    if (editando(ds))
        ds.cancel();
    try {
        ds.insert();
    } catch (const EAbort&) {
        return false;
    }
    for (int i = 0; i < ds.fieldCount(); ++i) {
        platform::dataset::TField& campo = ds.field(i);
        // Computed fields take no value of their own.
        if (campo.kind() != FieldKind::Data)
            continue;
        // The ACT_ fields compared here get fresh values instead of the copied ones. Other fields
        // go by position: with 5 values held and 8 fields, the last 3 keep what the insert gave
        // them.
        const QString nombre = campo.fieldName().toUpper();
        if (nombre == QLatin1String("ACT_USUA"))
            intentar([&] { campo.setValue(m_usuario); });
        else if (nombre == QLatin1String("ACT_HORA"))
            intentar([&] { campo.setValue(fechaServidor()); });
        else if (nombre == QLatin1String("ACT_ESTA"))
            intentar([&] { campo.setValue(QStringLiteral("A")); });
        else if (i < m_portapapeles.size())
            intentar([&] { campo.setValue(m_portapapeles.at(i)); });
    }
    return true;
}

bool MaestroEdicion::cortar()
{
    if (!m_maestro)
        return false;
    SClientDataSet& ds = *m_maestro;
    // Entering edit mode comes first, so a refusal leaves both the row and the values copied
    // earlier as they were. The values are then taken before the fields are cleared; the row
    // itself is neither deleted nor posted here.
    try {
        ds.edit();
    } catch (const EAbort&) {
        return false;
    }
    llenarPortapapeles();
    for (int i = 0; i < ds.fieldCount(); ++i) {
        platform::dataset::TField& campo = ds.field(i);
        if (campo.kind() == FieldKind::Data)
            intentar([&] { campo.clear(); });
    }
    return true;
}

void MaestroEdicion::enlazarBeforePost(SClientDataSet& ds)
{
    // The earlier handler has to be stored before the next line replaces it.
    m_listaBeforePost.append({&ds, ds.beforePost});
    ds.beforePost = [this](SClientDataSet& d) { BeforePostMaestro(d); };
}

void MaestroEdicion::BeforePostMaestro(SClientDataSet& ds)
{
    for (const EntradaBeforePost& e : std::as_const(m_listaBeforePost)) {
        if (e.dataset != &ds)
            continue;
        // A dataset without ACT_HORA needs no connection. The time is set before the earlier
        // handler runs, so that handler already sees it.
        if (platform::dataset::TField* hora = ds.findField(QStringLiteral("ACT_HORA"))) {
            if (!m_conexion)
                throw platform::Exception(platform::dataset::msg::notConnected());
            hora->setAsDateTime(m_conexion->AppServer().BuscarFechaServidor());
        }
        if (e.anterior)
            e.anterior(ds);
        return;
    }
}

bool MaestroEdicion::descartarTeclaAbajo(bool esAbajo, bool esTabEnUltimaColumna)
{
    if (!rehusa(m_permisos.insertar) || !(esAbajo || esTabEnUltimaColumna))
        return false;
    if (!m_maestro || !m_maestro->active())
        return false;
    SClientDataSet& ds = *m_maestro;
    platform::dataset::ControlsDisabled desactivados(ds);
    // Tries the move to learn whether a row follows. On row 2 of 3 it reaches row 3, steps back
    // and keeps the key; on row 3 it meets the end, and the key is discarded.
    ds.next();
    if (ds.eof())
        return true;
    ds.prior();
    return false;
}

QChar MaestroEdicion::teclaMayuscula(int tagCampo, QChar tecla)
{
    // Only a to z change: "b" becomes "B", while "ñ" or "á" stays as typed.
    if (tagCampo == 1 && tecla >= QLatin1Char('a') && tecla <= QLatin1Char('z'))
        return tecla.toUpper();
    return tecla;
}

} // namespace master
