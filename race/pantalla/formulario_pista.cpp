/*
 * Carries out single steps on the main form while the race screen is entered or left; the caller
 * names the step and passes the network state and the circuit's size. PasoFormularioPista sends
 * display mode and icon steps to small helpers and handles chat and physics in place. Nothing is
 * kept here between calls: a step works on the form, its Pantalla and the ini values. The race
 * mode step does not write Pantalla->IndiceResolucion, so the menu step can later go back to the
 * mode it names.
 */
#include "race/pantalla/formulario_pista.h"

#include "platform/core/paths.h"
#include "platform/forms/forms.h"
#include "platform/forms/stdctrls.h"
#include "shell/estado_programa.h"
#include "shell/f_chat.h"
#include "shell/f_server.h"
#include "shell/pantalla_principal.h"
#include "shell/principal.h"

using namespace plat;

// With 900 and a list ending in 640 x 480, an 800 x 600 entry is appended and its index returned;
// a second call finds it last and adds nothing. The list holds pointers, so its growth leaves a
// raw pointer such as ResolucionActual valid.
int ModoCarrera(std::vector<std::unique_ptr<TResoluciones>>& modos, int maxAncho) {
    if (maxAncho >= 1024) return -1;
    const TResoluciones pedido = maxAncho < 800 ? TResoluciones(640, 480) : TResoluciones(800, 600);
    if (modos.empty() || !(*modos.back() == pedido)) modos.push_back(std::make_unique<TResoluciones>(pedido));
    return static_cast<int>(modos.size()) - 1;
}

IconoConexion ElegirIconoConexion(bool enLinea, bool servidor) {
    if (!enLinea) return {"Graficos", "LAG", "LAG.bmp"};
    return servidor ? IconoConexion{"Conexion", "PorServidor", "PorServidor.bmp"}
                    : IconoConexion{"Conexion", "PuntoAPunto", "PuntoAPunto.bmp"};
}

namespace {

bool Callado(const TF_Principal&) { return EsServidorDedicado || MinimizadoEnBandeja; }

// Index -1 keeps ResolucionActual, yet the display mode and the size are still applied. The entry
// is chosen before CambiarModoPantalla, so it is already current when that call runs.
void Resolucion(TF_Principal& f, int indice, int ancho, int alto) {
    TPantallaPrincipal* p = f.Pantalla.get();
    if (!p || !f.bcb_resolucion || !f.bcb_resolucion->Checked()) return;
    if (indice >= 0 && indice < static_cast<int>(p->ListaResoluciones.size()))
        p->ResolucionActual = p->ListaResoluciones[static_cast<size_t>(indice)].get();
    f.CambiarModoPantalla(p->Opciones.doFullScreen);
    f.AplicarResolucion(ancho, alto);
}

// Without an ini file or key the width is 2048, above the 1024 limit: ModoCarrera then gives -1
// and the menu step does nothing.
int MaxAncho(TF_Principal& f) {
    return f.IniConfiguracion ? f.IniConfiguracion->ReadInteger("Pantalla", "MaxAncho", 2048) : 2048;
}

void Iconos(TF_Principal& f, const EstadoConexionPista& red) {
    const IconoConexion icono = ElegirIconoConexion(red.EnLinea, red.Servidor);
    std::string nombre = icono.Defecto;
    if (f.Skin && f.Skin->IniSkin) nombre = f.Skin->IniSkin->ReadString(icono.Seccion, icono.Clave, icono.Defecto);
    // A name from the skin file is a bare file name inside Graficos.
    const auto fichero = IsBareName(nombre) ? Base().Find("Graficos/" + nombre) : std::nullopt;
    auto cargar = [&fichero](TImage* i) {
        if (!i) return;
        // A missing or unreadable file clears the picture, so the icon of an earlier state does
        // not linger.
        if (!fichero || !i->Picture().LoadFromFile(fichero->string())) i->Picture().Clear();
    };
    for (const char* n : {"i_EstadoConexion", "i_EstadoConexionC", "i_EstadoConexionJ", "i_EstadoConexionO"})
        cargar(dynamic_cast<TImage*>(f.FindComponent(n)));
    if (EsServidorDedicado && F_Server) cargar(F_Server->i_EstadoConexion);
    auto* icono0 = dynamic_cast<TControl*>(f.FindComponent("i_EstadoConexion"));
    auto* iconoJ = dynamic_cast<TControl*>(f.FindComponent("i_EstadoConexionJ"));
    auto* protocolo = dynamic_cast<TLabel*>(f.FindComponent("l_TCPUDP"));
    if (!red.HayEnlace) {
        if (protocolo) protocolo->SetCaption("");
        if (icono0 && iconoJ) icono0->SetTop(iconoJ->Top());
    } else {
        // The height comes from i_EstadoConexionJ, not from the icon's own position, so repeated
        // calls do not add up.
        if (icono0 && iconoJ) icono0->SetTop(iconoJ->Top() - 3);
        if (protocolo) protocolo->SetCaption(red.UDP ? "UDP" : "TCP");
    }
}

}  // namespace

void PasoFormularioPista(TF_Principal& f, PasoFormulario paso, const EstadoConexionPista& red, int anchoCircuito,
                         int altoCircuito) {
    switch (paso) {
        case PasoFormulario::ChatAlEntrar:
            if (auto* r = dynamic_cast<TControl*>(f.FindComponent("p_Repeticion"))) r->SetVisible(false);
            if (f.te_Chat) {
                f.te_Chat->SetText(f.PrefijoChatPrivado);
                // The caret goes behind the prefix, so typing continues after it.
                f.te_Chat->SetSelStart(static_cast<int>(f.PrefijoChatPrivado.size()));
            }
            if (F_Chat) F_Chat->Hide();
            break;
        case PasoFormulario::ResolucionCarrera: {
            // Tested here as well as in Resolucion, because ModoCarrera may already append to the
            // list.
            if (!f.Pantalla || !f.bcb_resolucion || !f.bcb_resolucion->Checked()) break;
            Resolucion(f, ModoCarrera(f.Pantalla->ListaResoluciones, MaxAncho(f)), anchoCircuito, altoCircuito);
            break;
        }
        case PasoFormulario::Fisica:
            if (red.EnLinea && red.Servidor) {
                f.CargarConstantesLag();
                f.CargarFisica();
                if (f.IniConfiguracion && f.IniConfiguracion->ReadBool("Configuracion", "FisicaDesdeElServidor", false))
                    f.AplicarFisicaServidor();
            } else {
                f.CargarFisica();
            }
            break;
        case PasoFormulario::Navegador: f.VaciarNavegador(); break;
        case PasoFormulario::ResolucionMenus:
            // From 1024 up the race kept the current entry, so there is no mode to bring back.
            if (f.Pantalla && MaxAncho(f) < 1024) Resolucion(f, f.Pantalla->IndiceResolucion, anchoCircuito, altoCircuito);
            break;
        case PasoFormulario::ChatAlSalir: {
            auto* chat = dynamic_cast<TCustomEdit*>(f.FindComponent("e_chat"));
            try {
                // A hidden or empty race chat leaves the garage edit's own text untouched.
                if (f.te_Chat && f.te_Chat->Visible() && !f.te_Chat->Text().empty()) {
                    if (chat) chat->SetText(f.te_Chat->Text());
                    f.te_Chat->SetText("");
                    f.te_Chat->SetVisible(false);
                }
                Application->ProcessMessages();
                if (chat && f.PageControl && f.PageControl->ActivePage() == f.ts_Box && chat->Visible() &&
                    chat->CanFocus() && !Callado(f))
                    chat->SetFocus();
            } catch (...) {
                // The chat is a courtesy: leaving goes on without it.
            }
            break;
        }
        case PasoFormulario::IconosConexion: Iconos(f, red); break;
    }
}
