/*
 * Keeps a tool button hidden and disabled while ExistenNotas answers false, checking again on
 * construction and whenever SetServidor is called; setting the form title also updates the
 * application title and the tooltip.
 */
#include "znotas.h"

#include "appcontext.h"
#include "formsmessages.h"

namespace platform::forms {

TZNotas::TZNotas(QWidget* parent, const QString& name) : QToolButton(parent)
{
    setObjectName(name);
    refresh();
}

void TZNotas::setTituloForma(const QString& titulo)
{
    m_titulo = titulo;
    ApplicationContext::setTitle(titulo);
    setToolTip(msg::hintNotas(titulo));
}

void TZNotas::SetServidor(dataset::SDCOMConnection* connection)
{
    m_servidor = connection;
    refresh();
}

bool TZNotas::ExistenNotas() const
{
    return false;
}

void TZNotas::refresh()
{
    const bool notas = ExistenNotas();
    setEnabled(notas);
    setVisible(notas);
}

} // namespace platform::forms
