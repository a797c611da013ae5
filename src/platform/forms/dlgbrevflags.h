#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QListWidget;

namespace platform::dataset {
class SDCOMConnection;
}

namespace platform::forms {

// The flag variables of the running program (the variable names listed for it in GN_DBREV), one
// a line, read only. The list is what the form read when the company was chosen; the dialog
// reads nothing itself. Shown through runModal.
class TDlgBrevflags : public QDialog
{
    Q_OBJECT

public:
    TDlgBrevflags(QWidget* owner, dataset::SDCOMConnection* connection, const QStringList& list);

    dataset::SDCOMConnection* connection() const { return m_connection; }
    QStringList shown() const; // the lines of the list, in order

private:
    QPointer<dataset::SDCOMConnection> m_connection;
    QListWidget* m_list;
};

} // namespace platform::forms
