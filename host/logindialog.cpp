/*
 * Lays out a masked edit with OK and Cancel, which end the dialog through QDialog's accept and
 * reject. The typed text stays in the edit until takePassword() hands it over or the dialog is
 * destroyed.
 */
#include "logindialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
namespace texts {
QString title()
{
    return QStringLiteral("Ingreso");
}
QString prompt(const QString& user, const QString& server)
{
    // One arg() call fills both places, so a user code containing "%2" is not itself replaced.
    return QStringLiteral("Usuario %1 en %2").arg(user, server);
}
QString password()
{
    return QStringLiteral("Clave:");
}
} // namespace texts
} // namespace

LoginDialog::LoginDialog(const QString& user, const QString& server, QWidget* parent)
    : QDialog(parent), m_password(new QLineEdit(this))
{
    setWindowTitle(texts::title());
    setObjectName(QStringLiteral("LoginDialog"));
    m_password->setObjectName(QStringLiteral("EdtClave"));
    m_password->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout;
    form->addRow(new QLabel(texts::prompt(user, server), this));
    form->addRow(texts::password(), m_password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

LoginDialog::~LoginDialog()
{
    // Covers a cancelled dialog, whose text was not taken; the child edit still exists here, as
    // the base destructor deletes it later.
    m_password->clear();
}

QString LoginDialog::takePassword()
{
    // Read before the clear, so a second call returns an empty string.
    QString text = m_password->text();
    m_password->clear();
    return text;
}
