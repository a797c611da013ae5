#pragma once

#include <QObject>
#include <QString>

namespace platform::forms {

// The language setting a form carries. The suite speaks Spanish only, so the component keeps
// what it is given and changes nothing on the form.
class TZLngDefi : public QObject
{
    Q_OBJECT

public:
    explicit TZLngDefi(QObject* owner = nullptr, const QString& name = QString()) : QObject(owner)
    {
        setObjectName(name);
    }

    const QString& Language() const { return m_language; }
    void setLanguage(const QString& language) { m_language = language; }

private:
    QString m_language;
};

} // namespace platform::forms
