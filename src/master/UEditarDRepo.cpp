/*
 * Renames and redesigns a program's stored report layouts, holding the changes back until one
 * final store. EditarReporteDinamico builds the dialog on the stack, opens QrDRepo through one of
 * two providers, opens the company data and runs the dialog modally. The grid, the name edit and
 * the redesign button work on the current row of QrDRepo. Leaving the name edit or accepting a
 * redesign posts that row locally, after QrDRepoBeforePost has checked its name.
 * BitBtnAceptarClick then applies the posted changes, while BitBtnCancelarClick drops them.
 */
#include "UEditarDRepo.h"

#include "MaestroReporteDinamico.h"
#include "UDRepoTextos.h"
#include "exceptions.h"
#include "modal.h"
#include "previewservice.h"
#include "prompts.h"
#include "strutils.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace master {

namespace td = textos_drepo;
using platform::dataset::SClientDataSet;

namespace {

// The name edit posts when the user leaves it. Another window taking the focus (the box that
// refuses a blank name, among others) or a popup is not leaving it: a post tried again under the
// box would open a second one inside it.
class SalidaEdit : public QObject
{
public:
    SalidaEdit(TFrmEditarDRepo& forma) : QObject(&forma), m_forma(forma) {}

protected:
    // The filter sees the focus change before the edit handles it. It passes the event on to the
    // base class whatever the post gave, so a refused name does not stop the edit from losing the
    // focus. The result of DBEdtNomDrepExit is not needed here, because that method has already
    // told the user.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
                m_forma.DBEdtNomDrepExit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TFrmEditarDRepo& m_forma;
};

} // namespace

TFrmEditarDRepo::TFrmEditarDRepo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmEditarDRepo"));
    QrDRepo = new SClientDataSet(this, QStringLiteral("QrDRepo"));
    // Posted changes wait here until "&Aceptar" stores them together.
    QrDRepo->setAutoApply(false);
    QrDRepo->setAuditFields(true);
    QrDRepo->setCommandText(td::sqlDRepo());
    // The hook refuses a row by raising, which ends the post. Code that posts on this dataset must
    // therefore be ready to catch platform::Exception.
    QrDRepo->beforePost = [this](SClientDataSet& ds) { QrDRepoBeforePost(ds); };
    connect(QrDRepo, &SClientDataSet::scrolled, this, [this] { QrDRepoAfterScroll(); });
    // A redesign changes REP_PLAN without leaving the row, so listening to moves alone would not
    // refresh the button.
    connect(QrDRepo, &SClientDataSet::dataChanged, this, [this] { QrDRepoAfterScroll(); });
    CdsGnEmpre = new SClientDataSet(this, QStringLiteral("CdsGnEmpre"));
    DtsDRepo = new platform::forms::TDataSource(this, QStringLiteral("DtsDRepo"));
    DtsDRepo->setDataSet(QrDRepo);

    LblEncabezado1 = new QLabel(td::editarEncabezado1(), this);
    LblEncabezado1->setObjectName(QStringLiteral("LblEncabezado1"));
    LblEncabezado2 = new QLabel(td::reportesDinamicos(), this);
    LblEncabezado2->setObjectName(QStringLiteral("LblEncabezado2"));
    LblSeleccione = new QLabel(td::seleccioneEditar(), this);
    LblSeleccione->setObjectName(QStringLiteral("LblSeleccione"));
    DBGrdDRepo = new platform::forms::TDBGrid(this, QStringLiteral("DBGrdDRepo"));
    DBGrdDRepo->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrdDRepo->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrdDRepo->setColumns({QStringLiteral("NOM_DREP")});
    DBGrdDRepo->setDataSource(DtsDRepo);
    DBGrdDRepo->horizontalHeader()->setMinimumSectionSize(320);
    LblNuevoNombre = new QLabel(td::nuevoNombre(), this);
    LblNuevoNombre->setObjectName(QStringLiteral("LblNuevoNombre"));
    DBEdtNomDrep = new platform::forms::TDBEdit(this, QStringLiteral("DBEdtNomDrep"));
    DBEdtNomDrep->setDataSource(DtsDRepo);
    DBEdtNomDrep->setDataField(QStringLiteral("NOM_DREP"));
    m_salida = new SalidaEdit(*this);
    DBEdtNomDrep->installEventFilter(m_salida);
    BitBtnAceptar = new QPushButton(td::aceptar(), this);
    BitBtnAceptar->setObjectName(QStringLiteral("BitBtnAceptar"));
    BitBtnAceptar->setDefault(true);
    BitBtnDiseno = new QPushButton(td::diseno(), this);
    BitBtnDiseno->setObjectName(QStringLiteral("BitBtnDiseno"));
    // Two conditions govern this button: EditarReporteDinamico shows it once the designs' own
    // provider has opened, and QrDRepoAfterScroll enables it row by row.
    BitBtnDiseno->setEnabled(false);
    BitBtnDiseno->setVisible(false);
    BitBtnCancelar = new QPushButton(td::cancelar(), this);
    BitBtnCancelar->setObjectName(QStringLiteral("BitBtnCancelar"));

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BitBtnAceptar);
    botones->addWidget(BitBtnDiseno);
    botones->addWidget(BitBtnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblEncabezado1);
    layout->addWidget(LblEncabezado2);
    layout->addWidget(LblSeleccione);
    layout->addWidget(DBGrdDRepo);
    layout->addWidget(LblNuevoNombre);
    layout->addWidget(DBEdtNomDrep);
    layout->addLayout(botones);

    connect(BitBtnAceptar, &QPushButton::clicked, this, [this] { BitBtnAceptarClick(); });
    connect(BitBtnCancelar, &QPushButton::clicked, this, [this] { BitBtnCancelarClick(); });
    connect(BitBtnDiseno, &QPushButton::clicked, this, [this] { BitBtnDisenoClick(); });
}

// Needs m_programa set beforehand, since it becomes the query's parameter. Closing first lets the
// method be called again with another provider after a failed attempt, and the server, provider
// and parameter must be in place before the open that uses them.
void TFrmEditarDRepo::abrirCon(platform::dataset::SDCOMConnection* servidor,
                               const QString& proveedor)
{
    QrDRepo->close();
    QrDRepo->setRemoteServer(servidor);
    QrDRepo->setProviderName(proveedor);
    QrDRepo->paramByName(QStringLiteral("FORDREP")).setAsString(m_programa);
    QrDRepo->open();
}

void TFrmEditarDRepo::EditarReporteDinamico(platform::dataset::SDCOMConnection* pDCServidor,
                                            platform::dataset::SClientDataSet* pCds,
                                            int pSmCodiEmpr, const QString& pStNombProg,
                                            const QString& pStCodiUsua,
                                            const QString& pStTituloForma)
{
    TFrmEditarDRepo forma(platform::forms::dialogOwner());
    forma.m_programa = pStNombProg;
    forma.m_titulo = pStTituloForma;
    forma.m_usuario = pStCodiUsua;
    forma.m_empresa = pSmCodiEmpr;
    forma.m_maestro = pCds;
    forma.QrDRepo->setAuditUser(pStCodiUsua);
    // No message where the server lacks the designs' own provider: only names are offered.
    try {
        // Raises when the provider cannot be opened, so the next line is reached only on success
        // and the redesign button stays hidden with the general provider. If the second attempt
        // fails as well, its exception leaves the method before the dialog is shown.
        forma.abrirCon(pDCServidor, QStringLiteral("DtsPDRepo"));
        forma.BitBtnDiseno->setVisible(true);
    } catch (const platform::Exception&) {
        forma.abrirCon(pDCServidor, QStringLiteral("DtsPTemporal"));
    }
    // Declared after the form, so it runs before the form is destroyed. It also closes the dataset
    // when opening the company data raises.
    const auto cerrar = qScopeGuard([&forma] { forma.QrDRepo->close(); });
    forma.CdsGnEmpre->setRemoteServer(pDCServidor);
    AbrirEmpresaReporte(*forma.CdsGnEmpre, pSmCodiEmpr);
    forma.setWindowTitle(td::captionEditar(pStTituloForma));
    platform::forms::runModal(forma);
}

// Refuses a null name and one made only of blanks: three spaces trim to nothing and raise. The
// trimmed text serves the test only, so a name with a space at its end passes and keeps that
// space.
void TFrmEditarDRepo::QrDRepoBeforePost(SClientDataSet& ds)
{
    const platform::Variant nombre = ds.fieldByName(QStringLiteral("NOM_DREP")).value();
    if (nombre.isNull() || platform::Trim(platform::VarToStr(nombre)).isEmpty())
        throw platform::Exception(td::nombreInvalido());
}

TFrmEditarDRepo::~TFrmEditarDRepo()
{
    // The dataset goes after the dialog's own part: its last signals find nobody.
    QrDRepo->disconnect(this);
    // Deleting the filter by hand takes it off the edit and out of the dialog's children, so Qt
    // does not delete it a second time. Left to the dialog's own cleanup, it could still call into
    // the dialog after the derived part was gone.
    delete m_salida;
}

// True means that nothing is left unposted, which includes the case where no edit was open. The
// caught exception becomes a message and false, and BitBtnAceptarClick relies on that to stop
// before it asks or stores.
bool TFrmEditarDRepo::DBEdtNomDrepExit()
{
    if (QrDRepo->state() != SClientDataSet::State::Edit &&
        QrDRepo->state() != SClientDataSet::State::Insert)
        return true;
    try {
        QrDRepo->post();
        return true;
    } catch (const platform::Exception& e) {
        platform::forms::prompts().error(m_titulo, e.message());
        return false;
    }
}

void TFrmEditarDRepo::QrDRepoAfterScroll()
{
    // The order of the tests matters: the field is read only once the dataset is known to be open
    // and to have a row.
    BitBtnDiseno->setEnabled(QrDRepo->active() && !QrDRepo->isEmpty() &&
                             !QrDRepo->fieldByName(QStringLiteral("REP_PLAN")).isNull());
}

// Leaves the row untouched when it holds no design or when the designer returns false. The edit
// starts only after the designer has closed, so abandoning a redesign leaves nothing to undo. The
// post passes through QrDRepoBeforePost too, so a new layout is refused while the row's name is
// blank.
void TFrmEditarDRepo::BitBtnDisenoClick()
{
    try {
        const std::optional<platform::report::ReportTemplate> diseno = DisenoActual(*QrDRepo);
        if (!diseno)
            return;
        platform::report::Report r =
            ReporteDinamico(*diseno, *CdsGnEmpre, m_maestro, {m_usuario, m_programa, m_titulo});
        if (!platform::report::designReport(r))
            return;
        // Posted, not applied: the new layout waits with the renames for "&Aceptar".
        QrDRepo->edit();
        QrDRepo->fieldByName(QStringLiteral("REP_PLAN"))
            .setValue(platform::Variant(r.reportTemplate().toXml()));
        QrDRepo->post();
    } catch (const platform::Exception& e) {
        platform::forms::prompts().error(m_titulo, e.message());
    }
}

// Counts both kinds of unsaved work: rows already posted but not applied, and a row still being
// edited that changeCount may not include yet.
bool TFrmEditarDRepo::hayPendientes() const
{
    return QrDRepo->active() &&
           (QrDRepo->changeCount() > 0 || QrDRepo->state() != SClientDataSet::State::Browse);
}

void TFrmEditarDRepo::BitBtnAceptarClick()
{
    // Pressing Enter triggers the default button without moving the focus out of the name edit, so
    // the focus filter may not have posted yet. Posting here first makes the count below include
    // the name just typed.
    if (!DBEdtNomDrepExit())
        return;
    // With nothing to store, the dialog closes without a question and reports itself as rejected.
    if (QrDRepo->changeCount() == 0) {
        reject();
        return;
    }
    if (!platform::forms::prompts().question(m_titulo, td::preguntaCambiar()))
        return;
    try {
        // On failure the method returns without accepting, so the user can correct a row and try
        // again, or cancel.
        QrDRepo->applyUpdatesAll();
    } catch (const platform::Exception& e) {
        platform::forms::prompts().error(m_titulo, td::errorEdicion(e.message()));
        return;
    }
    accept();
}

// Asks only when something would be lost. Answering no keeps the dialog and its changes, and
// answering yes drops the posted rows before closing.
void TFrmEditarDRepo::BitBtnCancelarClick()
{
    if (hayPendientes()) {
        if (!platform::forms::prompts().question(m_titulo, td::preguntaCancelar()))
            return;
        QrDRepo->cancelUpdates();
    }
    reject();
}

} // namespace master
