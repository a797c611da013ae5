#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// The login data of a process module: written by the module's start entry before the main form
// is created, read by the process base form when it connects and by the module's forms.
namespace platform::forms {

extern QString gStProtocolo; // connection protocol
extern QString gStAliasCnx;  // connection alias: a section of the suite's connection file
extern QString gStParSrv;    // server (computer) name
extern QString gStParUsu;    // user code as the host logged it in
// The password. Kept in memory only, never logged, shown or written; the process base form
// clears it once its connection is open.
extern QString gStParPas;
extern QString gStParEmp;         // company chosen in the host
extern QString gStParHpv;         // launch condition text
extern QStringList gSlParams;     // launch parameters
extern QString gStVersionCliente; // client version
extern QString gStFechaCliente;   // client date
extern QString gStServerGUID;     // identity of the module's application server
extern QString gStServerName;
extern QString gStServerGUIDNet;
extern QString gStServerNameNet;
extern QString gStPublicKeyToken;
extern QString gStNombProg; // program code
extern std::uint8_t gByParametro;
extern QString gStCodiUsua; // the user code, filled when the base form connects

// Overwrites the password's characters and empties it.
void clearPassword();

// Empties every login global (the module's stop entry and tests start from a clean state).
void clearLoginData();

} // namespace platform::forms
