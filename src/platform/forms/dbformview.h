#pragma once

#include "datasource.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QFormLayout;

namespace platform::forms {

class TDBEdit;

// The current record as a form: a label (the field's display label) and an editor for each
// visible field of the source's dataset, in the fields' order. The editors are rebuilt when the
// source points at another dataset or the dataset's fields change.
class TDBFormView : public QWidget
{
    Q_OBJECT

public:
    explicit TDBFormView(QWidget* parent = nullptr, const QString& name = QString());

    TDataSource* DataSource() const { return m_source; }
    void setDataSource(TDataSource* source);

    // The editors shown, one a visible field, in order.
    const QList<TDBEdit*>& editors() const { return m_editors; }

private:
    void rebuild();
    void followData();
    QStringList shownFields() const;

    QPointer<TDataSource> m_source;
    QFormLayout* m_layout;
    QList<TDBEdit*> m_editors;
    QStringList m_shown;
    QMetaObject::Connection m_changed;
    QMetaObject::Connection m_switched;
};

} // namespace platform::forms
