#pragma once

#include <QString>

// The texts of the master form's export files and of the enriched export's added fields, in one
// place so tests compare them exactly.
namespace master::textos_archivo {

// The save dialog: its title (with its trailing blank) and each kind's filter and extension.
inline QString tituloExportar()
{
    return QStringLiteral("TalveX - Exportar ");
}
inline QString filtroTexto()
{
    return QStringLiteral("Texto (*.txt)");
}
inline QString extensionTexto()
{
    return QStringLiteral("txt");
}
inline QString filtroXml()
{
    return QStringLiteral("Archivos XML (*.xml)");
}
inline QString extensionXml()
{
    return QStringLiteral("xml");
}

inline QString errorEscritura(const QString& archivo, const QString& motivo)
{
    return QStringLiteral("No se pudo escribir el archivo ") + archivo + QStringLiteral(": ") +
           motivo;
}

// The enriched export's added fields.
inline QString etiquetaNivel(int nivel)
{
    return QStringLiteral("Nombre Nivel ") + QString::number(nivel);
}
inline QString etiquetaCodigos()
{
    return QStringLiteral("Códigos de Nivel");
}

} // namespace master::textos_archivo
