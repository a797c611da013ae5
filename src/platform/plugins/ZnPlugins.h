#ifndef ZNPLUGINS_H
#define ZNPLUGINS_H

/*
 * The entries of the suite's outside libraries, as the program calls them: the parameter
 * hand-over (ZOpParams.so), the error display (ZOpError.so), charts (ZOprGrafica.so), mail
 * (ZOpCorreo.so) and the report manager (ZOpManRepo.so). Each library exports its entries by
 * these names with C linkage; the program finds them with dlsym.
 *
 * The program's own objects reach a library as opaque pointers: a library passes them back to
 * the program's services and never looks inside. Texts are counted wide strings
 * (ZnWideString.h); a library copies what it wants to keep, and a text a library gives back is
 * the caller's to free with znWideStringFree.
 *
 * Plain C on purpose, so a library can be written without the program's C++ headers.
 */

#include "ZnWideString.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* An entry a library exports. */
#define ZN_PLUGIN_EXPORT __attribute__((visibility("default")))

/* A top-level window of the program, the owner of whatever the library shows. */
typedef struct ZnPluginWindow ZnPluginWindow;
/* The failure being shown, as texts the library copies if it keeps them. */
typedef struct ZnPluginError
{
    ZnWideString className; /* the exception's class; null when there was no exception object */
    ZnWideString message;   /* the text the user reads */
    ZnWideString detail;    /* kind "D": the database's text, cleaned of its driver prefixes */
} ZnPluginError;

/* ZOpParams: the launch marker the menu program leaves for the module, one per process. */
/* GetParams: a copy of the marker, empty when there is none; null when memory runs out. */
typedef ZnWideString (*ZnGetParamsFn)(void);
/* SetParams: replaces the marker with a copy of `marker`; an empty or null one consumes it. */
typedef void (*ZnSetParamsFn)(ZnWideString marker);

/* ZOpError, PGnMostrarError: shows a failure and returns when the user has closed it. `window`
 * is the form's top-level widget, which our own library (built with the program's toolkit) takes
 * as the owner of its dialog. `kind` is one letter: "R" out of resources, "D" database, "C"
 * conversion, "X" any other exception, "G" no exception object. `reserved` is 0. Nothing may
 * leave the entry: it catches what it raises. */
typedef void (*ZnGnMostrarErrorFn)(ZnPluginWindow* window, ZnWideString title, ZnWideString kind,
                                   const ZnPluginError* error, int32_t reserved);

/* The application window, as the module hands it to its host: QWidget::winId(). */
typedef uintptr_t ZnWindowHandle;
/* The connection to the application server that the master dataset uses, through which a
 * library reaches the server under the user's login. */
typedef struct ZnServidor ZnServidor;
/* A client dataset (the master dataset of a form). */
typedef struct ZnDatos ZnDatos;

/* ZOprGrafica: charts over the master data, kept in GN_DGRAF per program; exported as
 * FGenerarGrafica, FEditarGraficaDinamica, FEliminarGraficaDinamica, FAbrirGraficaDinamica.
 * The texts are counted wide strings the library copies if it keeps them. */
typedef void (*ZnGenerarGraficaFn)(ZnWindowHandle window, ZnServidor* server, ZnDatos* master,
                                   const ZnWideChar* program, const ZnWideChar* user);
typedef void (*ZnEditarGraficaDinamicaFn)(ZnWindowHandle window, ZnServidor* server,
                                          const ZnWideChar* program);
typedef void (*ZnEliminarGraficaDinamicaFn)(ZnWindowHandle window, ZnServidor* server,
                                            const ZnWideChar* program);
typedef void (*ZnAbrirGraficaDinamicaFn)(ZnWindowHandle window, ZnServidor* server, int16_t chart,
                                         const ZnWideChar* program, ZnDatos* master);

/* ZOpCorreo, FGenerarCorreo: mail built from the master query. The program never hands over the
 * user's password: `password` is always the empty text. */
typedef void (*ZnGenerarCorreoFn)(ZnWindowHandle window, ZnServidor* server,
                                  const ZnWideChar* program, const ZnWideChar* user,
                                  const ZnWideChar* password, const ZnWideChar* commandText);

/* ZOpManRepo, MostrarPantalla: the report manager. */
typedef void (*ZnMostrarPantallaFn)(void);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* ZNPLUGINS_H */
