#pragma once

#include "variant.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QTableWidget;

namespace platform::dataset {
class SClientDataSet;
class SDCOMConnection;
} // namespace platform::dataset

namespace platform::forms {

// The components a form creates while it runs (menu items, the language setting …), looked up
// by objectName. The list does not own them: the form does, and one that is destroyed leaves the
// list by itself.
class TZListComponents
{
public:
    void add(QObject* component);
    // The held component of that name; null when none is.
    QObject* ItemByName(const QString& name) const;
    // Whether a component of that name is held.
    bool ItemIs(const QString& name) const { return ItemByName(name) != nullptr; }
    int count() const;

private:
    QList<QPointer<QObject>> m_items;
};

// One extra choice of the export: another dataset, with its own statement, exported in place of
// the form's rows. The preparation, when set, runs with the item before the dataset is opened.
struct TZDatasetToExportItem
{
    QString titulo;
    QString commandText;
    QPointer<dataset::SClientDataSet> dataset;
    std::function<void(TZDatasetToExportItem&)> onPreparar;
};

// The extra export choices a hosting form offers, in the order they are listed.
class TZDatasetToExportList
{
public:
    TZDatasetToExportItem& add(TZDatasetToExportItem item);
    int count() const { return static_cast<int>(m_items.size()); }
    TZDatasetToExportItem& item(int index) { return *m_items.at(index); }
    // The texts to choose from: the prefix entry first, then each item's title in order.
    QStringList Titulos(const QString& prefix) const;

private:
    QList<std::shared_ptr<TZDatasetToExportItem>> m_items;
};

// The run-time components of the form that is running, and the extra export choices a hosting
// form may fill; each exists from the form's creation to its destruction (the form makes and
// frees them).
extern std::unique_ptr<TZListComponents> gRntmComps;
extern std::unique_ptr<TZDatasetToExportList> gExportarConDetalle;

// The state of one outside library, as the dependency list shows it.
struct DependInfo
{
    QString nombre; // "ZOpParams" …
    QString ruta;   // where it is loaded from
    QString estado; // loaded, present, absent
};
// The outside libraries the suite may load, in a fixed order.
QList<DependInfo> dependInfo();

// The list of the module's version and its outside libraries. Shown through runModal.
class TDlgDependInfo : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgDependInfo(QWidget* owner);
    // Rows as shown: name, path, state.
    QList<QStringList> rows() const;
    QString version() const;

private:
    QTableWidget* m_table;
    QString m_version;
};

// The base form of the master maintenance form: language, the server's methods by name, a
// choice among options and the dependency list. Watched by the modal guard (modal.h) for its
// life.
class TFrmCliAncestro : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmCliAncestro(QWidget* parent = nullptr);

    // The language of the user's texts. The suite's texts are Spanish only: the language is
    // recorded and the texts stay as they are.
    void InicLanguage(dataset::SClientDataSet* dataset, const QString& user,
                      const QString& program);
    // Puts a form's or data module's texts into the language chosen; Spanish leaves them as
    // they are.
    void Traducir(QObject* formOrModule);
    QString user() const { return m_user; }
    QString program() const { return m_program; }

    // Runs a method of the connection's server by its name (case does not matter):
    // EjecutarSQL (input: statement and values; output: rows affected), DiviPol, ProgramLogin,
    // BuscarFechaServidor (output: the date), AsignaEmpresa, ActualizarSalidas (input: program),
    // Set_Appserver (input: protocol, computer). Output and error are emptied first. Gives the
    // method's result; 1 and "La función remota '<name>' no existe en el servidor." for a name
    // the server does not have. A server that is not connected, or a method that raises,
    // raises.
    static int ExecRemoteFunction(dataset::SDCOMConnection& connection, const QString& name,
                                  const QList<Variant>& input, QList<Variant>& output,
                                  QString& error);

    // The index of the option the user chooses; negative when cancelled.
    static int InputOptionSelect(const QString& caption, const QStringList& options);

    // Shows the module's version and its outside libraries.
    void verDlgDependInfo();

private:
    QString m_user;
    QString m_program;
};

} // namespace platform::forms
