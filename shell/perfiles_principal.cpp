// The players page's profile buttons: a new profile, and deleting the one
// shown (its file, and on request its account on the web service).
#include <filesystem>

#include "lang/textos_idioma.h"
#include "platform/core/paths.h"
#include "platform/core/rtl_strings.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

namespace {

// Speed buttons are looked up by name, and a name the form has no button for is passed over.
constexpr const char* BotonesPerfil[] = {"sb_SiguienteJugadores", "sb_AtrasJugadores", "sb_Crear", "sb_Borrar",
                                          "sb_SubirTiempos"};
// Byte escapes keep the match independent of this source's encoding: in Windows-1252 each mark is
// the single byte BF.
const std::string MarcaWeb = "\xBF\xBF";

// A profile's name is a bare file name.
bool NombreSeguro(const std::string& n) {
    // Keeps the name from leading out of the profile folder. An empty name, a slash of either kind
    // and two dots in a row are refused, so "a..b" fails too while "a.b" passes.
    return !n.empty() && n.find_first_of("/\\") == std::string::npos && n.find("..") == std::string::npos;
}

// The text between the first two "¿¿" marks of a reply, "/" as line breaks.
std::string TextoRespuestaWeb(const std::string& respuesta) {
    const std::string r = rtl::Trim(respuesta);
    // For "x¿¿ab/c¿¿y" a is 1, desde 3 and b 7, so the four characters "ab/c" come out and become
    // "ab", CR, "c". A missing first or second mark gives an empty text.
    const size_t a = r.find(MarcaWeb);
    if (a == std::string::npos) return {};
    const size_t desde = a + MarcaWeb.size();
    const size_t b = r.find(MarcaWeb, desde);
    if (b == std::string::npos) return {};
    std::string texto = rtl::Trim(r.substr(desde, b - desde));
    for (char& c : texto)
        if (c == '/') c = '\r';
    return texto;
}

}  // namespace

void TF_Principal::HabilitarBotonesPerfil(bool si) {
    for (const char* n : BotonesPerfil)
        if (auto* b = Find<plat::TSpeedButton>(n)) b->SetEnabled(si);
}

bool TF_Principal::BloqueoCampeonato() {
    // Both conditions must hold. The refusal is shown here, so a caller only has to return, and it
    // does so before it has disabled any button.
    if (!(ModoJuego == 2 && CampeonatoPatrocinado)) return false;
    MostrarMensaje(Mensaje("m309"), "", Boton(1), "");
    return true;
}

// Only clears the page for a new name: no file or list entry is made here. The players page
// becomes active before the name edit is shown and given the focus.
void TF_Principal::sb_CrearClick() {
    if (BloqueoCampeonato()) return;
    HabilitarBotonesPerfil(false);
    if (auto* l = Find<plat::TLabel>("l_NombrePerfil")) l->SetCaption("");
    for (const char* n : {"i_PerfilSel", "i_MecPerfilSel"})
        if (auto* i = Find<plat::TImage>(n)) i->Picture().Clear();
    if (auto* p = Find<plat::TPageControl>("PageControl"))
        if (auto* ts = Find<plat::TTabSheet>("ts_Jugadores")) p->SetActivePage(ts);
    if (auto* e = Find<plat::TCustomEdit>("te_NombreJugador")) {
        e->SetText("");
        e->SetVisible(true);
        e->SetFocus();
    }
    HabilitarBotonesPerfil(true);
    for (const char* n : {"l_tipo_coche", "l_marca_coche", "l_modelo_coche", "l_autor_coche", "l_mecanico"})
        if (auto* l = Find<plat::TLabel>(n)) l->SetTransparent(true);
}

void TF_Principal::sb_BorrarClick() {
    if (BloqueoCampeonato()) return;
    HabilitarBotonesPerfil(false);
    // A copy, because the car's own name is cleared further down. A null CocheJugador also ends as
    // an empty name, which keeps the code below from dereferencing it.
    const std::string nombre = CocheJugador ? CocheJugador->Nombre : std::string();
    if (!nombre.empty()) {
        if (MostrarMensaje(Mensaje("m19") + nombre + " ?", Boton(3), "", Boton(4)) == 1) {
            std::string carpeta = "Jugadores/";
            if (MostrandoBots) {
                std::erase(ListaBots, nombre);
                // The category index is -1 while none is chosen, so it is checked before it is
                // used on the list.
                const bool hay = IndiceCategoriaBots >= 0 &&
                                 IndiceCategoriaBots < static_cast<int>(ListaCategoriasBots.size());
                carpeta = "Bots/" + (hay ? ListaCategoriasBots[IndiceCategoriaBots] : std::string()) + "/";
            } else {
                std::erase(ListaJugadores, nombre);
            }
            // The profile says whether the player is on the web, and with which password.
            const DatosPerfil& perfil = CocheJugador->Perfil;
            // Bots never reach the web question, and a player is asked only when the profile or
            // the car says he is registered. The web answer does not decide the local deletion,
            // which follows in every case.
            if ((perfil.RegistradoWEB || CocheJugador->RegistradoWEB) && !CocheJugador->Bot &&
                MostrarMensaje(Mensaje("m20"), Boton(3), "", Boton(4)) == 1) {
                MostrarEspera(Mensaje("m21"));
                // The profile's password comes first; the car's serves when that is empty.
                const std::string& clave = perfil.Contrasenya.empty() ? CocheJugador->Contrasenya : perfil.Contrasenya;
                const std::string respuesta = Acciones.BorrarJugadorWeb ? Acciones.BorrarJugadorWeb(nombre, clave) : "";
                // An unbound BorrarJugadorWeb gives an empty reply and so the same message as a
                // blank one.
                if (rtl::Trim(respuesta).empty())
                    MostrarMensaje(Mensaje("m22a") + "\r\r" + Mensaje("m22b"), "", Boton(1), "");
                else if (respuesta.find(MarcaWeb) != std::string::npos)
                    MostrarMensaje(TextoRespuestaWeb(respuesta), "", Boton(1), "");
            }
            // Only a bare name is a profile's file: anything else is never deleted.
            std::error_code ec;
            // Stays false for a refused name, a file not found and a failed removal, so all three
            // end in m23. The error_code overload of remove reports failure by its result instead
            // of throwing.
            bool borrado = false;
            if (NombreSeguro(nombre))
                if (auto f = plat::Base().Find(carpeta + nombre + ".ini"))
                    borrado = std::filesystem::remove(*f, ec);
            if (!borrado) MostrarMensaje(Mensaje("m23"), "", Boton(1), "");
            CocheJugador->Nombre.clear();
            // The loader of the roster on display is tested before the call, since calling an
            // empty std::function throws.
            if (MostrandoBots ? bool(Acciones.CargarBots) : bool(Acciones.CargarJugadores))
                (MostrandoBots ? Acciones.CargarBots : Acciones.CargarJugadores)();
        }
        // Runs after a "no" as well.
        if (Acciones.MostrarPerfil) Acciones.MostrarPerfil();
    }
    HabilitarBotonesPerfil(true);
    OcultarEspera();
}
