#pragma once

#include "MaestroEdicion.h"
#include "MaestroErrores.h"
#include "MaestroEstructura.h"
#include "MaestroLogin.h"
#include "MaestroPermisos.h"
#include "adjbutton.h"
#include "cliancestro.h"
#include "clientdataset.h"
#include "datasource.h"
#include "dbedit.h"
#include "dbformview.h"
#include "iappserver.h"
#include "serverconfig.h"
#include "talvexdbgrid.h"
#include "zdatasetlog.h"
#include "zlngdefi.h"
#include "znavegador.h"
#include "znotas.h"
#include "zpfield.h"
#include "zpquery.h"
#include "zscmbcodigo.h"
#include "zsdbqbe.h"
#include "zsfecha.h"

#include <QAction>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QStringList>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QKeyEvent;

namespace platform::report {
struct PageModel;
}

namespace master {

class TFrmUDRepor;

// The suite's generic master maintenance form: a grid over one master dataset with
// query-by-example, navigation, record editing and the tools around them.
//
// A derived form gives the master dataset (setMaestro) in its constructor. Nothing is loaded when
// the form is created: the start-up runs at the first show, each step a method, and logs in to the
// application server with the module's login data (datosLoginModulo). A start-up that fails shows
// its message, closes the connection and leaves the form on screen, disabled, with the reason in
// errorInicio(); the process goes on.
class TfrmFormaMaestro : public platform::forms::TFrmCliAncestro
{
    Q_OBJECT

public:
    // How the form reaches its application server; tests put a recording server here.
    using FabricaServidor = std::function<std::unique_ptr<platform::appserver::IAppServer>(
        const platform::appserver::ServerLogin& login)>;
    // The four menus built at the first query-by-example, in the order they are built.
    enum class MenuDinamico
    {
        Reportes,
        Graficas,
        Word,
        Reglas,
    };
    using ConstructorMenu = std::function<void(TfrmFormaMaestro& forma)>;
    // How the calculator is started (the program's full path, no arguments); tests record here.
    using LanzadorCalculadora = std::function<bool(const QString& programa)>;

    explicit TfrmFormaMaestro(QWidget* parent = nullptr);
    ~TfrmFormaMaestro() override;

    static void setFabricaServidor(FabricaServidor fabrica);
    // Empty: QProcess::startDetached.
    static void setLanzadorCalculadora(LanzadorCalculadora lanzador);

    // The master dataset (owned by the derived form): the data source's and DBQbe1's dataset.
    void setMaestro(platform::dataset::SClientDataSet* dataset);
    platform::dataset::SClientDataSet* maestro() const;
    // The master's field names: its fields, or before it opens the ones it declares.
    QStringList camposMaestro() const;

    // Whether the start-up has run (successfully or not), and why it failed (empty: it did not).
    bool inicioEjecutado() const { return m_inicioEjecutado; }
    const QString& errorInicio() const { return m_errorInicio; }

    // The master statement read as text, the way the group tools and the exports cut it: the
    // group delete (raises for several tables or no condition), whether it reads one table, and
    // the alias of the master's table (empty when none). Without a master: no statement, false
    // and empty.
    QString GenerarSqlBorrado() const;
    bool EsConsultaDeUnaTabla() const;
    QString HallarAliasTabla() const;

    // A builder of one of the dynamic menus, run once at the first query-by-example.
    void registrarConstructorMenu(MenuDinamico slot, ConstructorMenu builder);
    // Empties a submenu that is being rebuilt: its items are removed at once and freed later,
    // since the item whose handler rebuilds it may be one of them.
    static void vaciarMenu(QMenu& menu);

    // --- Top strip ---
    QWidget* GridPanel1;
    QWidget* PnlMenu;
    QWidget* Panel2; // the second row of PnlMenu
    QWidget* PnlTalveX;
    QLabel* ImgTalvex;
    QToolButton* SpdBttnCorreo;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton4;
    QToolButton* spbReporte;
    QToolButton* spbPreview;
    platform::forms::TZNavegador* ZNvgdrFrm;
    platform::forms::TZSDBQbe* DBQbe1;
    QToolButton* SpeedButton1;
    QToolButton* SpdBttnGraph;
    platform::forms::TZNotas* NotasTalvex;
    QToolButton* SpdBttnReportes;
    QToolButton* SpBAyuda;
    QToolButton* SpExportaExcel;
    QToolButton* spAccessExport;
    platform::forms::TZsCmbCodigo* cmbEmpresa;
    QToolButton* SpFiltroFecha;
    QToolButton* TBtnFiltro;
    QMenu* PpFiltro;
    QWidget* PnlFecFilt;
    QToolBar* ToolBar1;
    platform::forms::TDateEdit* EdtFecIfil = nullptr;
    platform::forms::TDateEdit* EdtFecFfil = nullptr;
    QToolButton* SpFecFiltr = nullptr;
    QToolButton* SBReglas;
    QToolButton* SBReglasInactivo;

    // --- Body and status ---
    QWidget* PnlFrmPrncpal;
    QWidget* PnlGrdFrm;
    platform::forms::TTalvexDBgrid* DBGFrm;
    platform::forms::TDBFormView* ScBFrm;
    QWidget* pnlAuditor;
    platform::forms::TDBEdit* DBEUsuario;
    platform::forms::TDBEdit* DBEFecha;
    platform::forms::TDBRadioGroup* dbrgAuditor;
    QWidget* PnlStatus;
    QLabel* Panel4;
    QLabel* PD;
    QLabel* pnlEmpresa;
    QLabel* pnlUsuario;
    QLabel* pnlPrograma;
    QLabel* pnlMotor;

    // --- Non-visual ---
    platform::forms::TDataSource* dtsFrm;
    platform::dataset::SDCOMConnection* DCOMCnction;
    platform::dataset::SClientDataSet* CdsGnEmpre;
    platform::forms::TDataSource* DtsGnEmpre;
    platform::dataset::SClientDataSet* CdsTemporal;
    platform::dataset::SClientDataSet* CdsTmpExpExcel;
    platform::dataset::SClientDataSet* CdsGnUempr;
    platform::forms::TZDatasetLog* ZDtstLgFrm;
    QObject* ApplicationEvents;
    QFileDialog* Exportar;
    QColorDialog* ColorGrilla;
    QMenu* PpMGrilla;
    QMenuBar* MMnFrm;

    // --- Main menu ---
    QMenu* Archivo1;
    QAction* Imprimir3;
    QAction* PrepararPgina1;
    QAction* Imprimir1;
    QAction* GenerarReportes1;
    QMenu* Edicion1;
    QAction* Cortar1;
    QAction* Copiar1;
    QAction* Pegar1;
    QAction* QBE1;
    QAction* Tabla1;
    QMenu* BorradoenGrupo1;
    QAction* LogRegistro1;
    QAction* LogGeneral1;
    QMenu* ActualizacionenGrupo1;
    QAction* LogRegistro2;
    QAction* LogGeneral2;
    QMenu* Exportar1;
    QAction* Texto1;
    QAction* XML1;
    QMenu* Correo1; // "Herramientas"
    QMenu* N1;      // "?"
    QAction* Ayuda1;
    QAction* N2;   // the separator above "Calculadora"
    QAction* zzz1; // "Calculadora"
    QAction* AcercadeTalveX1;
    QAction* InfoBde; // the connection line
    // Run-time items.
    QMenu* MnuParametros = nullptr;
    QAction* MnuIGnBrevf = nullptr;
    QAction* MnuParametrosDependInfo = nullptr;
    platform::forms::TZLngDefi* ZLngDefiTalvex = nullptr;
    QAction* MnuExportarExcel = nullptr;
    QAction* MnuExportarAccess = nullptr;
    // The grid pop-up's colour items.
    QAction* ColorFoco1;
    QAction* ColorFilaA1;
    QAction* ColorFilaB1;
    QAction* DesactivarColores1;
    QAction* ColoresDefault1;

    // --- State the tools read ---
    QList<TArregloCampos> Lista;
    bool Bandera = false;
    QList<platform::forms::NavigateBtn> BtnNavigator;
    QString gStSvrVersion;
    QString gStSvrDate;
    bool gBoTraza = false;
    int gSmCantHilos = 1;
    qint64 gInEntero12 = 0;
    QString gStSqlExcel;
    QString gStMaquina;
    bool gBoCopyPaste = false;
    bool gBoColoresCambiados = false;
    // Kept for programs that set them; the form does nothing with them.
    platform::Variant FWFCodEmpl;
    platform::Variant FCasCont;
    platform::Variant CasCont() const { return FCasCont; }
    void setCasCont(const platform::Variant& value) { FCasCont = value; }

    const DatosLogin& datosLogin() const { return m_login; }
    const PermisoIngreso& permisoIngreso() const { return m_permiso; }
    const Permisos& permisos() const { return m_permisos; }
    const std::optional<RespuestaLogin>& respuestaLogin() const { return m_respuesta; }
    const QString& direccionLocalLeida() const { return m_direccionLocal; }
    // The company code of the form (the chosen one), and the one of the login.
    const QString& codigoEmpresa() const { return m_empresa; }
    const QString& empresaLogin() const { return m_empresaLogin; }
    const QString& usuario() const { return m_usuario; }
    const QString& motor() const { return m_motor; }
    bool filtroInicialActivado() const { return m_filtroInicial; }
    // The master statement as it stood right after the last company change.
    const QString& comandoGuardado() const { return m_comandoGuardado; }
    const QStringList& variablesBandera() const { return m_variables; }

    // --- Handlers ---
    void cmbEmpresaChange();
    void MnuIGnBrevfClick();
    // The grid set-up of the first query without an initial filter: opens the master and, for an
    // auditor, shows the audit columns after the grid's own.
    void PrepararGrillaMaestro();
    // Record clipboard: the buttons and the menu items.
    void SpeedButton2Click();
    void spCopiarClick();
    void SpeedButton4Click();
    void SpbPegarClick();
    void SpbCortarClick();
    void QBE1Click();
    void Tabla1Click();
    void DBGFrmDblClick();
    // The grid's keys: true when the key was taken (discarded, or given again in capitals).
    bool DBGFrmKeyDown(QObject* receptor, QKeyEvent& event);
    bool DBGFrmKeyPress(QObject* receptor, QKeyEvent& event);
    // The editing of the master (guards, clipboard); null until the start-up installs it.
    MaestroEdicion* edicion() const { return m_edicion; }
    void SpeedButton1Click();
    void DBQbe1Click();
    void SetupColumnaGrilla(QAction* item);
    void ObjectMouseEnter(QWidget* sender);
    void ObjectMouseLeave(QWidget* sender);
    void MostrarAyuda(const QString& hint);
    // Shows a failure through the error library (MaestroErrores); the silent abort shows nothing.
    void AppException(const std::exception_ptr& error);
    // Tab moves the focus among the form's tab stops, except in a data grid; true when taken.
    bool FormKeyPress(QKeyEvent& event);
    // Limits for an embedding program, never below 0: CambiarAltura sets the maximum height to
    // height - 18, CambiarTamano also the maximum width to width - 2.
    void CambiarAltura(int height);
    // Whether the grid is a tab stop (the view switch and each query-by-example invert it).
    bool grillaTabStop() const;
    void CambiarTamano(int height, int width);

    // The about box, from the logo or from the menu.
    void ImgTalveXClick(QObject* sender);
    void AcercadeTalveX1Click();
    // Starts the calculator the user set, or a known one; says so when there is none.
    void zzz1Click();

    // Grid colours: a colour from the chooser for the item's letter, colours off, defaults. Each
    // marks the colours as changed, so the close asks about saving them.
    void CustomColor(QAction* sender);
    void ColorFoco1Click();
    void ColorFilaA1Click();
    void ColorFilaB1Click();
    void DesactivarColores1Click();
    void ColoresDefault1Click();

    // Reports of the embedding program are shown in the preview window, unless a preview is
    // installed already; the components do not matter, every report goes the same way.
    void BvAsignarRptPreview(const QList<QObject*>& components = {});
    // The preview window of a report: the application's title, a close button only, the page's
    // width filling the window.
    static void BvRptPreview(const platform::report::PageModel& report);

    // A method of the application server by name, through the form's connection; output and
    // error are emptied first.
    int ExecRemoteFunction(const QString& name, const QList<platform::Variant>& input,
                           QString& error, QList<platform::Variant>& output);

    // The close: the colours question (and their saving), then the server's exit record. Nothing
    // of it stops the close.
    void FormClose();

    // Runs a handler the way every slot of the form runs: a failure goes to AppException.
    template <typename F>
    bool ejecutar(F&& handler)
    {
        try {
            handler();
            return true;
        } catch (...) {
            AppException(std::current_exception());
            return false;
        }
    }

    // --- Help and rules menu ---
    // "Ayuda": opens the program's help document with the desktop's program for it; a program
    // without one, or a document that is refused or missing, gets the missing-help page instead.
    void Ayuda1Click();
    // Writes the missing-help page to the user's own folder and gives its path.
    QString GenerarPaginaErrorAyuda(const QString& detalle);
    // Fills the hidden "MnuReglas" submenu of "Herramientas" with the program's rules; its items
    // do nothing yet. Runs with the other dynamic menus.
    void CargarMenuReglas();

    // --- Group delete and group update ---
    // "Log Registro" walks the loaded rows from the first and deletes or updates each through the
    // master dataset; "Log General" sends one statement for the whole selection and logs it in
    // GN_LOGBO, both or neither. Each asks first, and the update takes its values from the group
    // update dialog; after a "Log General" or a row-by-row update the master is closed.
    void LogRegistro1Click();
    void LogGeneral1Click();
    void LogRegistro2Click();
    void LogGeneral2Click();

    // --- Saved queries ---
    // Lists the form's saved queries into PpFiltro, one item per file, and remembers their folder.
    void TBtnFiltroClick();
    // Every item of PpFiltro runs its query when chosen.
    void PpFiltroPopup();
    // Runs the saved query of the item on the master, from the saved master statement; a query
    // that is refused leaves the master as it was.
    void MyPopupHandler(QAction* item);
    // The folder of the last listing (empty before the first).
    QString carpetaConsultas;

    // --- Audit-date filter ---
    // The tool bar's images (one, 16 high).
    QList<QIcon> ImageList1;
    // Start-up: the two date boxes and the apply button, owned by the form and without a parent
    // until the panel is first shown.
    void CrearFiltroFecha();
    // Shows the panel with today's date in both boxes.
    void SpFiltroFechaClick();
    // The boxes' key filter: true when the typed character is discarded.
    bool EdtFecFiltKeyPress(QKeyEvent& event);
    // A box left with no date takes the focus back; the message follows the focus change, once.
    void EdtFecFiltExit(QLineEdit* caja);
    // Today's date into both boxes; the panel's pointer moves call it until it is first shown.
    void PnlFecFiltMouseMove();
    // Narrows the master to the company's rows whose audit time falls on the days of the boxes.
    void SpFecFiltrClick();
    // The form's short date: the server's pattern.
    platform::FormatSettings formatoFechaForma() const;

    // --- Exports and the column sum ---
    // "Texto" and "XML" of "E&xportar": the file through the choosers' save dialog, then
    // ExportarArchivo. Like the Excel and Access exports, refused to a user without the
    // reports right.
    void Texto1Click();
    void MnuIExportXMLClick();
    // Kind 1: every record of the master as a TAB-separated line (CampoTextoExportable picks
    // the fields); the lines gathered are written also when a record fails, and the master
    // returns to its record. Kind 2: the master's XML data packet.
    void ExportarArchivo(short tipo, const QString& archivo);
    // "&Sumatoria Columna": the sum over the master's selection of the numeric field of the
    // focused data edit or grid column, shown with its label; raises for a field that is not
    // numeric, does nothing for a computed one or another control.
    void SumatoriaColumna();
    // The enriched export of a dataset: gStSqlExcel (its SELECT and FROM) with the dataset's
    // condition and order, read through CdsTmpExpExcel with the dataset's labels, visibility and
    // formats, the organisation-tree level names added (ExpExcelOnCalcFields) when the seven
    // level codes are there, and handed open to the exporter. Any failure, the exporter's
    // included, is raised as "Error al Exportar a Excel: " and its message; a cancel (EAbort)
    // passes as it is. CdsTmpExpExcel is closed and gStSqlExcel holds its value again
    // afterwards, whatever happened; the form is disabled meanwhile.
    using ExportadorExcel = std::function<void(platform::dataset::SClientDataSet& ds)>;
    void ExportacionExcelEnriquecida(platform::dataset::SClientDataSet& exportar,
                                     const ExportadorExcel& exportador);
    // CdsTmpExpExcel's calculated fields: the level names of the record's RMT_NIVE node in the
    // current company.
    void ExpExcelOnCalcFields(platform::dataset::SClientDataSet& ds);

private:
    bool m_fecFiltMostrado = false;
    bool m_fecFiltAvisando = false;
    // The boxes' and the panel's events. A member, not a child: it goes before the form's
    // widgets, so none of their last focus changes reaches a form already half destroyed.
    std::unique_ptr<QObject> m_eventosFiltroFecha;

public:
    // --- Exports to a workbook and to a single-file database ---
    // The workbook of the chosen fields of the master, or of a detail the hosting form offers
    // (gExportarConDetalle); gStSqlExcel is the same afterwards, whatever happens.
    void SpBExcelClick();
    // A new single-file database of the chosen fields of the master.
    void spAccessExportClick();
    // The database file the form's login reaches on the embedded engine (empty on a server),
    // which an export may never replace.
    QString archivoConexion() const;
    // The workbook through the form's own statement (gStSqlExcel) over `exportado`.
    void exportarExcelEnriquecido(platform::dataset::SClientDataSet& exportado);

    // --- Charts, mail and the report manager: the suite's outside libraries ---
public:
    // Each loads its library on first use (a failed load raises the library's message and is
    // tried again at the next use), calls the entry of the same purpose if the library has it,
    // and restores the cursor. The three chart changes then rebuild the charts submenu.
    // The button and "&Graficas" > "&Insertar": a new chart over the master data.
    void SpdBttnGraphClick();
    // "&Graficas" > "E&ditar" and "&Eliminar".
    void EditarGraficaDinamicaClick();
    void Eliminar2Click();
    // A stored chart's item: opens the chart of the caption's number; the submenu stays.
    void ClickGraficaDinamica(QAction* item);
    // The mail button, and "&Correo" of "Herramientas", which clicks the button.
    void SpdBttnCorreoClick();
    void Correo2Click();
    // "Generar Reportes": the report manager.
    void GenerarReportes1Click();
    // Rebuilds "&Graficas": the three fixed items, then the program's stored charts by number.
    void CargarMenuGraficas();

private:
    // The libraries' handles; null until each is loaded.
    void* gHKOprGrafica = nullptr;
    void* gHKOpCorreo = nullptr;
    void* gHKOpManRepo = nullptr;
    // The fixed items of "&Graficas", with their handlers.
    void agregarItemsGraficas(QMenu* graficas);
    // The application window as the libraries are handed it (a ZnWindowHandle).
    quintptr ventana();

    // --- Stored report designs ---
public:
    // Rebuilds "&Reportes": "&Insertar", "&Eliminar", "E&ditar", then, below a separator, one
    // item per stored design of the program ("&" + number + " " + name) ordered by number.
    void CargarMenuReportes();
    // "Reportes Dinámicos" and "&Insertar": the window that lays out a new design over the
    // master's fields; the submenu is rebuilt when one was stored.
    void SpdBttnReportesClick();
    // Runs the item's design over the master dataset from its first record and previews it; the
    // master is back on its record afterwards. A design gone or without a layout does nothing,
    // one whose layout does not read is refused with a message and never run.
    void ClickReporteDinamico(QAction* item);
    // The delete dialog (the submenu is rebuilt after a confirmed deletion) and the rename
    // dialog (rebuilt after every use).
    void EliminarReportesDinamicos1Click();
    void EditarReporteDinamicos1Click();
    // The report window on the form's connection, company, program, user, title and master.
    void iniciarReporteDinamico(TFrmUDRepor& reporte);

    // --- New Word mail merge ---
    // "Combinación con Word" (SpBAyuda): the new-merge window (TFrmCrearWord) over the master,
    // for the program's merges, run modally. A failure on the way is raised behind the
    // creation prefix.
    void NuevaCombinacionWord();

    // --- Stored Word merges (UgnnormaMenuWord.cpp) ---
    // Rebuilds the Word submenu of "Herramientas": "&Insertar", "&Eliminar", "E&ditar" and,
    // when the program has stored merges, a separator and one item per merge by number
    // ("&<number> <name>"). Runs with the other dynamic menus and after each store, delete and
    // edit.
    void CargarMenuWord();
    // Runs the stored merge of a submenu item: its data file written again from the master's
    // current records, then its template opened. Missing files, or a master closed or empty,
    // stop it before anything is written.
    void ClickCombinacionWord(QAction* sender);
    // The delete dialog: the chosen merges go, each with its two files, once the user confirms.
    void EliminarCombinacionWord1Click();
    // The edit dialog: a merge's name and where its files are.
    void EditarCombinacionWord1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // --- Start-up steps, in the order they run ---
    void FormCreate();
    // The preview window and the report designer as the report services, unless the program
    // installed its own.
    void instalarServiciosReporte();
    void iniciarComponentes();
    void leerDatosLogin();
    void instalarEventos();
    void conectarServidor();
    void iniciarSesion();
    void verificarEntrega();
    void verificarAcceso();
    void leerYAplicarPermisos();
    void conectarComponentes();
    void avisarSinEmpresas();
    void llenarEmpresas();
    void asignarFormatoFecha();
    void inicializarConsulta();
    void enlazarLogDatos();
    void construirMenusHerramientas();
    void generarEstructura();
    void construirMenuColumnas();
    void construirFiltroFecha();
    void guardarDatosServidor();
    void leerColoresGrilla();
    void mostrarLineaConexion();
    void traducir();
    void enlazarAyudasNavegador();

    void aplicarPermisos(const Permisos& p);
    void recorrerFormaVista(QWidget* contenedor, const Permisos& p);
    void cerrarConexion();
    void conectarSenales();
    void guardarColoresGrilla();
    void FormDestroy();

private:
    void construirLayout();
    void construirMenus();
    void construirMenusEjecucion();
    void colorEstado(const QColor& color);
    void enlazarAyuda(QWidget* control);
    void ponerIcono(QObject* componente, const QString& recurso);
    void invertirTabStop();
    // The grid's shown columns (model columns) in the order shown, and a column's title.
    QList<int> columnasGrilla() const;
    QString tituloColumna(int columna) const;

    static FabricaServidor& fabrica();
    static LanzadorCalculadora& lanzador();

    std::unique_ptr<platform::appserver::IAppServer> m_servidor;
    MaestroEdicion* m_edicion = nullptr;
    DatosLogin m_login;
    PermisoIngreso m_permiso;
    Permisos m_permisos;
    std::optional<RespuestaLogin> m_respuesta;
    int m_resultadoLogin = 0;
    QString m_textoLogin;
    QString m_direccionLocal;
    QString m_usuario;
    QString m_usuarioSistema;
    QString m_empresa;
    QString m_empresaLogin;
    QString m_motor;
    bool m_filtroInicial = false;
    QString m_comandoGuardado;
    QStringList m_variables;
    QList<platform::Variant> m_portapapeles;
    bool m_inicioEjecutado = false;
    QString m_errorInicio;
    // The error display and the library's handle (gHKOpError), kept for the form's life.
    master::MaestroErrores m_errores;
    std::map<MenuDinamico, QList<ConstructorMenu>> m_constructores;
    platform::forms::TZListComponents* m_componentes = nullptr;
    QList<QWidget*> m_conAyuda;
};

} // namespace master
