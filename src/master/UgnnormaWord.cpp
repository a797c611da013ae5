// The master form's new Word mail merge: the window that makes one over the master's records.
#include "MaestroMenuWord.h"
#include "UCrearWord.h"
#include "UCrearWordTextos.h"
#include "Ugnnorma.h"
#include "appcontext.h"
#include "exceptions.h"
#include "modal.h"

namespace master {

void TfrmFormaMaestro::NuevaCombinacionWord()
{
    ConPrefijoWord(textos_crear::errorCreacion(), [&] {
        TFrmCrearWord crear(this, DCOMCnction);
        crear.gQrPrinc = maestro();
        crear.gStForma = objectName();
        crear.gStNombProg = m_login.programa;
        crear.gStCodiUsua = m_usuario;
        crear.gBoUsuaAudi = m_permisos.auditor;
        crear.AbrirCombinaciones();
        crear.CargarCampos();
        crear.setWindowTitle(textos_crear::titulo(platform::forms::ApplicationContext::title()));
        platform::forms::runModal(crear);
        if (crear.gBoCreoReporte)
            CargarMenuWord();
    });
}

} // namespace master
