/*
 * Binds an edit line and a radio group to one field of the dataset a data source points at.
 * TFieldLink looks the field up by name at each use, so the controls hold no field pointer across
 * a reopened or switched dataset. Values reach the screen through the source's dataChange and
 * refresh; user input goes back through canModify, startEdit and setAsString, run inside guarded.
 * Both controls set m_writing around setAsString, which makes refresh ignore signals raised by
 * their own write.
 */
#include "dbedit.h"

#include "appcontext.h"

#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace platform::forms {

using dataset::SClientDataSet;
using dataset::TField;

TField* TFieldLink::field() const
{
    SClientDataSet* ds = m_source ? m_source->DataSet() : nullptr;
    if (!ds || !ds->active() || m_field.isEmpty())
        return nullptr;
    return ds->findField(m_field);
}

bool TFieldLink::canModify(bool controlReadOnly) const
{
    const TField* f = field();
    // A field that was found implies a source and a dataset, so m_source->DataSet() needs no null
    // check here.
    return !controlReadOnly && f && !f->calculated() && !m_source->DataSet()->readOnly();
}

bool TFieldLink::startEdit() const
{
    return m_source && m_source->edit();
}

TDBEdit::TDBEdit(QWidget* parent, const QString& name) : QLineEdit(parent)
{
    setObjectName(name);
    // textEdited fires for the user's typing but not for setText, so a refresh never writes back
    // to the field.
    connect(this, &QLineEdit::textEdited, this, &TDBEdit::userEdited);
    refresh();
}

void TDBEdit::setDataSource(TDataSource* source)
{
    m_source = source;
    rebind();
}

void TDBEdit::setDataField(const QString& fieldName)
{
    m_field = fieldName;
    refresh();
}

void TDBEdit::setReadOnly(bool on)
{
    m_ownReadOnly = on;
    refresh();
}

void TDBEdit::rebind()
{
    disconnect(m_changed);
    if (m_source)
        m_changed = connect(m_source, &TDataSource::dataChange, this, &TDBEdit::refresh);
    refresh();
}

void TDBEdit::refresh()
{
    if (m_writing)
        return;
    const TField* f = field();
    // The qualified call matters: the class's own setReadOnly would overwrite m_ownReadOnly and
    // call refresh again without end.
    QLineEdit::setReadOnly(!canModify(m_ownReadOnly));
    const QString shown = f ? f->asString() : QString();
    if (text() != shown)
        setText(shown);
    // A text field cannot take more characters than it stores.
    setMaxLength(f && f->dataType() == dataset::FieldType::String && f->size() > 0 ? f->size()
                                                                                   : 32767);
}

void TDBEdit::userEdited(const QString& typed)
{
    const bool stored = guarded(window(), [&] {
        if (!canModify(m_ownReadOnly) || !startEdit())
            throw platform::EAbort();
        m_writing = true;
        try {
            field()->setAsString(typed);
        } catch (...) {
            // Left set, the flag would turn later refreshes into no-ops, including the one below
            // that puts the field's value back.
            m_writing = false;
            throw;
        }
        m_writing = false;
    });
    if (!stored)
        refresh();
}

TDBRadioGroup::TDBRadioGroup(QWidget* parent, const QString& name) : QGroupBox(parent)
{
    setObjectName(name);
    new QVBoxLayout(this);
    connect(&m_group, &QButtonGroup::idClicked, this, &TDBRadioGroup::userChose);
    refresh();
}

void TDBRadioGroup::setDataSource(TDataSource* source)
{
    m_source = source;
    rebind();
}

void TDBRadioGroup::setDataField(const QString& fieldName)
{
    m_field = fieldName;
    refresh();
}

void TDBRadioGroup::setItems(const QStringList& captions)
{
    m_items = captions;
    rebuild();
}

void TDBRadioGroup::setValues(const QStringList& values)
{
    m_values = values;
    refresh();
}

void TDBRadioGroup::setReadOnly(bool on)
{
    m_ownReadOnly = on;
    refresh();
}

QString TDBRadioGroup::valueAt(int index) const
{
    if (index < 0 || index >= m_items.size())
        return {};
    // Values may be fewer than items: with items A, B, C and values 1, 2, index 1 gives 2 and
    // index 2 falls back to its caption C.
    return index < m_values.size() ? m_values.at(index) : m_items.at(index);
}

int TDBRadioGroup::itemIndex() const
{
    return m_group.checkedId();
}

void TDBRadioGroup::rebind()
{
    disconnect(m_changed);
    if (m_source)
        m_changed = connect(m_source, &TDataSource::dataChange, this, &TDBRadioGroup::refresh);
    refresh();
}

void TDBRadioGroup::rebuild()
{
    // buttons() returns a copy of the list, so removing buttons does not disturb the loop.
    for (QAbstractButton* b : m_group.buttons()) {
        m_group.removeButton(b);
        delete b;
    }
    for (int i = 0; i < m_items.size(); ++i) {
        auto* b = new QRadioButton(m_items.at(i), this);
        // The id is the item's index, which itemIndex reads back and idClicked passes to
        // userChose.
        m_group.addButton(b, i);
        layout()->addWidget(b);
    }
    refresh();
}

void TDBRadioGroup::refresh()
{
    if (m_writing)
        return;
    const TField* f = field();
    const bool modifiable = canModify(m_ownReadOnly);
    // No button has id -1, so a null or unmatched value unchecks them all; among equal values the
    // first option wins.
    int chosen = -1;
    if (f && !f->isNull())
        for (int i = 0; i < m_items.size() && chosen < 0; ++i)
            if (valueAt(i) == f->asString())
                chosen = i;
    // Clearing every button needs the group's exclusiveness lifted for a moment.
    m_group.setExclusive(false);
    for (QAbstractButton* b : m_group.buttons()) {
        b->setChecked(m_group.id(b) == chosen);
        // A read-only group still shows its value; only the choosing is refused.
        b->setEnabled(modifiable);
    }
    m_group.setExclusive(true);
}

void TDBRadioGroup::userChose(int index)
{
    guarded(window(), [&] {
        if (!canModify(m_ownReadOnly) || !startEdit())
            throw platform::EAbort();
        m_writing = true;
        try {
            field()->setAsString(valueAt(index));
        } catch (...) {
            m_writing = false;
            throw;
        }
        m_writing = false;
    });
    // Needed after success too: the click has already checked a button, and refresh was held back
    // during the write.
    refresh();
}

} // namespace platform::forms
