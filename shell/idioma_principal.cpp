// The main form's side of the language: the language list and index, the
// load at creation and the change of language that the options page's
// arrows make.
#include "engine/comun/aviso_escritura.h"
#include "engine/comun/avisos.h"
#include "lang/cargar_lenguaje.h"
#include "lang/lista_lenguajes.h"
#include "lang/textos_idioma.h"
#include "platform/core/paths.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

TEntornoIdioma TF_Principal::EntornoIdioma() {
    TEntornoIdioma e;
    e.Base = plat::Base();
    e.ListaLenguajes = ListaLenguajes;
    e.IndiceLenguaje = IndiceLenguaje;
    e.Arrancando = Arrancando != 0;
    e.ModoJuego = ModoJuego;
    // The options page's four TV-board frequencies, shown again in the new words.
    e.ValoresElectores = {OSDPosicionesCada, OSDParadasCada, OSDDiferenciasCada, OSDComparacionCada};
    e.VolumenVoces = [this] { return IniConfiguracion ? IniConfiguracion->ReadInteger("Volumen", "Voces", 90) : 90; };
    e.CargarSonido = Acciones.CargarSonido;
    e.SalirConError = [](const std::string& texto) { ::SalirConError(texto); };
    e.MostrarEspera = [](const std::string& texto) { ::MostrarEspera(texto); };
    e.OcultarEspera = [] { ::OcultarEspera(); };
    e.MostrarMensaje = [](const std::string& texto) { ::MostrarMensaje(texto, "", Boton(1), ""); };
    return e;
}

void TF_Principal::CargarLenguajes() {
    ListaLenguajes = ListarLenguajes(plat::Base());
    const std::string nombre =
        IniConfiguracion ? IniConfiguracion->ReadString("Configuracion", "Idioma", LenguajeEspanol) : LenguajeEspanol;
    IndiceLenguaje = IndiceDeLenguaje(ListaLenguajes, nombre);
}

bool TF_Principal::CargarIdioma() {
    CargarLenguajes();
    return CargarLenguaje(EntornoIdioma());
}

bool TF_Principal::CambiarIdioma(int paso) {
    TEntornoIdioma e = EntornoIdioma();
    const bool cambiado = CambiarLenguaje(e, paso);
    IndiceLenguaje = e.IndiceLenguaje;
    // The choice is kept at once where the configuration can be written;
    // where it cannot, the player is told once, in the language he chose.
    if (cambiado && IniConfiguracion && IndiceLenguaje >= 0 &&
        IndiceLenguaje < static_cast<int32_t>(ListaLenguajes.size())) {
        IniConfiguracion->WriteString("Configuracion", "Idioma", ListaLenguajes[IndiceLenguaje]);
        const auto fichero = IniConfiguracion->FileName();
        if (IniConfiguracion->UpdateFile())
            EscrituraCorrecta(fichero);
        else if (const std::string aviso = AvisoFalloEscritura(fichero, Mensaje("m7"), IniConfiguracion->SaveError());
                 !aviso.empty())
            Avisos().MostrarMensaje(aviso, "", Boton(1), "");
    }
    return cambiado;
}
