/*
 * Runs a real form against the test's own database while a recorder stands between the form and
 * the server. SetUp seeds the tables and login data, then installs a factory; when the form
 * connects, the factory wraps the fixture's server in a recorder and hands the fixture a share of
 * its record. Tests act on the form and read that record, the scripted prompts or the tables.
 * Fixture switches that shape the server's behaviour are copied at connection, so they must be set
 * before the form connects.
 */
#pragma once

#include "MaestroLogin.h"
#include "UBiCargo.h"
#include "appcontext.h"
#include "application.h"
#include "dbfixture.h"
#include "exceptions.h"
#include "iappserver.h"
#include "modal.h"
#include "prompts.h"
#include "sqlappserver.h"

#include <QStringList>

#include <functional>
#include <memory>

// The application server the form reaches, over the test's own server: every call is recorded by
// name, the login's result and answer can be changed, and the company the form tells is recorded
// (and passed on only when the real server knows it from the login).
// What the server was asked; kept by the test, so it outlives a server the form closes.
struct RegistroServidor
{
    // Entries are in call order; provider calls carry the provider after a colon, as in
    // "providerOpen:DtsPDRepo".
    QStringList llamadas;
    QList<platform::Variant> ultimaSolicitud;
    // Holds the zeros too, although those calls stop at the recorder.
    QList<qint64> empresas;
};

// A subclass can override one call to simulate a different server and hand the rest back here. If
// its override throws before calling up, as SinProveedorDRepo does for one provider, that call
// leaves no entry in the record.
class ServidorGrabador : public platform::appserver::IAppServer
{
public:
    using Variant = platform::Variant;
    using AlterarLogin = std::function<void(int& result, QList<Variant>& answer, QString& error)>;

    // The real server is held by reference and must outlive this object. The record must not be
    // null: the three public references are bound through m_registro, because r has already been
    // moved from.
    ServidorGrabador(platform::appserver::IAppServer& real, std::shared_ptr<RegistroServidor> r)
        : m_real(real), m_registro(std::move(r)), llamadas(m_registro->llamadas),
          ultimaSolicitud(m_registro->ultimaSolicitud), empresas(m_registro->empresas)
    {}

    // Runs after the real login with its result, answer and error by reference, so a test can turn
    // a success into a refusal. Left empty, the real outcome stands.
    AlterarLogin alterarLogin;
    // The exit record raises (a server that went away).
    bool fallarSalidas = false;

    QString driverName() const override { return m_real.driverName(); }
    platform::appserver::ProviderData
    providerOpen(const QString& provider, const QString& commandText,
                 const QList<platform::appserver::ParamValue>& params, bool withRows) override
    {
        // The entry is written before forwarding, so a call that throws in the real server still
        // shows as asked.
        llamadas << QStringLiteral("providerOpen:") + provider;
        return m_real.providerOpen(provider, commandText, params, withRows);
    }
    platform::appserver::NamedValues
    providerApply(const QString& provider, const platform::appserver::RowChange& change) override
    {
        llamadas << QStringLiteral("providerApply:") + provider;
        return m_real.providerApply(provider, change);
    }
    int EjecutarSQL(const QList<Variant>& request, Variant& data, QString& error) override
    {
        llamadas << QStringLiteral("EjecutarSQL");
        return m_real.EjecutarSQL(request, data, error);
    }
    platform::TDateTime BuscarFechaServidor() override
    {
        llamadas << QStringLiteral("BuscarFechaServidor");
        return m_real.BuscarFechaServidor();
    }
    // Forwarded without an entry, as are the transaction, savepoint, lock and counter calls below;
    // a test cannot look for them in llamadas.
    int DiviPol(const QList<Variant>& request, QList<Variant>& result, QString& error) override
    {
        return m_real.DiviPol(request, result, error);
    }
    void Set_Appserver(const QString& protocolo, const QString& computador) override
    {
        llamadas << QStringLiteral("Set_Appserver");
        m_real.Set_Appserver(protocolo, computador);
    }
    int ProgramLogin(const QList<Variant>& request, QList<Variant>& answer, QString& error) override
    {
        llamadas << QStringLiteral("ProgramLogin");
        // Each login overwrites the previous request; only the last one can be inspected.
        ultimaSolicitud = request;
        int result = m_real.ProgramLogin(request, answer, error);
        if (alterarLogin)
            alterarLogin(result, answer, error);
        return result;
    }
    void AsignaEmpresa(const QList<Variant>& empresa) override
    {
        llamadas << QStringLiteral("AsignaEmpresa");
        // With 2 as first value, 2 is recorded and the real server is told; with 0, the 0 is
        // recorded and the real server keeps the company it had.
        empresas << empresa.value(0).toInt64();
        if (empresa.value(0).toInt64() != 0)
            m_real.AsignaEmpresa(empresa);
    }
    void ActualizarSalidas(const QString& programa) override
    {
        llamadas << QStringLiteral("ActualizarSalidas");
        // The name is already in the record when this throws, so a test can see that the exit was
        // attempted even though the real server never heard of it.
        if (fallarSalidas)
            throw platform::Exception(QStringLiteral("Servidor no disponible"));
        m_real.ActualizarSalidas(programa);
    }
    void beginTransaction() override { m_real.beginTransaction(); }
    void commitTransaction() override { m_real.commitTransaction(); }
    void rollbackTransaction() override { m_real.rollbackTransaction(); }
    bool inTransaction() const override { return m_real.inTransaction(); }
    void savepoint(const QString& name) override { m_real.savepoint(name); }
    void releaseSavepoint(const QString& name) override { m_real.releaseSavepoint(name); }
    void rollbackToSavepoint(const QString& name) override { m_real.rollbackToSavepoint(name); }
    void lockUntilTransactionEnds(const QString& name) override
    {
        m_real.lockUntilTransactionEnds(name);
    }
    qint64 statementCount() const override { return m_real.statementCount(); }
    qint64 lostAccessCount() const override { return m_real.lostAccessCount(); }
    QString lostAccessReason() const override { return m_real.lostAccessReason(); }
    void checkpoint() override { m_real.checkpoint(); }
    bool tryLockResource(const QString& resource, qint32 id) override
    {
        return m_real.tryLockResource(resource, id);
    }
    void unlockResource(const QString& resource, qint32 id) override
    {
        m_real.unlockResource(resource, id);
    }

private:
    platform::appserver::IAppServer& m_real;
    // Shared with the test, and it also keeps the references below valid. It has to be declared
    // before them, since members are initialised in declaration order.
    std::shared_ptr<RegistroServidor> m_registro;

public:
    QStringList& llamadas;
    QList<Variant>& ultimaSolicitud;
    QList<qint64>& empresas;
};

// A master form over the scratch database: two companies, positions of company 1, the user's
// rights on the program BICARGO, and the module's login data filled as the host fills them.
class FormaMaestroTest : public ServerTest
{
protected:
    using Variant = platform::Variant;

    void SetUp() override
    {
        ServerTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns here, so without this check the
        // inserts would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // PostgreSQL logs in only the user the connection was opened with.
        usuario = isPostgres() ? settings().user.toUpper() : QStringLiteral("PRUEBA");
        // The configured spelling wins: "ana" becomes "ANA" above and goes back to "ana" here.
        if (isPostgres() && settings().user != usuario)
            usuario = settings().user;
        // Company 1 becomes EMP1, "Empresa 1", 90001; company 2 follows the same pattern but gets
        // no positions.
        for (int e : {1, 2})
            exec({QStringLiteral("INSERT INTO GN_EMPRE (COD_EMPR, INI_EMPR, NOM_EMPR, NIT_EMPR) "
                                 "VALUES (:E, :I, :N, :T)"),
                  e, QStringLiteral("EMP%1").arg(e), QStringLiteral("Empresa %1").arg(e),
                  QStringLiteral("9000%1").arg(e)});
        exec({QStringLiteral("INSERT INTO BI_CARGO (COD_EMPR, COD_CARG, GRA_CARG, NOM_CARG) "
                             "VALUES (1, 'C01', '10', 'Analista')")});
        exec({QStringLiteral("INSERT INTO BI_CARGO (COD_EMPR, COD_CARG, GRA_CARG, NOM_CARG) "
                             "VALUES (1, 'C02', '12', 'Jefe')")});
        // Both helpers write rows for usuario, so it must be settled by now.
        asignarEmpresas({1, 2});
        permitir(QStringLiteral("C"), QStringLiteral("SSSSSSSSS"));

        // This data is shared by the whole module, so it is reset before filling, lest values from
        // an earlier test remain.
        master::DatosLogin& d = master::datosLoginModulo();
        d = master::DatosLogin{};
        d.programa = master::TFrmBiCargo::programa();
        d.usuario = usuario;
        d.password = QStringLiteral("secreta");
        d.permisos = QStringLiteral("1C");
        d.protocolo = QStringLiteral("DCOM");
        d.servidor = QStringLiteral("localhost");
        d.alias = QStringLiteral("NOMINA");
        // The lambda captures the fixture, which is why TearDown has to remove it.
        master::TfrmFormaMaestro::setFabricaServidor(
            [this](const platform::appserver::ServerLogin& login) {
                loginRecibido = login;
                // Every connection starts a fresh record; a test that reconnects must keep its own
                // copy of the pointer to read the earlier one.
                grabador = std::make_shared<RegistroServidor>();
                auto s = std::make_unique<ServidorGrabador>(*server, grabador);
                s->alterarLogin = alterarLogin;
                s->fallarSalidas = fallarSalidas;
                return s;
            });
    }
    // GoogleTest also calls this after a skipped or failed SetUp, so no step may rely on an open
    // form.
    void TearDown() override
    {
        // The form goes first, while the server its recorder refers to still exists.
        form.reset();
        master::TfrmFormaMaestro::setFabricaServidor({});
        master::datosLoginModulo() = master::DatosLogin{};
        platform::Application::setTag(0);
        ServerTest::TearDown();
    }

    // Replaces all the user's rights, whatever the program, so a test can call it again to
    // override what SetUp granted. The blocking text is stored either way; only IND_BLOQ tells the
    // two cases apart.
    void permitir(const QString& tipo, const QString& flags, bool bloqueado = false)
    {
        exec({QStringLiteral("DELETE FROM GN_UPERM WHERE COD_USUA = :U"), usuario});
        exec({QStringLiteral("INSERT INTO GN_UPERM (COD_USUA, COD_PROG, TIP_USUA, PER_MISO, "
                             "IND_BLOQ, TEX_BLOQ) VALUES (:U, :P, :T, :F, :B, :X)"),
              usuario, master::TFrmBiCargo::programa(), tipo, flags,
              bloqueado ? QStringLiteral("S") : QStringLiteral("N"),
              QStringLiteral("Programa bloqueado por mantenimiento")});
    }
    // Replaces the whole list; an empty one leaves the user with no company.
    void asignarEmpresas(const QList<int>& empresas)
    {
        exec({QStringLiteral("DELETE FROM GN_UEMPR WHERE COD_USUA = :U"), usuario});
        for (int e : empresas)
            exec({QStringLiteral("INSERT INTO GN_UEMPR (COD_USUA, COD_EMPR) VALUES (:U, :E)"),
                  usuario, e});
    }

    void abrir()
    {
        // On a second call the new form is built before the old one is destroyed, so both exist
        // for a moment.
        form = std::make_unique<master::TFrmBiCargo>();
        form->show();
    }

    QString usuario;
    platform::forms::ScriptedPrompts prompts;
    platform::forms::ScriptedModal modal;
    ServidorGrabador::AlterarLogin alterarLogin;
    bool fallarSalidas = false;
    // What the form's last server was asked; null until the form connects.
    std::shared_ptr<RegistroServidor> grabador;
    // Keeps what the form passed at its latest connection; default values until then.
    platform::appserver::ServerLogin loginRecibido;
    std::unique_ptr<master::TFrmBiCargo> form;
};
