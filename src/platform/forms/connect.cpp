/*
 * Turns a login into an open application server: the login is resolved to settings, the settings
 * to an open database connection, and the server takes ownership of that connection.
 */
#include "connect.h"

#include "connection.h"
#include "exceptions.h"
#include "formsmessages.h"

namespace platform::forms {

namespace {

void wipe(QString& secret)
{
    secret.fill(QChar(u'\0'));
    secret.clear();
}

} // namespace

std::unique_ptr<appserver::SqlAppServer> openAppServer(const appserver::ServerLogin& login)
{
    std::unique_ptr<db::Connection> connection;
    // Declared outside the try so that the handler and the normal path can both reach the
    // password.
    db::ConnectionSettings settings;
    try {
        settings = appserver::resolveConnection(login);
        connection = appserver::openSuiteDatabase(settings);
    } catch (const platform::Exception& e) {
        wipe(settings.password);
        throw platform::Exception(msg::sinConexion(e.message()));
    }
    // The open connection keeps its own session: nothing after this needs the password.
    wipe(settings.password);
    return std::make_unique<appserver::SqlAppServer>(std::move(connection));
}

} // namespace platform::forms
