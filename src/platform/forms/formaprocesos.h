#pragma once

#include "clientdataset.h"
#include "datasource.h"
#include "sqlappserver.h"
#include "znotas.h"
#include "zsdbqbe.h"

#include <QComboBox>
#include <QList>
#include <QPushButton>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QCloseEvent;
class QHBoxLayout;

namespace platform::forms {

// The process base form: the frame every process module's main window shares. Above, the company
// combo and the notes button; in the middle, the client area the derived form fills; below, the
// button panel with the selection button, accept and cancel.
//
// Its handlers keep the names the forms call them by. FormCreate is not run by this constructor:
// a derived form runs its own FormCreate at the end of its constructor, and that one calls this
// one at the point it needs the connection (the virtual handlers of the derived form only exist
// once its constructor runs).
class TFrmFormaProcesos : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmFormaProcesos(QWidget* parent = nullptr);
    ~TFrmFormaProcesos() override;

    // --- Components ---
    dataset::SDCOMConnection* DCOMCnction;
    // A scratch dataset on the provider "DtsPTemporal" that runs any statement given to it.
    dataset::SClientDataSet* CdsTemporal;
    TDataSource* DtsFrm;
    TZSDBQbe* ZSDBQbe1;
    QPushButton* BitBtnAcepta;
    QPushButton* BitBtnCancela;
    QComboBox* cmbEmpresa;
    TZNotas* NotasTalvex;

    // --- Handlers ---
    // Opens DCOMCnction from the login globals (the connection file of the suite folder names
    // the database of gStAliasCnx; without it the embedded database is used), makes it the
    // datasets' default connection, forgets the password, fills the company combo from GN_EMPRE
    // and, when gStParEmp names one of the companies, chooses it and runs the company change.
    // A failure to connect is told through the prompts and raised.
    virtual void FormCreate();
    // Sets the application's tag to the chosen company.
    virtual void cmbEmpresaChange();
    // Whether the form may close; the base allows it.
    virtual bool FormCloseQuery();
    // Closes the selection dialog and the scratch dataset.
    virtual void FormClose();

    // The reports of the given components use the framework's preview (unless the program has
    // already installed another way of showing reports, as tests do).
    void BvAsignarRptPreview(const QList<QObject*>& components);
    // The suite's resize operations take the height first.
    void CambiarTamano(int height, int width);
    void CambiarAltura(int height);

    // --- For the derived forms ---
    // The code of the company chosen in the combo; -1 when none is.
    int empresaElegida() const;
    // Chooses a listed company and runs the company change (also when it was already chosen);
    // false when the company is not listed.
    bool elegirEmpresa(int code);
    appserver::IAppServer& appServer() const { return DCOMCnction->AppServer(); }
    // The area between the company row and the button panel.
    QWidget* clientArea() const { return m_client; }
    // The place of the button panel where selection buttons share one spot: the one raised is
    // the one the user sees.
    QWidget* qbeSlot() const { return m_qbeSlot; }
    void placeInQbeSlot(TZSDBQbe* button);
    // Adds a command button to the panel, before accept and cancel.
    void addPanelButton(QAbstractButton* button);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void connectToServer();
    void llenarEmpresas();

    std::unique_ptr<appserver::SqlAppServer> m_server;
    QWidget* m_client = nullptr;
    QWidget* m_qbeSlot = nullptr;
    QHBoxLayout* m_panelLayout = nullptr;
    int m_panelInsertAt = 0;
};

namespace msg {
// The statement that lists the companies of the combo.
QString sqlEmpresas();
} // namespace msg

} // namespace platform::forms
