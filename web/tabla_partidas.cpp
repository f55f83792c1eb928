#include "web/tabla_partidas.h"

#include <cstdio>

#include "platform/core/paths.h"
#include "web/cabecera_web.h"
#include "web/cliente_web.h"
#include "web/servicios_web.h"
#include "web/textos_web.h"

using namespace plat;

namespace {

const char* kColumnas[] = {"l_PartidasCircuito", "l_PartidasSesion", "l_PartidasJugadores",
                           "l_PartidasServidor", "l_PartidasComentario", "l_PartidasVersion"};
const int kX[] = {44, 214, 314, 384, 514, 834};
const int kAncho[] = {166, 96, 66, 126, 316, 60};
const char* kCabeceras[] = {"l_par_citcuito", "l_par_sesion", "l_par_jugadores", "l_par_servidor", "l_par_comentario", "l_par_version"};
const char* kTitulos[] = {"circuito", "sesi\xF3n", "jugadores", "servidor", "comentario", "versi\xF3n"};
constexpr int kAltoFila = 18;

std::string Dos(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

TColor DeHex(const std::string& hex) {
    unsigned v = 0;
    if (std::sscanf(hex.c_str(), "%x", &v) != 1) return clWhite;
    // "RRGGBB" as written in the skin; our colours keep red in the low byte.
    return static_cast<TColor>(((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16));
}

bool ExisteEnBase(const std::string& rel) { return Base().FileExists(rel); }

}  // namespace

TTablaPartidas::TTablaPartidas(TWinControl* pagina, int x, int y) : TComponent(pagina), pagina_(pagina) {
    SetName("TablaPartidas");
    Existe = ExisteEnBase;
    ColorSkin = [](const std::string&, const std::string& d) { return d; };
    auto etiqueta = [&](const std::string& nombre, int lx, int ly, int w) {
        auto* l = new TLabel(pagina);
        l->SetName(nombre);
        l->SetParent(pagina);
        l->SetAutoSize(false);
        l->SetBounds(lx, ly, w, kAltoFila - 2);
        l->SetTransparent(true);
        TFont f = l->Font();
        f.Name = "Verdana";
        f.Height = -11;
        f.Color = clWhite;
        l->SetFont(f);
        return l;
    };
    for (int c = 0; c < 6; ++c) {
        auto* h = etiqueta(kCabeceras[c], x + kX[c], y, kAncho[c]);
        h->SetCaption(kTitulos[c]);
        h->Font().Style = fsBold;
        h->OnClick = [this, c](TObject*) { Ordenar(static_cast<TColumnaPartidas>(c)); };
        h->OnMouseEnter = [this, h](TObject*) {
            h->Font().Color = DeHex(ColorSkin("col_letras_cabecera_sel", "FF0000"));
            h->Invalidate();
        };
        h->OnMouseLeave = [this, h](TObject*) {
            h->Font().Color = DeHex(ColorSkin("col_letras_cabecera", "FFFFFF"));
            h->Invalidate();
        };
    }
    for (int r = 1; r <= FilasPartidas; ++r) {
        const int fy = y + r * kAltoFila + 4;
        for (int c = 0; c < 6; ++c) {
            auto* l = etiqueta(std::string(kColumnas[c]) + Dos(r), x + kX[c], fy, kAncho[c]);
            l->OnClick = [this, r](TObject*) { ElegirFila(r); };
            l->OnDblClick = [this, r](TObject*) {
                ElegirFila(r);
                if (Unirse) Unirse();
            };
        }
        const char* imagenes[] = {"i_ParrillaPrivada", "i_ParrillaEstado", "i_ParrillaIdioma"};
        const int ix[] = {0, 14, 896};
        for (int i = 0; i < 3; ++i) {
            auto* im = new TImage(pagina);
            im->SetName(std::string(imagenes[i]) + Dos(r));
            im->SetParent(pagina);
            im->SetBounds(x + ix[i], fy, i == 2 ? 24 : 12, i == 2 ? 14 : 12);
            im->SetStretch(true);
        }
    }
    auto boton = [&](const char* nombre, const char* texto, int by) {
        auto* b = new TSpeedButton(pagina);
        b->SetName(nombre);
        b->SetParent(pagina);
        b->SetFlat(true);
        b->SetCaption(texto);
        b->SetBounds(x + 930, by, 22, 22);
        return b;
    };
    boton("ib_PartidasArriba", "\x5E", y + kAltoFila)->OnClick = [this](TObject*) { Arriba(); };
    boton("ib_PartidasAbajo", "v", y + kAltoFila * FilasPartidas)->OnClick = [this](TObject*) { Abajo(); };
    jugadores_ = etiqueta("l_Jugadores", x + 44, y + (FilasPartidas + 2) * kAltoFila, 600);
    detalle_ = etiqueta("l_ParrillaTitulos", x + 44, y + (FilasPartidas + 3) * kAltoFila, 800);
}

TLabel* TTablaPartidas::Etiqueta(const std::string& nombre, int fila) const {
    return dynamic_cast<TLabel*>(pagina_->FindComponent(nombre + Dos(fila)));
}

const TPartidaOnline* TTablaPartidas::Elegida() const {
    return PartidaElegida >= 0 && PartidaElegida < static_cast<int>(ListaPartidas.size()) ? &ListaPartidas[PartidaElegida] : nullptr;
}

void TTablaPartidas::MostrarPartidas() {
    for (int r = 1; r <= FilasPartidas; ++r) {
        const int i = r + PrimeraPartida - 2;
        const bool hay = i >= 0 && i < static_cast<int>(ListaPartidas.size());
        const TPartidaOnline* p = hay ? &ListaPartidas[i] : nullptr;
        const std::string textos[] = {
            p ? (p->TituloCircuito.empty() ? p->Circuito : p->TituloCircuito) : "", p ? p->Sesion : "",
            p ? TextoJugadoresFila(*p) : "", p ? p->Servidor : "", p ? p->Comentario : "", p ? TextoVersion(*p) : ""};
        const char* defecto = "FFFFFF";
        std::string clave = p ? ClaveColorFila(*p, i == PartidaElegida) : "col_letras_detalle";
        if (clave == "col_letras_detalle_sel") defecto = "FF0000";
        if (clave == "col_letras_detalle_subv") defecto = "C0C0C0";
        if (clave == "col_letras_detalle_ver") defecto = "808080";
        const TColor color = DeHex(ColorSkin(clave, defecto));
        for (int c = 0; c < 6; ++c) {
            TLabel* l = Etiqueta(kColumnas[c], r);
            l->SetCaption(textos[c]);
            l->Font().Color = color;
            if (c == 4) l->SetHint(textos[c]);
            l->Invalidate();
        }
        auto imagen = [&](const char* n) { return dynamic_cast<TImage*>(pagina_->FindComponent(std::string(n) + Dos(r))); };
        TImage* privada = imagen("i_ParrillaPrivada");
        TImage* estado = imagen("i_ParrillaEstado");
        TImage* idioma = imagen("i_ParrillaIdioma");
        privada->SetVisible(p && p->Protegida());
        estado->SetVisible(p != nullptr);
        idioma->SetVisible(p != nullptr);
        if (!p) continue;
        auto cargar = [](TImage* im, const std::string& rel) {
            im->Picture().Clear();
            if (auto f = Base().Find(rel)) im->Picture().LoadFromFile(f->string());
        };
        cargar(privada, "graficos/Candado.bmp");
        cargar(estado, std::string("graficos/") +
                           ColorSkin(PartidaAbierta(*p) ? "Abierta" : "Cerrada", PartidaAbierta(*p) ? "BolaVerde.bmp" : "BolaRoja.bmp"));
        cargar(idioma, ImagenIdioma(p->Idioma, Existe));
    }
    const TPartidaOnline* e = Elegida();
    jugadores_->SetCaption(e ? [&] {
        std::string s = e->ListaJugadores;
        for (char& ch : s) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch);
        return s;
    }() : std::string());
    if (e && e->Sesion != "Contrareloj") {
        detalle_->SetCaption("pr\xE1" "cticas " + std::to_string(e->VueltasPractica) + " v / " + std::to_string(e->TiempoPractica) +
                             " m   clasificaci\xF3n " + std::to_string(e->VueltasClasificacion) + " v / " +
                             std::to_string(e->TiempoClasificacion) + " m   carrera " + std::to_string(e->VueltasCarrera) + " v");
        detalle_->SetVisible(true);
    } else {
        detalle_->SetVisible(false);
    }
}

void TTablaPartidas::TomarLista(const TListaLeida& r, const TServiciosWeb& s) {
    const TTextosWeb& t = TextosWeb();
    auto aviso = [&](const std::string& texto) {
        if (s.Mensaje) s.Mensaje(texto, "", t.b1, "");
    };
    switch (r.Resultado) {
        case TListaLeida::Tipo::SinRespuesta: aviso(t.m43); break;
        case TListaLeida::Tipo::Aviso:
            if (!r.Enlace.empty() && s.Mensaje) {
                if (s.Mensaje(r.Aviso, t.b3, "", t.b4) == 1) {
                    if (s.MostrarEspera) s.MostrarEspera(t.m144);
                    if (s.AbrirEnlace) s.AbrirEnlace(r.Enlace);
                    if (s.CerrarPrograma) s.CerrarPrograma();
                }
            } else {
                aviso(r.Aviso);
            }
            break;
        case TListaLeida::Tipo::SinPartidas: aviso(t.m44); break;
        case TListaLeida::Tipo::Lista:
            ListaPartidas = r.Partidas;
            if (r.RegistroErroneo) aviso(t.m45);
            break;
    }
    PrimeraPartida = 1;
    PartidaElegida = -1;
    MostrarPartidas();
}

void TTablaPartidas::BuscarPartidas(TClienteWeb& c, const TServiciosWeb& s, const std::string& idioma, int indiC) {
    if (s.MostrarEspera) s.MostrarEspera(TextosWeb().m66);
    ListaPartidas.clear();
    PrimeraPartida = 1;
    PartidaElegida = -1;
    MostrarPartidas();
    const std::string respuesta =
        c.Pedir(TPeticionWeb::LeerPartidas, {{"VerZVK", "112"}, {"Lng", idioma}, {"SVer", "C"}, {"idp", std::to_string(indiC + 1)}});
    const TListaLeida r = LeerListaPartidas(respuesta);
    if (r.Cabecera) ProcesarCabeceraWeb(*r.Cabecera, true, s);
    if (s.OcultarEspera) s.OcultarEspera();
    TomarLista(r, s);
}

void TTablaPartidas::Arriba() {
    if (PrimeraPartida > 1) --PrimeraPartida;
    MostrarPartidas();
}

void TTablaPartidas::Abajo() {
    if (PrimeraPartida < static_cast<int>(ListaPartidas.size()) - (FilasPartidas - 1)) ++PrimeraPartida;
    MostrarPartidas();
}

void TTablaPartidas::ElegirFila(int fila) {
    PartidaElegida = fila + PrimeraPartida - 2;
    if (const TPartidaOnline* e = Elegida()) IdPartidaWeb = e->DireccionIP;
    MostrarPartidas();
}

void TTablaPartidas::Ordenar(TColumnaPartidas columna) {
    OrdenarPartidas(ListaPartidas, columna, OrdenPartidasDescendente);
    OrdenPartidasDescendente = !OrdenPartidasDescendente;
    MostrarPartidas();
}

bool TTablaPartidas::BuscarJugador(const std::string& texto, const TServiciosWeb& s) {
    if (texto.empty()) return false;
    PrimeraPartida = 1;
    PartidaElegida = BuscarJugadorEnPartidas(ListaPartidas, texto);
    if (const TPartidaOnline* e = Elegida()) IdPartidaWeb = e->DireccionIP;
    MostrarPartidas();
    if (PartidaElegida < 0 && s.Mensaje) s.Mensaje(TextosWeb().m316, "", TextosWeb().b1, "");
    return PartidaElegida >= 0;
}
