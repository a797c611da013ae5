/*
 * Copies the two lists of a field-choosing window into plain entries and back, and builds the
 * layouts around them. Entries and selection flags are read row by row, so index i means the same
 * field in both results. A move has to read both before mostrar runs. The layout builders return
 * objects without a parent, which the caller must install in a window.
 */
#include "UListaCampos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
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
    // Clearing drops the selection along with the rows, so the flags must be read with seleccion
    // before this call.
    lista.clear();
    for (const EntradaCampo& c : campos)
        lista.addItemCodigo(c.texto, c.codigo);
}

QVBoxLayout* columnaFlechas(const BotonFlecha (&botones)[4])
{
    static const char* const flechas[] = {">", ">>", "<", "<<"};
    auto* columna = new QVBoxLayout;
    columna->addStretch(1);
    // One index pairs each button with its arrow: botones[2] shows "<". The caller's order
    // therefore decides what a button says.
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

QHBoxLayout* cabecera(QWidget* ventana, QLabel* logo, const QString& acercaDe,
                      const QString& encabezado, const QString& subtitulo)
{
    logo->setObjectName(QStringLiteral("ImgTalvex"));
    logo->setToolTip(acercaDe);
    logo->setPixmap(QIcon(QStringLiteral(":/master/logo")).pixmap(32, 32));

    auto* primera = new QLabel(encabezado, ventana);
    primera->setObjectName(QStringLiteral("LblEncabezado"));
    QFont negrita = primera->font();
    negrita.setBold(true);
    primera->setFont(negrita);
    auto* segunda = new QLabel(subtitulo, ventana);
    segunda->setObjectName(QStringLiteral("LblSubtitulo"));
    auto* textos = new QVBoxLayout;
    textos->addWidget(primera);
    textos->addWidget(segunda);
    auto* fila = new QHBoxLayout;
    fila->addLayout(textos, 1);
    fila->addWidget(logo);
    return fila;
}

QGridLayout* listas(QWidget* ventana, const Rotulo& rotuloOrigen, QWidget* origen, QLayout* flechas,
                    const Rotulo& rotuloDestino, QWidget* destino)
{
    auto* grilla = new QGridLayout;
    int columna = 0;
    // Captions land in columns 0 and 2 of row 0, because columna grows by two each time. Column 1
    // stays free for the arrows, which sit beside the lists in row 1.
    for (const Rotulo& r : {rotuloOrigen, rotuloDestino}) {
        auto* rotulo = new QLabel(r.first, ventana);
        rotulo->setObjectName(QString::fromLatin1(r.second));
        grilla->addWidget(rotulo, 0, columna);
        columna += 2;
    }
    grilla->addWidget(origen, 1, 0);
    grilla->addLayout(flechas, 1, 1);
    grilla->addWidget(destino, 1, 2);
    return grilla;
}

} // namespace master::listas_campos
