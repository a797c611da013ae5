/*
 * Stores a code beside the shown text of each item, in a combo box and in a list, under one shared
 * data role. Filling, reading and searching go through the items themselves, so there is no second
 * list to keep in step. Both classes follow the same steps on different Qt widgets.
 */
#include "zscmbcodigo.h"

#include <QSignalBlocker>

namespace platform::forms {

namespace {

// Where an item keeps its code.
constexpr int CodeRole = Qt::UserRole + 1;

// Codes may run short of the texts: with three texts and two codes, the third item gets an empty
// code.
QString codeOf(const QStringList& codes, qsizetype i)
{
    return i < codes.size() ? codes.at(i) : QString();
}

} // namespace

TZsCmbCodigo::TZsCmbCodigo(QWidget* parent, const QString& name) : QComboBox(parent)
{
    setObjectName(name);
}

void TZsCmbCodigo::addItemCodigo(const QString& text, const QString& code)
{
    addItem(text);
    setItemData(count() - 1, code, CodeRole);
}

void TZsCmbCodigo::setItems(const QStringList& texts, const QStringList& codes)
{
    clear();
    for (qsizetype i = 0; i < texts.size(); ++i)
        addItemCodigo(texts.at(i), codeOf(codes, i));
}

QStringList TZsCmbCodigo::codes() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << codeAt(i);
    return out;
}

QString TZsCmbCodigo::codeAt(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return itemData(index, CodeRole).toString();
}

// The first match wins when a code repeats. An item without a code reads as empty, so searching
// for an empty code finds it.
int TZsCmbCodigo::indexOfCode(const QString& code) const
{
    for (int i = 0; i < count(); ++i)
        if (codeAt(i) == code)
            return i;
    return -1;
}

// An unknown code gives -1, which clears the selection instead of leaving the old one in place.
int TZsCmbCodigo::setCurrentCode(const QString& code)
{
    const int i = indexOfCode(code);
    setCurrentIndex(i);
    return i;
}

void TZsCmbCodigo::setItemIndexQuiet(int index)
{
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
}

TZsListCodigo::TZsListCodigo(QWidget* parent, const QString& name) : QListWidget(parent)
{
    setObjectName(name);
}

void TZsListCodigo::addItemCodigo(const QString& text, const QString& code)
{
    // Passing the list as parent appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(text, this);
    item->setData(CodeRole, code);
}

void TZsListCodigo::setItems(const QStringList& texts, const QStringList& codes)
{
    clear();
    for (qsizetype i = 0; i < texts.size(); ++i)
        addItemCodigo(texts.at(i), codeOf(codes, i));
}

QStringList TZsListCodigo::codes() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << codeAt(i);
    return out;
}

QString TZsListCodigo::codeAt(int row) const
{
    // item() gives null past the last row, so both ends of the range yield an empty code.
    const QListWidgetItem* it = row >= 0 ? item(row) : nullptr;
    return it ? it->data(CodeRole).toString() : QString();
}

int TZsListCodigo::indexOfCode(const QString& code) const
{
    for (int i = 0; i < count(); ++i)
        if (codeAt(i) == code)
            return i;
    return -1;
}

int TZsListCodigo::setCurrentCode(const QString& code)
{
    const int i = indexOfCode(code);
    setCurrentRow(i);
    return i;
}

void TZsListCodigo::setItemIndexQuiet(int row)
{
    // The list's own change signals are held back; the view still follows its selection model.
    const QSignalBlocker quiet(this);
    setCurrentRow(row);
}

} // namespace platform::forms
