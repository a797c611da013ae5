#pragma once

#include "clientdataset.h"

#include <QPointer>
#include <QString>
#include <QToolButton>

namespace platform::forms {

// The stored-query button of the maintenance forms: queries saved per program and user, run
// through the connection it is given. Here it keeps what the form wires into it; the saved
// queries themselves are not built yet, so the button only carries its glyph and hint.
class TZPQuery : public QToolButton
{
    Q_OBJECT

public:
    explicit TZPQuery(QWidget* parent = nullptr, const QString& name = QString());

    // The connection the queries run through; forgotten when the connection goes.
    void SetServidor(dataset::SDCOMConnection* connection) { m_servidor = connection; }
    dataset::SDCOMConnection* servidor() const { return m_servidor; }
    const QString& Programa() const { return m_programa; }
    void setPrograma(const QString& programa) { m_programa = programa; }
    const QString& Usuario() const { return m_usuario; }
    void setUsuario(const QString& usuario) { m_usuario = usuario; }

private:
    QPointer<dataset::SDCOMConnection> m_servidor;
    QString m_programa;
    QString m_usuario;
};

} // namespace platform::forms
