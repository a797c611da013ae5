#pragma once

#include "clientdataset.h"

#include <QChar>
#include <QHash>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>

// The organisation tree of a company: nodes of up to seven levels, each with a level number, a
// code within its level, a name and a parent. The data module gives an exported record the names
// of its node's levels and a compact string of their codes.
namespace master {

// The levels of one node, from the top (entry 0 is level 1). At the node's own level the entry is
// the node itself; above it, the node's ancestor at that level.
struct TNiveles
{
    int RMT_ANIV = 0;                  // the node's number
    int NUM_NIVE = 0;                  // the node's level, 1 the top
    std::array<int, 7> RMT_ANTE{};     // the parent of the level's node
    std::array<int, 7> COD_NIVE{};     // the code of the level's node
    std::array<QString, 7> NOM_NIVE{}; // the name of the level's node, trimmed
};

// A node of a tree view built by whoever shows the tree: its number, its parent's number, its
// level, its code within the level and its caption ("[code] name", or just a name).
struct NodoArbol
{
    int numero = 0;
    int padre = 0;
    int nivel = 0;
    int codigo = 0;
    QString titulo;
};

// A tree already in memory, with one index of nodes per level. Optional: without one the
// database answers.
class FuenteArbol
{
public:
    virtual ~FuenteArbol() = default;
    // The node of that number in the index of that level (1 to 7); none when the index is
    // missing or does not hold it.
    virtual std::optional<NodoArbol> enIndice(int nivel, int numero) const = 0;
    // The first node in tree order with that number.
    virtual std::optional<NodoArbol> recorrer(int numero) const = 0;
};

class TDtmGnArbol : public QObject
{
    Q_OBJECT

public:
    explicit TDtmGnArbol(QObject* owner = nullptr);
    ~TDtmGnArbol() override;

    // --- Components, owned by the module ---
    // One node with its level name, by company (PSM_COD_EMPR) and number (PIN_RMT_ANIV).
    platform::dataset::SClientDataSet* QryNiveles;
    // The company's trees.
    platform::dataset::SClientDataSet* QryGnArbol;
    // The children of one node (PSM_COD_EMPR, PSM_COD_ARBO, PST_IDE_ARBO, PIN_RMT_ANTE).
    platform::dataset::SClientDataSet* QryGnAnive;
    // Nodes kept in memory while a tree is built.
    platform::dataset::SClientDataSet* CdsGnAnive;

    // The tree in memory, when someone has built one; not owned.
    void setFuenteArbol(FuenteArbol* fuente) { m_fuente = fuente; }
    FuenteArbol* fuenteArbol() const { return m_fuente; }

    // Fills the current record's level names (DtfNmbNiv1 … DtfNmbNiv7) and, when the dataset has
    // it, the code string DtfCodNiveles, for the node of that company. A record whose DtfNmbNiv1
    // is not null is left alone. A level's name is given only where the record's COD_NIV<level>
    // equals the node's code at that level; the code string holds the node's codes of levels 2
    // to 7, zero-padded to 2, 3, 2, 2, 3 and 3 digits. A node found nowhere leaves the names
    // empty and the code string untouched. Meant for a calculated-fields event: it does no event
    // processing, so no other handler runs meanwhile.
    void AsignarNombresNiveles(platform::dataset::SDCOMConnection* conexion,
                               platform::dataset::SClientDataSet& ds, int empresa, int nodo);
    // Makes sure the cache holds the node's levels when the tree in memory or the database has
    // the node; the parents a database walk reads are kept as well. A node of a level outside 1
    // to 7 is not found. Nothing is kept for a node not found, so the next record with it asks
    // again. Query failures propagate.
    void CargarNiveles(platform::dataset::SDCOMConnection* conexion, int empresa, int nodo);
    // The first node of the tree in memory with that number; none without a tree.
    std::optional<NodoArbol> BuscarNodo(int nodo) const;
    // The cached levels of a node, or null.
    const TNiveles* niveles(int empresa, int nodo) const;

    // The text made exactly `longitud` characters long: a longer one keeps its first (cut side
    // 'D') or last (cut side 'I') characters; a shorter one gets `relleno` before it (fill side
    // 'D') or after it (fill side 'I'). Another side letter where one is needed gives "".
    static QString CorregirLongitud(int longitud, const QString& texto, QChar ladoCorte,
                                    QChar relleno, QChar ladoRelleno);

    // The statements of the components.
    static QString sqlNiveles();
    static QString sqlGnArbol();
    static QString sqlGnAnive();

private:
    bool cargarDeArbol(TNiveles& n, int nodo) const;
    bool cargarDeBase(TNiveles& n, platform::dataset::SDCOMConnection* conexion, int empresa,
                      int nodo);
    void abrirNiveles(platform::dataset::SDCOMConnection* conexion, int empresa, int nodo);

    FuenteArbol* m_fuente = nullptr;
    // Known nodes by company and number; never emptied.
    QHash<QPair<int, int>, TNiveles> m_cache;
};

// The module's one instance: made with the first master form and freed with the last.
extern QPointer<TDtmGnArbol> DtmGnArbol;
// Called by each master form when it is made and when it goes.
void adquirirDtmGnArbol();
void liberarDtmGnArbol();

} // namespace master
