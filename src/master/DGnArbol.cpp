/*
 * Fills a dataset row with the level names and the joined level codes of a tree node, found by
 * walking from the node up to level 1. AsignarNombresNiveles looks in a cache keyed by company and
 * node; on a miss CargarNiveles tries the tree source in memory, then the database, and stores
 * what it finds. The database walk reuses one query, QryNiveles, so a row's values must be copied
 * before the next parent is opened. The module itself is shared and counted: the first acquire
 * creates it and the last release deletes it.
 */
#include "DGnArbol.h"

#include "strutils.h"

namespace master {

using platform::dataset::FieldDef;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;
using platform::dataset::SDCOMConnection;

// A QPointer turns null when the module is deleted, which is what lets a later acquire see that a
// new one is needed.
QPointer<TDtmGnArbol> DtmGnArbol;

namespace {

// Bounds every walk and every index into the TNiveles arrays.
constexpr int kNiveles = 7;

// The master forms alive; the module lives while there is one.
int g_formas = 0;

// The entry of a level (1 to 7) in the arrays of TNiveles.
std::size_t en(int nivel)
{
    // Level 1 sits at index 0. There is no range check here, so levels read from data must pass
    // nivelValido first.
    return static_cast<std::size_t>(nivel - 1);
}

bool nivelValido(int nivel)
{
    return nivel >= 1 && nivel <= kNiveles;
}

// The level name of a tree caption: what follows the first "]", or the whole caption.
QString nombreDeTitulo(const QString& titulo)
{
    // "[12] Ventas" gives "Ventas"; a later "]" stays in the name.
    const qsizetype cierre = titulo.indexOf(QLatin1Char(']'));
    return platform::Trim(cierre < 0 ? titulo : titulo.mid(cierre + 1));
}

// Digits each level's code takes in the code string (levels 2 to 7).
int anchoCodigo(int nivel)
{
    // Levels 2 to 7 take 2, 3, 2, 2, 3 and 3 digits, so the whole code string has 15.
    return nivel == 3 || nivel == 6 || nivel == 7 ? 3 : 2;
}

QString nombreNivel(int nivel)
{
    return QStringLiteral("DtfNmbNiv") + QString::number(nivel);
}

QString codigoNivel(int nivel)
{
    return QStringLiteral("COD_NIV") + QString::number(nivel);
}

FieldDef campo(const char* nombre, FieldType tipo, int tamano = 0)
{
    FieldDef d;
    d.name = QString::fromLatin1(nombre);
    d.type = tipo;
    d.size = tamano;
    return d;
}

// The filter is placed after the join conditions, so it must open with "AND". The join is an inner
// one: a node without a matching GN_NIVEL row gives no row at all.
QString sqlUnion(bool distintos, const QString& filtro)
{
    return QStringLiteral("SELECT ") + (distintos ? QStringLiteral("DISTINCT ") : QString()) +
           QStringLiteral("AN.RMT_ANIV, AN.RMT_ANTE, AN.NUM_NIVE, AN.COD_NIVE, AN.IDE_NIVE, "
                          "NV.NOM_NIVE\n"
                          "FROM GN_ANIVE AN, GN_NIVEL NV\n"
                          "WHERE AN.COD_EMPR = NV.COD_EMPR AND AN.COD_ARBO = NV.COD_ARBO\n"
                          "AND AN.IDE_ARBO = NV.IDE_ARBO AND AN.NUM_NIVE = NV.NUM_NIVE\n"
                          "AND AN.COD_NIVE = NV.COD_NIVE AND AN.IDE_NIVE = NV.IDE_NIVE\n") +
           filtro + QStringLiteral("\nORDER BY AN.NUM_NIVE, AN.COD_NIVE");
}

} // namespace

TDtmGnArbol::TDtmGnArbol(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("DtmGnArbol"));
    const auto qry = [this](const char* nombre, const QString& sql) {
        auto* ds = new SClientDataSet(this, QString::fromLatin1(nombre));
        ds->setProviderName(QStringLiteral("DtsPTemporal"));
        ds->setCommandText(sql);
        return ds;
    };
    // The fields follow the column order of the select list in sqlUnion; a column added there
    // needs its definition here too.
    const auto camposNodo = [](SClientDataSet* ds, bool conNombre) {
        ds->addFieldDef(campo("RMT_ANIV", FieldType::Integer));
        ds->addFieldDef(campo("RMT_ANTE", FieldType::Integer));
        ds->addFieldDef(campo("NUM_NIVE", FieldType::SmallInt));
        ds->addFieldDef(campo("COD_NIVE", FieldType::SmallInt));
        ds->addFieldDef(campo("IDE_NIVE", FieldType::Integer));
        if (conNombre)
            ds->addFieldDef(campo("NOM_NIVE", FieldType::String, 90));
    };
    QryNiveles = qry("QryNiveles", sqlNiveles());
    camposNodo(QryNiveles, true);
    QryGnArbol = qry("QryGnArbol", sqlGnArbol());
    QryGnArbol->addFieldDef(campo("COD_EMPR", FieldType::SmallInt));
    QryGnArbol->addFieldDef(campo("COD_ARBO", FieldType::SmallInt));
    QryGnArbol->addFieldDef(campo("IDE_ARBO", FieldType::String, 2));
    QryGnArbol->addFieldDef(campo("NOM_ARBO", FieldType::String, 40));
    QryGnArbol->addFieldDef(campo("CAN_NIVE", FieldType::SmallInt));
    QryGnArbol->addFieldDef(campo("CAP_FIJA", FieldType::String, 1));
    QryGnAnive = qry("QryGnAnive", sqlGnAnive());
    camposNodo(QryGnAnive, true);
    CdsGnAnive = new SClientDataSet(this, QStringLiteral("CdsGnAnive"));
    // This dataset has no provider, command text or server; it gets its structure from the field
    // definitions alone.
    CdsGnAnive->setRemoteServer(nullptr);
    camposNodo(CdsGnAnive, false);
}

TDtmGnArbol::~TDtmGnArbol() = default;

QString TDtmGnArbol::sqlNiveles()
{
    // Finds a node by its own number, one level per query; abrirNiveles sets both parameters.
    return sqlUnion(true, QStringLiteral("AND AN.COD_EMPR = :PSM_COD_EMPR AND AN.RMT_ANIV = "
                                         ":PIN_RMT_ANIV"));
}

QString TDtmGnArbol::sqlGnArbol()
{
    return QStringLiteral("SELECT COD_EMPR,COD_ARBO,IDE_ARBO,NOM_ARBO,CAN_NIVE,CAP_FIJA") +
           QLatin1Char('\n') + QStringLiteral("FROM GN_ARBOL");
}

QString TDtmGnArbol::sqlGnAnive()
{
    // Finds the direct children of a parent within one tree, whereas sqlNiveles looks up the node
    // itself.
    return sqlUnion(false, QStringLiteral("AND AN.COD_EMPR = :PSM_COD_EMPR AND AN.COD_ARBO = "
                                          ":PSM_COD_ARBO AND AN.IDE_ARBO = :PST_IDE_ARBO\n"
                                          "AND AN.RMT_ANTE = :PIN_RMT_ANTE"));
}

// Cuts or pads a text to an exact length. For cutting, "D" drops the right end and "I" the left;
// for padding, "D" puts the fill before the text and "I" after it. With "D" for both and "0" as
// fill, "7" at length 3 gives "007" and "123" at length 2 gives "12". Another side letter gives
// the empty text, but only when the length has to change.
QString TDtmGnArbol::CorregirLongitud(int longitud, const QString& texto, QChar ladoCorte,
                                      QChar relleno, QChar ladoRelleno)
{
    const qsizetype largo = texto.size();
    if (largo == longitud)
        return texto;
    if (largo > longitud) {
        if (ladoCorte == QLatin1Char('D'))
            return texto.left(longitud);
        if (ladoCorte == QLatin1Char('I'))
            return texto.right(longitud);
        return {};
    }
    const QString faltan(longitud - largo, relleno);
    if (ladoRelleno == QLatin1Char('D'))
        return faltan + texto;
    if (ladoRelleno == QLatin1Char('I'))
        return texto + faltan;
    return {};
}

// The pointer leads into m_cache, so it should not be held across an insertion; null means the
// pair has not been loaded.
const TNiveles* TDtmGnArbol::niveles(int empresa, int nodo) const
{
    const auto it = m_cache.constFind(qMakePair(empresa, nodo));
    return it == m_cache.constEnd() ? nullptr : &*it;
}

void TDtmGnArbol::AsignarNombresNiveles(SDCOMConnection* conexion, SClientDataSet& ds, int empresa,
                                        int nodo)
{
    // A first name that is not null marks the row as already filled, which saves the lookup.
    if (!ds.fieldByName(nombreNivel(1)).isNull())
        return;
    for (int nivel = 1; nivel <= kNiveles; ++nivel)
        if (auto* f = ds.findField(nombreNivel(nivel)))
            f->setAsString(QString());

    const TNiveles* n = niveles(empresa, nodo);
    // CargarNiveles returns nothing and only stores in the cache, hence the second lookup.
    if (!n) {
        CargarNiveles(conexion, empresa, nodo);
        n = niveles(empresa, nodo);
    }
    // For a node found nowhere the names stay blank and DtfCodNiveles is not touched.
    if (!n)
        return;

    QString codigos;
    for (int nivel = 1; nivel <= kNiveles; ++nivel) {
        const int codigo = n->COD_NIVE[en(nivel)];
        // A name is given only where the row's own code agrees with the node's code at that level;
        // the joined string below takes the node's codes either way.
        const bool igual = ds.fieldByName(codigoNivel(nivel)).asInteger() == codigo;
        ds.fieldByName(nombreNivel(nivel))
            .setAsString(igual ? platform::Trim(n->NOM_NIVE[en(nivel)]) : QString());
        // Codes 1, 5, 2, 0, 0, 0 for levels 2 to 7 give "010050200000000". Level 1 is left out.
        if (nivel >= 2)
            codigos += CorregirLongitud(anchoCodigo(nivel), QString::number(codigo),
                                        QLatin1Char('D'), QLatin1Char('0'), QLatin1Char('D'));
    }
    if (auto* f = ds.findField(QStringLiteral("DtfCodNiveles")))
        f->setAsString(codigos);
}

void TDtmGnArbol::CargarNiveles(SDCOMConnection* conexion, int empresa, int nodo)
{
    if (niveles(empresa, nodo))
        return;
    TNiveles n;
    // The query runs only when the tree cannot answer. The tree attempt writes to n only after its
    // last failure test, so the database attempt starts from an untouched entry. When both fail
    // nothing is stored, and the next call tries again.
    if (cargarDeArbol(n, nodo) || cargarDeBase(n, conexion, empresa, nodo))
        m_cache.insert(qMakePair(empresa, nodo), n);
}

std::optional<NodoArbol> TDtmGnArbol::BuscarNodo(int nodo) const
{
    // Without a tree source the answer is the same as for a node not found.
    if (!m_fuente)
        return std::nullopt;
    return m_fuente->recorrer(nodo);
}

bool TDtmGnArbol::cargarDeArbol(TNiveles& n, int nodo) const
{
    if (!m_fuente)
        return false;
    // The node's level is not known yet, so the index of each level is tried in turn before the
    // search through BuscarNodo.
    std::optional<NodoArbol> actual;
    for (int nivel = 1; nivel <= kNiveles && !actual; ++nivel)
        actual = m_fuente->enIndice(nivel, nodo);
    if (!actual)
        actual = BuscarNodo(nodo);
    // The level is used as an array index below, so one outside 1 to 7 is refused before anything
    // is written.
    if (!actual || !nivelValido(actual->nivel))
        return false;

    n.RMT_ANIV = actual->numero;
    n.NUM_NIVE = actual->nivel;
    for (int nivel = n.NUM_NIVE; nivel >= 1; --nivel) {
        n.RMT_ANTE[en(nivel)] = actual->padre;
        n.COD_NIVE[en(nivel)] = actual->codigo;
        n.NOM_NIVE[en(nivel)] = nombreDeTitulo(actual->titulo);
        if (nivel == 1)
            break;
        // The parent is expected one level up, so that index is asked first; the level test keeps
        // level 0 from being passed when the node is already at the top.
        std::optional<NodoArbol> padre;
        if (nivelValido(actual->nivel - 1))
            padre = m_fuente->enIndice(actual->nivel - 1, actual->padre);
        if (!padre)
            padre = BuscarNodo(actual->padre);
        // Without its parent the same node serves again for the level above.
        if (padre)
            actual = padre;
    }
    return true;
}

void TDtmGnArbol::abrirNiveles(SDCOMConnection* conexion, int empresa, int nodo)
{
    // Closed first so that the new parameters take effect on the next open. The previous row is
    // gone after this call.
    QryNiveles->close();
    QryNiveles->setRemoteServer(conexion);
    QryNiveles->paramByName(QStringLiteral("PSM_COD_EMPR")).setAsSmallInt(empresa);
    QryNiveles->paramByName(QStringLiteral("PIN_RMT_ANIV")).setAsInteger(nodo);
    QryNiveles->open();
}

bool TDtmGnArbol::cargarDeBase(TNiveles& n, SDCOMConnection* conexion, int empresa, int nodo)
{
    abrirNiveles(conexion, empresa, nodo);
    // No row for the node itself means it is unknown here, unlike a missing parent further up,
    // which only ends the walk.
    if (QryNiveles->isEmpty()) {
        QryNiveles->close();
        return false;
    }
    const auto entero = [this](const char* nombre) {
        return static_cast<int>(QryNiveles->fieldByName(QString::fromLatin1(nombre)).asInteger());
    };
    n.RMT_ANIV = entero("RMT_ANIV");
    n.NUM_NIVE = entero("NUM_NIVE");
    if (!nivelValido(n.NUM_NIVE)) {
        QryNiveles->close();
        return false;
    }
    // Each row gives one level; the parent's row the level above. A parent without a row
    // leaves the levels above at 0 and empty. A parent already known gives all its levels.
    // Ancestors read on the way whose level is their place in the walk hold what a walk from
    // them would find: they are kept too, so their other descendants ask only for themselves.
    QList<std::pair<int, int>> ancestros; // number and place of each ancestor read
    for (int nivel = n.NUM_NIVE; nivel >= 1 && !QryNiveles->isEmpty(); --nivel) {
        // The node itself is left out because CargarNiveles stores it. An ancestor whose stored
        // level differs from its place in the walk is not kept.
        if (nivel < n.NUM_NIVE && entero("NUM_NIVE") == nivel)
            ancestros.append({entero("RMT_ANIV"), nivel});
        n.RMT_ANTE[en(nivel)] = entero("RMT_ANTE");
        n.COD_NIVE[en(nivel)] = entero("COD_NIVE");
        n.NOM_NIVE[en(nivel)] =
            platform::Trim(QryNiveles->fieldByName(QStringLiteral("NOM_NIVE")).asString());
        // The top level needs no parent, so this saves one query.
        if (nivel == 1)
            break;
        // The parent's entry is usable only if its level is exactly one less; otherwise its levels
        // would land in the wrong places. For a level 5 node whose parent is cached at level 4, a
        // single query is enough and levels 1 to 4 are copied.
        const TNiveles* padre = niveles(empresa, n.RMT_ANTE[en(nivel)]);
        if (padre && padre->NUM_NIVE == nivel - 1) {
            for (int arriba = 1; arriba < nivel; ++arriba) {
                n.RMT_ANTE[en(arriba)] = padre->RMT_ANTE[en(arriba)];
                n.COD_NIVE[en(arriba)] = padre->COD_NIVE[en(arriba)];
                n.NOM_NIVE[en(arriba)] = padre->NOM_NIVE[en(arriba)];
            }
            break;
        }
        abrirNiveles(conexion, empresa, n.RMT_ANTE[en(nivel)]);
    }
    QryNiveles->close();
    // Done after the walk because an ancestor's upper levels are known only then. From a level 4
    // node, the ancestor at level 3 receives levels 1 to 3 and the one at level 2 receives levels
    // 1 and 2.
    for (const auto& [numero, nivel] : std::as_const(ancestros)) {
        TNiveles a;
        a.RMT_ANIV = numero;
        a.NUM_NIVE = nivel;
        for (int arriba = 1; arriba <= nivel; ++arriba) {
            a.RMT_ANTE[en(arriba)] = n.RMT_ANTE[en(arriba)];
            a.COD_NIVE[en(arriba)] = n.COD_NIVE[en(arriba)];
            a.NOM_NIVE[en(arriba)] = n.NOM_NIVE[en(arriba)];
        }
        // An entry already in the cache is kept rather than replaced.
        if (!m_cache.contains(qMakePair(empresa, numero)))
            m_cache.insert(qMakePair(empresa, numero), a);
    }
    return true;
}

void adquirirDtmGnArbol()
{
    ++g_formas;
    // Created without an owner, so its life depends on the count: each acquire needs one matching
    // release.
    if (!DtmGnArbol)
        DtmGnArbol = new TDtmGnArbol();
}

void liberarDtmGnArbol()
{
    // The first test keeps a surplus release from taking the count below 0. Deleting the module
    // also drops its cache, so the next acquire starts with an empty one.
    if (g_formas > 0 && --g_formas == 0)
        delete DtmGnArbol.data();
}

} // namespace master
