#pragma once

#include "designermodel.h"

#include <QString>

// The designer's own texts, in one place so tests compare them exactly.
namespace platform::report::designer::msg {

inline QString cannotSave(const QString& reason)
{
    return QStringLiteral("El diseño no se puede guardar: %1").arg(reason);
}
inline QString discardChanges()
{
    return QStringLiteral("¿Descartar los cambios del diseño?");
}
inline QString caption()
{
    return QStringLiteral("Diseñador de Reportes");
}

inline QString confirmRemoveBand(const QString& band)
{
    return QStringLiteral("¿Eliminar la banda '%1' con sus objetos?").arg(band);
}
inline QString previewButton()
{
    return QStringLiteral("&Vista previa");
}

inline QString fieldsHeader()
{
    return QStringLiteral("Campos");
}
inline QString labelHeader()
{
    return QStringLiteral("Etiqueta");
}
inline QString variablesHeader()
{
    return QStringLiteral("Variables");
}
inline QString defaultHeader()
{
    return QStringLiteral("Valor");
}
inline QString functionsHeader()
{
    return QStringLiteral("Funciones");
}

inline QString propertyLabel(DesignerModel::Property property)
{
    using P = DesignerModel::Property;
    switch (property) {
    case P::Name:
        return QStringLiteral("Nombre");
    case P::X:
        return QStringLiteral("X (mm)");
    case P::Y:
        return QStringLiteral("Y (mm)");
    case P::Width:
        return QStringLiteral("Ancho (mm)");
    case P::Height:
        return QStringLiteral("Alto (mm)");
    case P::Text:
        return QStringLiteral("Texto");
    case P::FontFamily:
        return QStringLiteral("Fuente");
    case P::FontSize:
        return QStringLiteral("Tamaño (pt)");
    case P::Bold:
        return QStringLiteral("Negrita");
    case P::Italic:
        return QStringLiteral("Cursiva");
    case P::Underline:
        return QStringLiteral("Subrayado");
    case P::HAlign:
        return QStringLiteral("Alineación horizontal");
    case P::VAlign:
        return QStringLiteral("Alineación vertical");
    case P::WordWrap:
        return QStringLiteral("Ajustar texto");
    case P::Stretch:
        return QStringLiteral("Estirar");
    case P::Format:
        return QStringLiteral("Formato");
    case P::FormatKind:
        return QStringLiteral("Tipo de formato");
    case P::Color:
        return QStringLiteral("Color");
    case P::Fill:
        return QStringLiteral("Relleno");
    case P::FrameSides:
        return QStringLiteral("Marco");
    case P::FrameWidth:
        return QStringLiteral("Grosor (mm)");
    case P::FrameColor:
        return QStringLiteral("Color del marco");
    case P::Highlight:
        return QStringLiteral("Resaltar si");
    case P::HighlightFill:
        return QStringLiteral("Relleno resaltado");
    case P::KeepAspect:
        return QStringLiteral("Mantener proporción");
    case P::Band:
        return QStringLiteral("Banda");
    }
    return {};
}

// The captions of the undo steps.
namespace pasos {

inline QString agregar(const QString& objeto)
{
    return QStringLiteral("Agregar %1").arg(objeto);
}

inline QString eliminar()
{
    return QStringLiteral("Eliminar");
}

inline QString mover()
{
    return QStringLiteral("Mover");
}

inline QString cambiarTamano()
{
    return QStringLiteral("Cambiar tamaño");
}

inline QString nombre()
{
    return QStringLiteral("Nombre");
}

inline QString banda()
{
    return QStringLiteral("Banda");
}

inline QString propiedad()
{
    return QStringLiteral("Propiedad");
}

inline QString agregarBanda()
{
    return QStringLiteral("Agregar banda");
}

inline QString eliminarBanda()
{
    return QStringLiteral("Eliminar banda");
}

inline QString altoBanda()
{
    return QStringLiteral("Alto de banda");
}

inline QString nombreBanda()
{
    return QStringLiteral("Nombre de banda");
}

inline QString fuenteDatos()
{
    return QStringLiteral("Fuente de datos");
}

inline QString nuevaPagina()
{
    return QStringLiteral("Nueva página");
}

inline QString agregarVariable()
{
    return QStringLiteral("Agregar variable");
}

inline QString variable()
{
    return QStringLiteral("Variable");
}

inline QString eliminarVariable()
{
    return QStringLiteral("Eliminar variable");
}

inline QString papel()
{
    return QStringLiteral("Papel");
}

inline QString orientacion()
{
    return QStringLiteral("Orientación");
}

inline QString margenes()
{
    return QStringLiteral("Márgenes");
}

} // namespace pasos

// The side panels: the current band, the page and the variables.
namespace paneles {

inline QString bandKind(Band::Kind kind)
{
    switch (kind) {
    case Band::Kind::ReportTitle:
        return QStringLiteral("Título del reporte");
    case Band::Kind::PageHeader:
        return QStringLiteral("Encabezado de página");
    case Band::Kind::ColumnHeader:
        return QStringLiteral("Encabezado de columnas");
    case Band::Kind::MasterData:
        return QStringLiteral("Datos maestros");
    case Band::Kind::DetailData:
        return QStringLiteral("Datos de detalle");
    case Band::Kind::DetailFooter:
        return QStringLiteral("Pie de detalle");
    case Band::Kind::MasterFooter:
        return QStringLiteral("Pie de maestro");
    case Band::Kind::PageFooter:
        return QStringLiteral("Pie de página");
    case Band::Kind::Summary:
        return QStringLiteral("Resumen");
    }
    return {};
}

inline QString bandTab()
{
    return QStringLiteral("Banda");
}
inline QString pageTab()
{
    return QStringLiteral("Página");
}
inline QString variablesTab()
{
    return QStringLiteral("Variables");
}
inline QString propertiesTab()
{
    return QStringLiteral("Objeto");
}

inline QString bandName()
{
    return QStringLiteral("Nombre");
}
inline QString bandSource()
{
    return QStringLiteral("Fuente de datos");
}
inline QString bandNewPage()
{
    return QStringLiteral("Nueva página por registro");
}
inline QString bandHeight()
{
    return QStringLiteral("Alto (mm)");
}
inline QString newBandKind()
{
    return QStringLiteral("Tipo de banda");
}
inline QString addBandButton()
{
    return QStringLiteral("Agregar banda");
}
inline QString removeBandButton()
{
    return QStringLiteral("Eliminar banda");
}

inline QString paper()
{
    return QStringLiteral("Papel");
}
inline QString freePaper()
{
    return QStringLiteral("Libre");
}
inline QString paperWidth()
{
    return QStringLiteral("Ancho (mm)");
}
inline QString paperHeight()
{
    return QStringLiteral("Alto (mm)");
}
inline QString orientation()
{
    return QStringLiteral("Orientación");
}
inline QString portrait()
{
    return QStringLiteral("Vertical");
}
inline QString landscape()
{
    return QStringLiteral("Horizontal");
}
inline QString marginLeft()
{
    return QStringLiteral("Margen izquierdo (mm)");
}
inline QString marginRight()
{
    return QStringLiteral("Margen derecho (mm)");
}
inline QString marginTop()
{
    return QStringLiteral("Margen superior (mm)");
}
inline QString marginBottom()
{
    return QStringLiteral("Margen inferior (mm)");
}

inline QString variableName()
{
    return QStringLiteral("Nombre");
}
inline QString variableCategory()
{
    return QStringLiteral("Categoría");
}
inline QString variableDefault()
{
    return QStringLiteral("Valor");
}
// New variables are this prefix numbered apart: "Variable1".
inline QString newVariablePrefix()
{
    return QStringLiteral("Variable");
}
inline QString addVariableButton()
{
    return QStringLiteral("Agregar variable");
}
inline QString removeVariableButton()
{
    return QStringLiteral("Eliminar variable");
}

inline QString noColour()
{
    return QStringLiteral("Sin color");
}

} // namespace paneles

// The tool bar over the bands.
namespace herramientas {

inline QString texto()
{
    return QStringLiteral("Texto");
}

inline QString textoAyuda()
{
    return QStringLiteral("Agregar un texto a la banda actual");
}

inline QString linea()
{
    return QStringLiteral("Línea");
}

inline QString lineaAyuda()
{
    return QStringLiteral("Agregar una línea a la banda actual");
}

inline QString rectangulo()
{
    return QStringLiteral("Rectángulo");
}

inline QString rectanguloAyuda()
{
    return QStringLiteral("Agregar un rectángulo a la banda actual");
}

inline QString imagen()
{
    return QStringLiteral("Imagen");
}

inline QString imagenAyuda()
{
    return QStringLiteral("Agregar una imagen a la banda actual");
}

inline QString zoomAyuda()
{
    return QStringLiteral("Zoom");
}

// One entry of the zoom list: "150 %".
inline QString zoom(int percent)
{
    return QStringLiteral("%1 %").arg(percent);
}

} // namespace herramientas

} // namespace platform::report::designer::msg
