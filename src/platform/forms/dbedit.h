#pragma once

#include "datasource.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>

namespace platform::dataset {
class TField;
}

namespace platform::forms {

// What the data-aware controls share: the field of a data source they show, found again by name
// whenever the source's dataset changes.
class TFieldLink
{
public:
    TDataSource* DataSource() const { return m_source; }
    const QString& DataField() const { return m_field; }

    // The bound field of the current dataset, or none (no source, no dataset, no such field).
    dataset::TField* field() const;
    // Whether the control may change its field: there is one, it is stored (not computed) and
    // neither the dataset nor the control is read-only.
    bool canModify(bool controlReadOnly) const;
    // Puts the dataset into edit for a change the user makes (through the source, so AutoEdit
    // rules). Gives whether the field may now be written.
    bool startEdit() const;

protected:
    QPointer<TDataSource> m_source;
    QString m_field;
};

// A one-line editor of one field. It shows the field of the current record; typing puts the
// dataset into edit (when the source allows it) and writes the text to the field, and a change
// refused (AutoEdit off, a read-only dataset, a before-edit that aborts) puts the shown value
// back.
class TDBEdit : public QLineEdit, public TFieldLink
{
    Q_OBJECT

public:
    explicit TDBEdit(QWidget* parent = nullptr, const QString& name = QString());

    void setDataSource(TDataSource* source);
    void setDataField(const QString& fieldName);
    // The control's own read-only setting; the control is read-only also whenever its field
    // cannot be changed.
    bool ReadOnly() const { return m_ownReadOnly; }
    void setReadOnly(bool on);

    // Shows the field's value again (called on each change of the source).
    void refresh();

private:
    void rebind();
    void userEdited(const QString& text);

    QMetaObject::Connection m_changed;
    bool m_ownReadOnly = false;
    bool m_writing = false;
};

// A group of options for one field: the field holds the value of the chosen option (its caption
// when no values are given). A value that matches no option leaves none chosen.
class TDBRadioGroup : public QGroupBox, public TFieldLink
{
    Q_OBJECT

public:
    explicit TDBRadioGroup(QWidget* parent = nullptr, const QString& name = QString());

    void setDataSource(TDataSource* source);
    void setDataField(const QString& fieldName);
    void setItems(const QStringList& captions);
    const QStringList& Items() const { return m_items; }
    void setValues(const QStringList& values);
    const QStringList& Values() const { return m_values; }
    bool ReadOnly() const { return m_ownReadOnly; }
    void setReadOnly(bool on);

    int itemIndex() const; // the chosen option, -1 for none
    // The value an option stands for.
    QString valueAt(int index) const;

    void refresh();

private:
    void rebind();
    void rebuild();
    void userChose(int index);

    QButtonGroup m_group;
    QStringList m_items;
    QStringList m_values;
    QMetaObject::Connection m_changed;
    bool m_ownReadOnly = false;
    bool m_writing = false;
};

} // namespace platform::forms
