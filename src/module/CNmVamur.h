#ifndef CNMVAMUR_H
#define CNMVAMUR_H

/*
 * The entries of the technical-bonus module (libZNmVamur.so), the only symbols the library
 * exports. The host resolves them by name at run time; the ordinals the entries had on the
 * suite's original platform have no counterpart in an ELF library.
 *
 * Order of use: the identity queries at any time; one start entry; resize calls while started;
 * ZOpUnLoadDll before the library is unloaded, and the library is unloaded only when that call
 * returned 1. Every entry runs on the host's user-interface thread, where the host's
 * QApplication lives. No entry lets an exception out: a failure leaves its text for
 * ZOpMensajeError.
 *
 * Plain C, so the host includes it without the module's libraries.
 */

#include "ZnWideString.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ZN_MODULE_API __attribute__((visibility("default")))

/* The main form's window id (QWidget::winId()); 0 when a start fails. */
typedef uintptr_t ZnWindowHandle;

/*
 * Starts the module with the login data and gives back the main form's window id. The arguments
 * are counted wide strings owned by the caller (a null pointer is an empty text):
 *   1 not used, 2 connection protocol, 3 connection alias, 4 server, 5 user code, 6 password,
 *   7 company, 8 launch parameter string, 9 client version and date joined by ";".
 * Gives 0 when the start fails, with the reason in ZOpMensajeError: no QApplication in the
 * process, the module already started, or a failure while creating its objects (for one, a
 * database that cannot be opened). A failed start frees whatever it had created.
 * The password is kept in memory only, for as long as the module is started.
 */
ZN_MODULE_API ZnWindowHandle ZOpLoadDll(const ZnWideChar* pStNoUsado,
                                        const ZnWideChar* pStProtocolo, const ZnWideChar* pStAlias,
                                        const ZnWideChar* pStServidor, const ZnWideChar* pStUsuario,
                                        const ZnWideChar* pStClave, const ZnWideChar* pStEmpresa,
                                        const ZnWideChar* pStParametros,
                                        const ZnWideChar* pStVersion);

/* The same start with NUL-terminated UTF-16 texts (a null pointer is an empty text). */
ZN_MODULE_API ZnWindowHandle ZOpLoadDllW(
    const ZnWideChar* pPcNoUsado, const ZnWideChar* pPcProtocolo, const ZnWideChar* pPcAlias,
    const ZnWideChar* pPcServidor, const ZnWideChar* pPcUsuario, const ZnWideChar* pPcClave,
    const ZnWideChar* pPcEmpresa, const ZnWideChar* pPcParametros, const ZnWideChar* pPcVersion);

/*
 * Stops the module: closes the main form (its close query runs) and frees the form and the
 * three data modules. Gives 1 when the module is stopped (also when it was not started, so a
 * second call does nothing and gives 1 again), and 0 when the stop was refused because a
 * generation is under way: then nothing is freed, the run is asked to cancel, and the host
 * must keep the library loaded and call again later.
 */
ZN_MODULE_API int32_t ZOpUnLoadDll(void);

/*
 * The last failure of an entry (a start, a resize text that is not a number, a refused stop)
 * as a new counted wide string in *pStMensaje, empty when there is none; a successful start
 * clears it. An earlier string in *pStMensaje is freed first, so pass a null pointer or a
 * string of znWideStringAlloc; the caller frees the result with znWideStringFree. Gives 1 when
 * there was a failure, 0 otherwise.
 */
ZN_MODULE_API int32_t ZOpMensajeError(ZnWideString* pStMensaje);

/*
 * The identity of the module's application server, constants that need no start. Each replaces
 * *pStValor with a new counted wide string (freeing an earlier one, as ZOpMensajeError does);
 * the caller frees it with znWideStringFree.
 */
ZN_MODULE_API void getServerGuidNet(ZnWideString* pStValor);
ZN_MODULE_API void getServerNameNet(ZnWideString* pStValor);
ZN_MODULE_API void getServerPublicT(ZnWideString* pStValor);

/*
 * The same identity as the module's own NUL-terminated UTF-16 constants: the pointer is stored
 * in *pPcValor (when that is not null) and also given back. It stays valid while the library
 * is loaded; the caller must not free it.
 */
ZN_MODULE_API const ZnWideChar* getServerGuidNetW(const ZnWideChar** pPcValor);
ZN_MODULE_API const ZnWideChar* getServerNameNetW(const ZnWideChar** pPcValor);
ZN_MODULE_API const ZnWideChar* getServerPublicTW(const ZnWideChar** pPcValor);

/*
 * Resizes the started main form: height first, then width, as the suite's resize operations
 * take them. CambiarTamanoW takes the two numbers as decimal texts (counted wide strings); a
 * text that is not a whole number resizes nothing and leaves the conversion error for
 * ZOpMensajeError. Before a start or after the stop these do nothing.
 */
ZN_MODULE_API void CambiarTamano(int32_t pInAltura, int32_t pInAncho);
ZN_MODULE_API void CambiarTamanoW(const ZnWideChar* pStAltura, const ZnWideChar* pStAncho);
ZN_MODULE_API void CambiarAltura(int32_t pInAltura);

/*
 * Lets the host show the module's messages itself, for instance a host that runs unattended and
 * must never wait on a message box. Until a handler is given, and after a null one, the module
 * shows message boxes owned by its main form. The texts are NUL-terminated UTF-16, valid during
 * the call. For a question the handler gives 1 for Yes and 0 for No (pInSiPorDefecto tells the
 * button Enter would press); a confirmation (OK and Cancel) comes as a question with Yes by
 * default, 1 for OK. For a choice (ZN_AVISO_OPCION) the text holds the options one a line and
 * the handler gives the index of the one chosen, counted from 0, or -1 to cancel; any other value
 * counts as cancel. For the other kinds the result is ignored. The handler must not let an
 * exception out. It stays installed across starts, until it is replaced.
 */
enum
{
    ZN_AVISO_INFORMACION = 0,
    ZN_AVISO_ADVERTENCIA = 1,
    ZN_AVISO_ERROR = 2,
    ZN_AVISO_PREGUNTA = 3,
    ZN_AVISO_OPCION = 4
};
typedef int32_t (*ZnMostrarAvisoProc)(void* pContexto, int32_t pInTipo, const ZnWideChar* pPcTitulo,
                                      const ZnWideChar* pPcTexto, int32_t pInSiPorDefecto);
ZN_MODULE_API void ZOpAsignarAvisos(ZnMostrarAvisoProc pMostrar, void* pContexto);

/*
 * The generic master maintenance form. PFormLoginData gives the login data the next PFormCreate
 * uses, as NUL-terminated UTF-16 texts in this order: program name, user, password, permission
 * string, initial filter, login text, protocol, server computer, server class id, server program
 * id, alternative class id, alternative program id, alternative identity text, about-box date,
 * about-box text, connection alias (16 texts; another count is refused and the data stay as they
 * were). The module copies them; the host may free its texts after the call.
 *
 * PFormCreate creates the master form registered for that program (the name compared trimmed
 * and without regard to letter case) inside the host's window (pHwPadre, the QWidget::winId() of
 * a shown widget of the host's own QApplication), shows it and so starts it: it logs in and loads
 * the first company. Each call makes a new form; the module keeps the last one. Refused while a
 * start entry (ZOpLoadDll) has the process module started, as ZOpLoadDll is while master forms
 * exist, and while another master form is starting; ZOpUnLoadDll frees every master form (and is
 * refused while one is starting). A refusal or failure leaves its text for ZOpMensajeError; a
 * start-up that fails shows its message and leaves the form on screen doing nothing, with its
 * reason for ZOpMensajeError, and the host decides what to do with it. The form's messages go to
 * the handler of ZOpAsignarAvisos when there is one.
 */
ZN_MODULE_API void PFormLoginData(const ZnWideChar* const* pItems, int32_t pInCantidad);
ZN_MODULE_API void PFormCreate(ZnWindowHandle pHwPadre);

/* Pointer types of the entries, for a host that resolves them at run time. */
typedef ZnWindowHandle (*ZOpLoadDllProc)(const ZnWideChar*, const ZnWideChar*, const ZnWideChar*,
                                         const ZnWideChar*, const ZnWideChar*, const ZnWideChar*,
                                         const ZnWideChar*, const ZnWideChar*, const ZnWideChar*);
typedef ZnWindowHandle (*ZOpLoadDllWProc)(const ZnWideChar*, const ZnWideChar*, const ZnWideChar*,
                                          const ZnWideChar*, const ZnWideChar*, const ZnWideChar*,
                                          const ZnWideChar*, const ZnWideChar*, const ZnWideChar*);
typedef int32_t (*ZOpUnLoadDllProc)(void);
typedef int32_t (*ZOpMensajeErrorProc)(ZnWideString*);
typedef void (*ZnIdentidadProc)(ZnWideString*);
typedef const ZnWideChar* (*ZnIdentidadWProc)(const ZnWideChar**);
typedef void (*CambiarTamanoProc)(int32_t, int32_t);
typedef void (*CambiarTamanoWProc)(const ZnWideChar*, const ZnWideChar*);
typedef void (*CambiarAlturaProc)(int32_t);
typedef void (*ZOpAsignarAvisosProc)(ZnMostrarAvisoProc, void*);
typedef void (*PFormLoginDataProc)(const ZnWideChar* const*, int32_t);
typedef void (*PFormCreateProc)(ZnWindowHandle);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* CNMVAMUR_H */
