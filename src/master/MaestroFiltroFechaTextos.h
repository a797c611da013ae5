#pragma once

#include <QString>

// The audit-date filter's messages, verbatim; both spellings of "válido" are the system's own.
namespace master::textos {

// Leaving a date box whose text is no date.
inline QString fechaSalidaNoValida()
{
    return QStringLiteral("Formato de Fecha no Válido");
}

// Applying the filter with a box that does not read as a date.
inline QString fechaFiltroNoValida()
{
    return QStringLiteral("Formato de Fecha no válido");
}

inline QString fechasAuditoriaInconsistentes()
{
    return QStringLiteral("Fechas de Auditoria inconsistentes: La fecha inicial no puede ser "
                          "mayor a la final");
}

} // namespace master::textos
