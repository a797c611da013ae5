#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>
#include <QStringList>

namespace platform::forms {

// A drop-down list whose items each carry a code (the value stored, while the item shows its
// name). The codes travel with their items, so they stay parallel whatever is added or removed.
class TZsCmbCodigo : public QComboBox
{
    Q_OBJECT

public:
    explicit TZsCmbCodigo(QWidget* parent = nullptr, const QString& name = QString());

    void addItemCodigo(const QString& text, const QString& code);
    // Replaces the items; a code missing at the end of codes is empty.
    void setItems(const QStringList& texts, const QStringList& codes);
    QStringList codes() const;
    QString codeAt(int index) const; // empty out of range

    QString currentCode() const { return codeAt(currentIndex()); }
    // Selects the item of that code (none, -1, when no item has it). Gives the index.
    int setCurrentCode(const QString& code);
    int indexOfCode(const QString& code) const;

    // Selects an item as the program does while filling a form: no change signal reaches the
    // handlers meant for the user's choice.
    void setItemIndexQuiet(int index);
};

// The same on a list: each row carries a code.
class TZsListCodigo : public QListWidget
{
    Q_OBJECT

public:
    explicit TZsListCodigo(QWidget* parent = nullptr, const QString& name = QString());

    void addItemCodigo(const QString& text, const QString& code);
    void setItems(const QStringList& texts, const QStringList& codes);
    QStringList codes() const;
    QString codeAt(int row) const;

    QString currentCode() const { return codeAt(currentRow()); }
    int setCurrentCode(const QString& code);
    int indexOfCode(const QString& code) const;

    void setItemIndexQuiet(int row);
};

} // namespace platform::forms
