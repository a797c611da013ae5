#include "UListaCampos.h"

namespace master::listas_campos {

using platform::forms::TZsListCodigo;

ListaCampos entradas(const TZsListCodigo& lista)
{
    ListaCampos campos;
    for (int r = 0; r < lista.count(); ++r)
        campos.append({lista.item(r)->text(), lista.codeAt(r)});
    return campos;
}

QList<bool> seleccion(const TZsListCodigo& lista)
{
    QList<bool> elegidos;
    for (int r = 0; r < lista.count(); ++r)
        elegidos.append(lista.item(r)->isSelected());
    return elegidos;
}

void mostrar(TZsListCodigo& lista, const ListaCampos& campos)
{
    lista.clear();
    for (const EntradaCampo& c : campos)
        lista.addItemCodigo(c.texto, c.codigo);
}

} // namespace master::listas_campos
