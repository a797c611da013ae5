#include "formaprocesos.h"

#include "appcontext.h"
#include "choosers.h"
#include "connect.h"
#include "formsmessages.h"
#include "logindata.h"
#include "previewdialog.h"
#include "previewservice.h"
#include "prompts.h"
#include "serverconfig.h"
#include "templatedesigner.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace platform::forms {

namespace msg {
QString sqlEmpresas()
{
    return QStringLiteral("select cod_empr, nom_empr from gn_empre order by cod_empr");
}
} // namespace msg

namespace {
constexpr int qbeWidth = 89;
constexpr int qbeHeight = 28;
} // namespace

TFrmFormaProcesos::TFrmFormaProcesos(QWidget* parent) : QWidget(parent)
{
    DCOMCnction = new dataset::SDCOMConnection(this, QStringLiteral("DCOMCnction"));
    CdsTemporal = new dataset::SClientDataSet(this, QStringLiteral("CdsTemporal"));
    CdsTemporal->setRemoteServer(DCOMCnction);
    CdsTemporal->setProviderName(QStringLiteral("DtsPTemporal"));
    DtsFrm = new TDataSource(this, QStringLiteral("DtsFrm"));

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* label = new QLabel(msg::etiquetaEmpresa(), this);
    label->setObjectName(QStringLiteral("LblEmpresa"));
    cmbEmpresa = new QComboBox(this);
    cmbEmpresa->setObjectName(QStringLiteral("cmbEmpresa"));
    cmbEmpresa->setMinimumWidth(400);
    label->setBuddy(cmbEmpresa);
    NotasTalvex = new TZNotas(this, QStringLiteral("NotasTalvex"));
    top->addWidget(label);
    top->addWidget(cmbEmpresa);
    top->addStretch(1);
    top->addWidget(NotasTalvex);
    layout->addLayout(top);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("PnlCliente"));
    layout->addWidget(m_client, 1);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PnlBotones"));
    m_panelLayout = new QHBoxLayout(panel);
    m_panelLayout->setContentsMargins(0, 0, 0, 0);
    m_qbeSlot = new QWidget(panel);
    m_qbeSlot->setObjectName(QStringLiteral("PnlSeleccion"));
    m_qbeSlot->setFixedSize(qbeWidth, qbeHeight);
    m_panelLayout->addWidget(m_qbeSlot);
    m_panelLayout->addStretch(1);
    m_panelInsertAt = m_panelLayout->count();
    BitBtnAcepta = new QPushButton(msg::botonAceptar(), panel);
    BitBtnAcepta->setObjectName(QStringLiteral("BitBtnAcepta"));
    BitBtnCancela = new QPushButton(msg::botonCancelar(), panel);
    BitBtnCancela->setObjectName(QStringLiteral("BitBtnCancela"));
    m_panelLayout->addWidget(BitBtnAcepta);
    m_panelLayout->addWidget(BitBtnCancela);
    layout->addWidget(panel);

    ZSDBQbe1 = new TZSDBQbe(m_qbeSlot, QStringLiteral("ZSDBQbe1"));
    placeInQbeSlot(ZSDBQbe1);

    connect(cmbEmpresa, &QComboBox::currentIndexChanged, this,
            [this] { guarded(this, [this] { cmbEmpresaChange(); }); });
    connect(BitBtnCancela, &QPushButton::clicked, this, [this] { close(); });
}

TFrmFormaProcesos::~TFrmFormaProcesos()
{
    // Datasets elsewhere may outlive the form: none of them may reach the server once it goes.
    if (dataset::SClientDataSet::defaultRemoteServer() == DCOMCnction)
        dataset::SClientDataSet::setDefaultRemoteServer(nullptr);
    DCOMCnction->setConnected(false);
    DCOMCnction->setAppServer(nullptr);
}

void TFrmFormaProcesos::FormCreate()
{
    connectToServer();
    llenarEmpresas();
}

void TFrmFormaProcesos::connectToServer()
{
    appserver::ServerLogin login{gStParSrv, gStAliasCnx, gStParUsu, gStParPas};
    try {
        m_server = openAppServer(login);
    } catch (const platform::Exception& e) {
        login.password.fill(QChar(u'\0'));
        showError(e.message(), this);
        throw;
    }
    login.password.fill(QChar(u'\0'));
    // Nothing after the connection needs the password: the server keeps its own session.
    clearPassword();

    m_server->Set_Appserver(gStProtocolo, gStParSrv);
    DCOMCnction->computerName = gStParSrv;
    DCOMCnction->setAppServer(m_server.get());
    DCOMCnction->setConnected(true);
    dataset::SClientDataSet::setDefaultRemoteServer(DCOMCnction);

    gStCodiUsua = gStParUsu.trimmed();
    NotasTalvex->setUsuario(gStCodiUsua);
    NotasTalvex->SetServidor(DCOMCnction);
    ApplicationContext::setMainWindow(this);
}

void TFrmFormaProcesos::llenarEmpresas()
{
    CdsTemporal->close();
    CdsTemporal->setCommandText(msg::sqlEmpresas());
    CdsTemporal->open();
    int chosen = -1;
    bool ok = false;
    const int wanted = gStParEmp.trimmed().toInt(&ok);
    {
        const QSignalBlocker block(cmbEmpresa);
        cmbEmpresa->clear();
        for (CdsTemporal->first(); !CdsTemporal->eof(); CdsTemporal->next()) {
            const int code =
                static_cast<int>(CdsTemporal->fieldByName(QStringLiteral("cod_empr")).asInteger());
            const QString name = CdsTemporal->fieldByName(QStringLiteral("nom_empr")).asString();
            if (ok && code == wanted)
                chosen = cmbEmpresa->count();
            cmbEmpresa->addItem(QStringLiteral("%1 - %2").arg(code).arg(name), code);
        }
        cmbEmpresa->setCurrentIndex(chosen);
    }
    CdsTemporal->close();
    if (chosen >= 0)
        guarded(this, [this] { cmbEmpresaChange(); });
}

void TFrmFormaProcesos::cmbEmpresaChange()
{
    const int code = empresaElegida();
    if (code < 0)
        return;
    ApplicationContext::setTag(code);
    for (TZSDBQbe* qbe : findChildren<TZSDBQbe*>())
        qbe->setEmpresa(QString::number(code));
}

bool TFrmFormaProcesos::FormCloseQuery()
{
    return true;
}

void TFrmFormaProcesos::FormClose()
{
    for (TZSDBQbeDialog* dialog : findChildren<TZSDBQbeDialog*>())
        if (dialog->isVisible())
            dialog->reject();
    CdsTemporal->close();
}

void TFrmFormaProcesos::BvAsignarRptPreview(const QList<QObject*>& components)
{
    // Every report of the module goes through the one preview service, whichever component
    // prepares it; the list only says who prints.
    Q_UNUSED(components);
    if (!report::hasPreviewHandler())
        report::usePreviewDialog();
    if (!report::hasDesignHandler())
        report::useTemplateDesigner();
    useChoosersForReportExports();
}

void TFrmFormaProcesos::CambiarTamano(int height, int width)
{
    resize(width, height);
}

void TFrmFormaProcesos::CambiarAltura(int height)
{
    resize(width(), height);
}

int TFrmFormaProcesos::empresaElegida() const
{
    const int index = cmbEmpresa->currentIndex();
    return index < 0 ? -1 : cmbEmpresa->itemData(index).toInt();
}

bool TFrmFormaProcesos::elegirEmpresa(int code)
{
    const int index = cmbEmpresa->findData(code);
    if (index < 0)
        return false;
    if (index == cmbEmpresa->currentIndex())
        guarded(this, [this] { cmbEmpresaChange(); });
    else
        cmbEmpresa->setCurrentIndex(index);
    return true;
}

void TFrmFormaProcesos::placeInQbeSlot(TZSDBQbe* button)
{
    button->setParent(m_qbeSlot);
    button->setGeometry(0, 0, qbeWidth, qbeHeight);
    button->show();
}

void TFrmFormaProcesos::addPanelButton(QAbstractButton* button)
{
    m_panelLayout->insertWidget(m_panelInsertAt++, button);
}

void TFrmFormaProcesos::closeEvent(QCloseEvent* event)
{
    bool allowed = true;
    guarded(this, [&] { allowed = FormCloseQuery(); });
    if (!allowed) {
        event->ignore();
        return;
    }
    guarded(this, [this] { FormClose(); });
    event->accept();
}

} // namespace platform::forms
