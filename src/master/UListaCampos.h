#pragma once

#include "MaestroCamposExportar.h"
#include "zscmbcodigo.h"

#include <QList>

#include <utility>

class QToolButton;
class QVBoxLayout;

// The two field lists of the choosing windows (available and chosen) as plain entries: the moves
// work on entries (MaestroCamposExportar) and the lists only show them.
namespace master::listas_campos {

ListaCampos entradas(const platform::forms::TZsListCodigo& lista);
QList<bool> seleccion(const platform::forms::TZsListCodigo& lista);
void mostrar(platform::forms::TZsListCodigo& lista, const ListaCampos& campos);

// The four arrow buttons between the lists, named as given and showing ">", ">>", "<", "<<" in
// that order, in a column centred between the lists.
using BotonFlecha = std::pair<QToolButton*, const char*>;
QVBoxLayout* columnaFlechas(const BotonFlecha (&botones)[4]);

// Applies a move (entries of the origin, entries of the destination, which origin entries are
// selected) to the two lists as shown.
template <typename Mover>
void mover(platform::forms::TZsListCodigo& origen, platform::forms::TZsListCodigo& destino,
           Mover&& movimiento)
{
    ListaCampos de = entradas(origen);
    ListaCampos a = entradas(destino);
    movimiento(de, a, seleccion(origen));
    mostrar(origen, de);
    mostrar(destino, a);
}

} // namespace master::listas_campos
