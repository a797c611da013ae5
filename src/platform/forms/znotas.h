#pragma once

#include "clientdataset.h"

#include <QPointer>
#include <QToolButton>

namespace platform::forms {

// The notes button of a form: notes users leave on a form, looked up by the form's name. Its
// title text is the application's title and the caption of its messages.
//
// The suite's notes live in a table this database does not have, so ExistenNotas always answers
// false and the button stays hidden and disabled; the title, user and form texts are kept for
// the forms that set them.
class TZNotas : public QToolButton
{
    Q_OBJECT

public:
    explicit TZNotas(QWidget* parent = nullptr, const QString& name = QString());

    const QString& TituloForma() const { return m_titulo; }
    // Also becomes the application's title.
    void setTituloForma(const QString& titulo);
    const QString& Forma() const { return m_forma; }
    void setForma(const QString& forma) { m_forma = forma; }
    const QString& Usuario() const { return m_usuario; }
    void setUsuario(const QString& usuario) { m_usuario = usuario; }

    void SetServidor(dataset::SDCOMConnection* connection);
    dataset::SDCOMConnection* servidor() const { return m_servidor; }

    // Whether notes exist for the form: never, as explained above.
    bool ExistenNotas() const;

private:
    void refresh();

    QString m_titulo;
    QString m_forma;
    QString m_usuario;
    QPointer<dataset::SDCOMConnection> m_servidor;
};

} // namespace platform::forms
