#pragma once

#include "clientdataset.h"

#include <QPointer>
#include <QString>
#include <QToolButton>

namespace platform::forms {

// The attachment button of the maintenance forms: documents kept with a record, per company.
// Here it keeps what the form wires into it (the connection, the user, the program, the user's
// type and what the user may do with attachments, the current company); the attachments
// themselves are not built yet, so the button only carries its glyph and hint.
class TAdjButton : public QToolButton
{
    Q_OBJECT

public:
    explicit TAdjButton(QWidget* parent = nullptr, const QString& name = QString());

    // The connection the attachments travel through; forgotten when the connection goes.
    void SetRemoteServer(dataset::SDCOMConnection* connection) { m_servidor = connection; }
    dataset::SDCOMConnection* remoteServer() const { return m_servidor; }
    const QString& Usuario() const { return m_usuario; }
    void setUsuario(const QString& usuario) { m_usuario = usuario; }
    const QString& Programa() const { return m_programa; }
    void setPrograma(const QString& programa) { m_programa = programa; }
    const QString& TipoUsuario() const { return m_tipo; }
    void setTipoUsuario(const QString& tipo) { m_tipo = tipo; }
    bool PuedeModificar() const { return m_modificar; }
    void setPuedeModificar(bool on) { m_modificar = on; }
    bool PuedeAdicionar() const { return m_adicionar; }
    void setPuedeAdicionar(bool on) { m_adicionar = on; }
    bool PuedeBorrar() const { return m_borrar; }
    void setPuedeBorrar(bool on) { m_borrar = on; }
    int Empresa() const { return m_empresa; }
    void setEmpresa(int empresa) { m_empresa = empresa; }

private:
    QPointer<dataset::SDCOMConnection> m_servidor;
    QString m_usuario;
    QString m_programa;
    QString m_tipo;
    bool m_modificar = false;
    bool m_adicionar = false;
    bool m_borrar = false;
    int m_empresa = 0;
};

} // namespace platform::forms
