#include "dbformview.h"

#include "dbedit.h"

#include <QFormLayout>
#include <QLabel>

namespace platform::forms {

TDBFormView::TDBFormView(QWidget* parent, const QString& name)
    : QWidget(parent), m_layout(new QFormLayout(this))
{
    setObjectName(name);
}

void TDBFormView::setDataSource(TDataSource* source)
{
    disconnect(m_changed);
    disconnect(m_switched);
    m_source = source;
    if (m_source) {
        m_changed = connect(m_source, &TDataSource::dataChange, this, &TDBFormView::followData);
        m_switched = connect(m_source, &TDataSource::dataSetChanged, this, &TDBFormView::rebuild);
    }
    rebuild();
}

QStringList TDBFormView::shownFields() const
{
    QStringList names;
    dataset::SClientDataSet* ds = m_source ? m_source->DataSet() : nullptr;
    if (!ds || !ds->active())
        return names;
    for (int i = 0; i < ds->fieldCount(); ++i) {
        const dataset::TField& f = ds->field(i);
        if (f.visible())
            // The label is part of what is shown: a changed label rebuilds the form too.
            names << f.fieldName() + QChar(0) + f.displayLabel();
    }
    return names;
}

void TDBFormView::followData()
{
    // The editors follow the record themselves; only a changed set of fields (the dataset was
    // opened, closed or reopened with other columns) calls for new ones.
    if (shownFields() != m_shown)
        rebuild();
}

void TDBFormView::rebuild()
{
    while (m_layout->rowCount() > 0)
        m_layout->removeRow(0);
    m_editors.clear();
    m_shown = shownFields();
    for (const QString& entry : std::as_const(m_shown)) {
        const QString fieldName = entry.section(QChar(0), 0, 0);
        const QString label = entry.section(QChar(0), 1);
        auto* editor = new TDBEdit(this, QStringLiteral("Edt") + fieldName);
        editor->setDataSource(m_source);
        editor->setDataField(fieldName);
        m_layout->addRow(label, editor);
        m_editors << editor;
    }
}

} // namespace platform::forms
