#pragma once

#include "MaestroPermisos.h"
#include "clientdataset.h"
#include "variant.h"

#include <QChar>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace master {

// What the master form does around the editing of its master dataset, without widgets: the
// guards on its before-events, the editing switch after an open or a data change, the record
// clipboard, the post stamping of the datasets listed for it and the grid's key decisions. The
// form wires its widgets to it.
class MaestroEdicion : public QObject
{
    Q_OBJECT

public:
    // Asks the user to confirm (OK and Cancel, OK by default); true for OK. The form passes
    // platform::forms::prompts().confirm.
    using Confirmacion = std::function<bool(const QString& titulo, const QString& texto)>;

    // One dataset whose posts are stamped, with the before-post handler it had before.
    struct EntradaBeforePost
    {
        QPointer<platform::dataset::SClientDataSet> dataset;
        platform::dataset::SClientDataSet::Event anterior;
    };

    // The connection gives the server's time; the user is written into ACT_USUA by a paste.
    MaestroEdicion(platform::dataset::SClientDataSet& maestro,
                   platform::dataset::SDCOMConnection* conexion, const QString& usuario,
                   QObject* owner = nullptr);
    // Gives the dataset back the handlers it had before instalar().
    ~MaestroEdicion() override;
    MaestroEdicion(const MaestroEdicion&) = delete;
    MaestroEdicion& operator=(const MaestroEdicion&) = delete;

    platform::dataset::SClientDataSet& maestro() const { return *m_maestro; }
    void setConexion(platform::dataset::SDCOMConnection* conexion) { m_conexion = conexion; }
    const QString& usuario() const { return m_usuario; }
    void setUsuario(const QString& usuario) { m_usuario = usuario; }
    // The rights the guards test: "N" refuses, "S" or empty lets through.
    const Permisos& permisos() const { return m_permisos; }
    void setPermisos(const Permisos& permisos) { m_permisos = permisos; }
    // Without a confirmation every delete is refused: nobody could have said OK.
    void setConfirmacion(Confirmacion confirmacion) { m_confirmacion = std::move(confirmacion); }

    // Saves the master dataset's after-open, before-delete, before-edit and before-insert
    // handlers and puts its own in their place; each of its own calls the saved one after its
    // own work. A second call changes nothing.
    void instalar();
    bool instalado() const { return m_instalado; }

    // The handlers instalar() puts on the dataset, public for whoever calls them directly.
    // The guards refuse with platform::EAbort.
    void AfterOpenMaestro(platform::dataset::SClientDataSet& ds);
    void BeforeDeleteMaestro(platform::dataset::SClientDataSet& ds);
    void BeforeEditMaestro(platform::dataset::SClientDataSet& ds);
    void BeforeInsertMaestro(platform::dataset::SClientDataSet& ds);

    // Whether typing in the grid may start an edit: only while the dataset holds a record.
    static bool edicionPorTeclado(const platform::dataset::SClientDataSet& ds);

    // --- Record clipboard ---
    // Keeps the value of every field of the current row, by field index, and sets the
    // copy-paste flag.
    void copiar();
    // Cancels a pending edit or insert, inserts a row and fills it: ACT_USUA the user, ACT_HORA
    // the server's time (left empty when the server cannot tell it), ACT_ESTA "A", every other
    // field the clipboard's value of its index. An assignment that fails is skipped. The row
    // is not posted. False when the insert was refused (silently).
    bool pegar();
    // Puts the row into edit, fills the clipboard with it and empties every field; not posted.
    // False when the edit was refused (silently). The system clipboard is the form's.
    bool cortar();
    const QList<platform::Variant>& portapapeles() const { return m_portapapeles; }
    // Set by every copy; nothing reads it.
    bool gBoCopyPaste() const { return m_copyPaste; }

    // --- Post stamping ---
    QList<EntradaBeforePost>& ListaBeforePost() { return m_listaBeforePost; }
    // Lists the dataset with its current before-post handler and binds its before-post to
    // BeforePostMaestro.
    void enlazarBeforePost(platform::dataset::SClientDataSet& ds);
    // For the first entry of the dataset: ACT_HORA, when the dataset has it, := the server's
    // time; then the entry's earlier handler. A dataset without an entry is left alone.
    void BeforePostMaestro(platform::dataset::SClientDataSet& ds);

    // --- Grid keys ---
    // Only when inserts are refused ("N"), for Down or Tab on the last column: whether the key
    // must be discarded because the master dataset stands on its last row, so that the grid
    // starts no new row. The dataset is probed with its controls disabled and left where it was.
    bool descartarTeclaAbajo(bool esAbajo, bool esTabEnUltimaColumna);
    // A letter a to z typed into a field of tag 1 is given in upper case; anything else as typed.
    static QChar teclaMayuscula(int tagCampo, QChar tecla);

public Q_SLOTS:
    // The data source's data-change: emits edicionPorTecladoCambiada.
    void datosCambiados();

Q_SIGNALS:
    // After every open of the master dataset, before its saved after-open handler: the record
    // count (the form's Panel4) and whether editing by typing is on (the data source's AutoEdit
    // and the navigator's button).
    void abierto(int registros, bool edicionPorTeclado);
    // After a data change of the master's data source: whether editing by typing is on.
    void edicionPorTecladoCambiada(bool edicionPorTeclado);

private:
    platform::Variant fechaServidor() const;
    void llenarPortapapeles();

    QPointer<platform::dataset::SClientDataSet> m_maestro;
    QPointer<platform::dataset::SDCOMConnection> m_conexion;
    QString m_usuario;
    Permisos m_permisos;
    Confirmacion m_confirmacion;
    bool m_instalado = false;
    platform::dataset::SClientDataSet::Event m_afterOpen, m_beforeDelete, m_beforeEdit,
        m_beforeInsert;
    // Two empty values until the first copy.
    QList<platform::Variant> m_portapapeles{platform::Variant::null(), platform::Variant::null()};
    bool m_copyPaste = false;
    QList<EntradaBeforePost> m_listaBeforePost;
};

} // namespace master
