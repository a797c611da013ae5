#include "logindata.h"

namespace platform::forms {

QString gStProtocolo;
QString gStAliasCnx;
QString gStParSrv;
QString gStParUsu;
QString gStParPas;
QString gStParEmp;
QString gStParHpv;
QStringList gSlParams;
QString gStVersionCliente;
QString gStFechaCliente;
QString gStServerGUID;
QString gStServerName;
QString gStServerGUIDNet;
QString gStServerNameNet;
QString gStPublicKeyToken;
QString gStNombProg;
std::uint8_t gByParametro = 0;
QString gStCodiUsua;

void clearPassword()
{
    // fill() writes into the global's own buffer (detaching it first if it is shared), so the
    // characters do not linger in the memory the global held.
    gStParPas.fill(QChar(u'\0'));
    gStParPas.clear();
    gStParPas.squeeze();
}

void clearLoginData()
{
    clearPassword();
    for (QString* s :
         {&gStProtocolo, &gStAliasCnx, &gStParSrv, &gStParUsu, &gStParEmp, &gStParHpv,
          &gStVersionCliente, &gStFechaCliente, &gStServerGUID, &gStServerName, &gStServerGUIDNet,
          &gStServerNameNet, &gStPublicKeyToken, &gStNombProg, &gStCodiUsua})
        s->clear();
    gSlParams.clear();
    gByParametro = 0;
}

} // namespace platform::forms
