#pragma once

#include "clientdataset.h"

#include <QPointer>
#include <QToolButton>

namespace platform::forms {

// The field-lookup button of the maintenance forms: the values a field may take, read through
// the connection it is given. Here it keeps what the form wires into it; the lookup itself is
// not built yet, so the button only carries its glyph and hint.
class TZPField : public QToolButton
{
    Q_OBJECT

public:
    explicit TZPField(QWidget* parent = nullptr, const QString& name = QString());

    // The connection the lookup reads through; forgotten when the connection goes.
    void SetServidor(dataset::SDCOMConnection* connection) { m_servidor = connection; }
    dataset::SDCOMConnection* servidor() const { return m_servidor; }

private:
    QPointer<dataset::SDCOMConnection> m_servidor;
};

} // namespace platform::forms
