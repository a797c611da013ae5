/*
 * Shows a list of strings, one per row, in a dialog with a single button that accepts it. The
 * constructor builds everything, and shown reads the rows back from the list widget.
 */
#include "dlgbrevflags.h"

#include "clientdataset.h"
#include "formsmessages.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform::forms {

TDlgBrevflags::TDlgBrevflags(QWidget* owner, dataset::SDCOMConnection* connection,
                             const QStringList& list)
    : QDialog(owner), m_connection(connection), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("DlgBrevflags"));
    setWindowTitle(msg::tituloBrevflags());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(msg::etiquetaBrevflags(), this));
    m_list->setObjectName(QStringLiteral("LstVariables"));
    // The rows are for reading only, so clicking one selects nothing.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->addItems(list);
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(msg::botonAceptar(), QDialogButtonBox::AcceptRole);
    close->setObjectName(QStringLiteral("BtnAceptar"));
    close->setDefault(true);
    // The button's AcceptRole makes the box emit accepted; without this connection pressing it
    // would not close the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

// Texts come in row order, duplicates included; an empty list gives an empty result.
QStringList TDlgBrevflags::shown() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->text();
    return out;
}

} // namespace platform::forms
