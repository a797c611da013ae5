#pragma once

#include "MaestroCamposExportar.h"
#include "zscmbcodigo.h"

#include <QList>

#include <utility>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QString;
class QToolButton;
class QVBoxLayout;
class QWidget;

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

// The windows' heading: a bold line over a plain one at the left ("LblEncabezado",
// "LblSubtitulo"), the suite's logo at the right with its "about" hint.
QHBoxLayout* cabecera(QWidget* ventana, QLabel* logo, const QString& acercaDe,
                      const QString& encabezado, const QString& subtitulo);

// The two lists under their captions, named as given, with the arrow column between them.
using Rotulo = std::pair<QString, const char*>;
QGridLayout* listas(QWidget* ventana, const Rotulo& rotuloOrigen, QWidget* origen, QLayout* flechas,
                    const Rotulo& rotuloDestino, QWidget* destino);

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
