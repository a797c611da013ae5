#pragma once

#include <QString>

namespace master {

// The user's rights on the program: "S" or "N"; an empty flag means rights not applied, which
// the editing guards let through.
struct Permisos
{
    // reportes covers printing, the report and chart tools and every export (Excel, Access,
    // text and XML).
    QString editar, insertar, borrar, consultar, reportes, actRegistro, actGeneral, borRegistro,
        borGeneral;
    QString tipo; // the user-type letter read from the server's string
    bool auditor = false;
    bool aplicados = false;
    bool soloLectura() const; // editar, insertar and borrar all "N"
};

// A flag that refuses the right: only "N"; an empty flag (rights not applied) lets it through.
inline bool rehusa(const QString& permiso)
{
    return permiso == QLatin1String("N");
}

// Reads the server's permission string by itself: leading digits (the company), the first
// non-digit is the user type, the nine flags follow it. A missing flag reads "N". C: the flags
// as given; D: five "S" and flags 6 to 9; A: auditor, nothing else; any other type: all "N".
// A user who may not browse ("N" in consultar) may neither edit nor print.
Permisos leerPermisos(const QString& permisoServidor);

} // namespace master
