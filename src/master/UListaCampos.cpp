#include "UListaCampos.h"

#include <QToolButton>
#include <QVBoxLayout>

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

QVBoxLayout* columnaFlechas(const BotonFlecha (&botones)[4])
{
    static const char* const flechas[] = {">", ">>", "<", "<<"};
    auto* columna = new QVBoxLayout;
    columna->addStretch(1);
    for (int i = 0; i < 4; ++i) {
        QToolButton* boton = botones[i].first;
        boton->setObjectName(QString::fromLatin1(botones[i].second));
        boton->setText(QString::fromLatin1(flechas[i]));
        boton->setAutoRaise(true);
        columna->addWidget(boton);
    }
    columna->addStretch(1);
    return columna;
}

} // namespace master::listas_campos
