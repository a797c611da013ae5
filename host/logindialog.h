#pragma once

#include <QDialog>

class QLineEdit;

// Asks for the password of the user the host logs in. The text never leaves the dialog but
// through password(), and the edit is emptied when the dialog closes.
class LoginDialog : public QDialog
{
    Q_OBJECT

public:
    LoginDialog(const QString& user, const QString& server, QWidget* parent = nullptr);
    ~LoginDialog() override;

    // The typed password; the edit is emptied.
    QString takePassword();

private:
    QLineEdit* m_password;
};
