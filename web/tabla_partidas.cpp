/*
 * Builds the lobby's table from labels and images owned by the page, and redraws it from three
 * shared values: the list of games, the first one on show and the chosen index. Clicks, scrolling,
 * sorting and the player search change those values and then call MostrarPartidas, which finds the
 * row controls again by name. A fetch goes from the request through the parser and the reply's
 * header to TomarLista, which shows a message where one is due and resets the scroll and the
 * choice.
 */
#include "web/tabla_partidas.h"

#include <cstdio>
#include <iterator>

#include "platform/core/paths.h"
#include "platform/forms/canvas.h"
#include "shell/trans_comp.h"
#include "web/cabecera_web.h"
#include "web/cliente_web.h"
#include "web/servicios_web.h"
#include "web/textos_web.h"

using namespace plat;

namespace {

// Name prefixes of the row labels; Dos() adds the row number. The column arrays here are read in
// parallel by one index, and a header click casts that index to TColumnaPartidas, so their order
// has to agree with that enum.
const char* kColumnas[] = {"l_PartidasCircuito", "l_PartidasSesion", "l_PartidasJugadores",
                           "l_PartidasServidor", "l_PartidasComentario", "l_PartidasVersion"};
// Offsets from the table's left edge. Each column ends 4 pixels before the next one starts: 44 +
// 166 = 210, then 214.
const int kX[] = {44, 214, 314, 384, 514, 834};
const int kAncho[] = {166, 96, 66, 126, 316, 60};
const char* kCabeceras[] = {"l_par_citcuito", "l_par_sesion", "l_par_jugadores", "l_par_servidor", "l_par_comentario", "l_par_version"};
const char* kTitulos[] = {"circuito", "sesi\xF3n", "jugadores", "servidor", "comentario", "versi\xF3n"};
// The header line, then 22 rows of 16 pixels: the whole table is 372 high.
constexpr int kAltoCabecera = TTablaPartidas::AltoCabecera;
constexpr int kAltoFila = TTablaPartidas::AltoFila;
// The detail's pictures, in their order on the detail line.
const char* kDetalle[] = {"i_ParrillaConexion", "i_ParrillaMeteo", "i_ParrillaCampe", "i_ParrillaVotar", "i_ParrillaColis",
                          "i_ParrillaSetUp", "i_ParrillaArcade", "i_ParrillaGasolina", "i_ParrillaRuedas"};

// Two digits with a leading zero, so 3 gives "03". The constructor names the controls with it and
// the lookups rebuild the same names, so both sides must keep this format.
std::string Dos(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

// Swaps the outer bytes: "FF8000" reads as 0xFF8000 and comes out as 0x0080FF. Text that does not
// start as a hexadecimal number gives white.
TColor DeHex(const std::string& hex) {
    unsigned v = 0;
    if (std::sscanf(hex.c_str(), "%x", &v) != 1) return clWhite;
    // "RRGGBB" as written in the skin; our colours keep red in the low byte.
    return static_cast<TColor>(((v >> 16) & 0xFF) | (v & 0xFF00) | ((v & 0xFF) << 16));
}

// A plain function, because Existe is a raw function pointer and cannot hold a bound method.
bool ExisteEnBase(const std::string& rel) { return Base().FileExists(rel); }

}  // namespace

TTablaPartidas::TTablaPartidas(TWinControl* pagina, int x, int y) : TComponent(pagina), pagina_(pagina) {
    SetName("TablaPartidas");
    Existe = ExisteEnBase;
    // Without a skin every key answers with its default. The handlers call ColorSkin when they
    // run, so one assigned after construction still takes effect.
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
        // The column is captured by value, since the loop variable is gone by the time of the
        // click.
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
        // Row 1 starts at y + 20 and row 22 at y + 20 + 21 * 16 = y + 356, so the last one ends at
        // y + 372, which is y + Alto().
        const int fy = y + kAltoCabecera + (r - 1) * kAltoFila;
        for (int c = 0; c < 6; ++c) {
            auto* l = etiqueta(std::string(kColumnas[c]) + Dos(r), x + kX[c], fy, kAncho[c]);
            // Captures the row on the screen, not a list index; ElegirFila adds the scroll
            // position at the time of the click, so the handlers stay right after scrolling.
            l->OnClick = [this, r](TObject*) { ElegirFila(r); };
            l->OnDblClick = [this, r](TObject*) {
                ElegirFila(r);
                if (Unirse) Unirse();
            };
        }
        const char* imagenes[] = {"i_ParrillaPrivada", "i_ParrillaEstado", "i_ParrillaIdioma"};
        // The two small marks stand left of the first column at 44, and the flag just after the
        // last one, which ends at 894.
        const int ix[] = {0, 14, 896};
        for (int i = 0; i < 3; ++i) {
            auto* im = new TImage(pagina);
            im->SetName(std::string(imagenes[i]) + Dos(r));
            im->SetParent(pagina);
            im->SetBounds(x + ix[i], fy + 1, i == 2 ? 24 : 12, i == 2 ? 14 : 12);
            im->SetStretch(true);
            // The ball and the padlock have the skin's key colour around them; a flag is whole.
            im->SetTransparent(i != 2);
        }
    }
    // The scroll arrows beside the first and the last row; the skin's
    // strips replace their drawn arrows.
    auto flecha = [&](const char* nombre, bool arriba, int by) {
        auto* b = new TImgBtn(pagina);
        b->SetName(nombre);
        b->SetParent(pagina);
        b->SetBounds(x + 930, by, 16, 16);
        b->SetTransparent(true);
        // A silver triangle on black (the key colour, so only the triangle shows).
        TPicture p;
        p.SetSize(16, 16);
        TCanvas c(p);
        c.Pen.Color = clSilver;
        // Six lines, each reaching one pixel further to both sides: the upward arrow runs from y =
        // 4 down to 9, the downward one from 11 up to 6.
        for (int i = 0; i < 6; ++i) {
            c.MoveTo(8 - i, arriba ? 4 + i : 11 - i);
            c.LineTo(8 + i, arriba ? 4 + i : 11 - i);
        }
        b->SetPic(p);
        return b;
    };
    flecha("ib_PartidasArriba", true, y + kAltoCabecera)->OnClick = [this](TObject*) { Arriba(); };
    flecha("ib_PartidasAbajo", false, y + kAltoCabecera + (FilasPartidas - 1) * kAltoFila)->OnClick = [this](TObject*) { Abajo(); };
    // The chosen game's detail under the table: its players, the sessions'
    // lengths and a line of pictures for its settings.
    const int abajo = y + Alto();
    jugadores_ = etiqueta("l_Jugadores", x + 44, abajo + 24, 800);
    detalle_ = etiqueta("l_ParrillaTitulos", x + 44, abajo + 44, 800);
    int dx = x + 44;
    for (const char* n : kDetalle) {
        auto* im = new TImage(pagina);
        im->SetName(n);
        im->SetParent(pagina);
        im->SetBounds(dx, abajo + 66, 20, 20);
        im->SetStretch(true);
        im->SetTransparent(true);
        im->SetVisible(false);
        dx += 28;
    }
    // This picture is shown when the game is not arcade, hence a hint that speaks of simulation.
    if (auto* arcade = dynamic_cast<TImage*>(pagina->FindComponent("i_ParrillaArcade"))) arcade->SetHint("Modo simulaci\xF3n activado");
}

TLabel* TTablaPartidas::Etiqueta(const std::string& nombre, int fila) const {
    return dynamic_cast<TLabel*>(pagina_->FindComponent(nombre + Dos(fila)));
}

// Checks the index against the present list, so an index outside it gives null instead of a bad
// read. The pointer goes into ListaPartidas: don't keep it across a new list or a sort.
const TPartidaOnline* TTablaPartidas::Elegida() const {
    return PartidaElegida >= 0 && PartidaElegida < static_cast<int>(ListaPartidas.size()) ? &ListaPartidas[PartidaElegida] : nullptr;
}

void TTablaPartidas::MostrarPartidas() {
    for (int r = 1; r <= FilasPartidas; ++r) {
        // Row and PrimeraPartida both count from 1 and the list from 0, hence the 2: row 3 with
        // PrimeraPartida 5 shows index 6, the seventh game.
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
            // The comment's label has a fixed width, so its whole text also goes into the hint; an
            // empty row clears the old hint.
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
        // An empty row has its three pictures hidden by now and has no game to choose files from.
        if (!p) continue;
        auto cargar = [](TImage* im, const std::string& rel) {
            // Cleared first, so that a missing file leaves no picture of the game shown here
            // before.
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
        // Lowers A to Z only; accented single-byte letters stay as they are.
        for (char& ch : s) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch);
        return s;
    }() : std::string());
    // The settings' pictures: shown for the chosen game by its switches.
    const bool detalle[] = {true, true, e && e->Campeonato, e && e->PorVotacion, e && e->Colisiones, e && e->SetUpsBloqueados,
                            e && !e->Arcade, e && e->ConsumoGasolina, e && e->DesgasteRuedas};
    for (size_t i = 0; i < std::size(kDetalle); ++i)
        if (auto* im = dynamic_cast<TImage*>(pagina_->FindComponent(kDetalle[i]))) im->SetVisible(e && detalle[i]);
    if (e) {
        auto cargar = [this](const char* control, const std::string& clave, const std::string& defecto) {
            auto* im = dynamic_cast<TImage*>(pagina_->FindComponent(control));
            if (!im) return;
            im->Picture().Clear();
            if (auto f = Base().Find("graficos/" + ColorSkin(clave, defecto))) im->Picture().LoadFromFile(f->string());
        };
        cargar("i_ParrillaConexion", "PorServidor", "PorServidor.bmp");
        // Values 0 to 3 become pictures 1 to 4 and anything else picture 5: 2 loads MiniMeteo3.bmp
        // by default, and -1 loads MiniMeteo5.bmp.
        const int meteo = e->Meteo >= 0 && e->Meteo <= 3 ? e->Meteo + 1 : 5;
        cargar("i_ParrillaMeteo", "Meteo" + std::to_string(meteo), "MiniMeteo" + std::to_string(meteo) + ".bmp");
    }
    if (e && e->Sesion != "Contrareloj") {
        // The literal is split after \xE1 because a hexadecimal escape takes every hex digit that
        // follows, and the "c" would be read as part of it.
        detalle_->SetCaption("pr\xE1" "cticas " + std::to_string(e->VueltasPractica) + " v / " + std::to_string(e->TiempoPractica) +
                             " m   clasificaci\xF3n " + std::to_string(e->VueltasClasificacion) + " v / " +
                             std::to_string(e->TiempoClasificacion) + " m   carrera " + std::to_string(e->VueltasCarrera) + " v");
        detalle_->SetVisible(true);
    } else {
        detalle_->SetVisible(false);
    }
}

// Only a result of type Lista replaces ListaPartidas; the other results just give their message.
// The scroll and the choice are reset in every case, since an old index means nothing in a new
// list.
void TTablaPartidas::TomarLista(const TListaLeida& r, const TServiciosWeb& s) {
    const TTextosWeb& t = TextosWeb();
    auto aviso = [&](const std::string& texto) {
        if (s.Mensaje) s.Mensaje(texto, "", t.b1, "");
    };
    switch (r.Resultado) {
        case TListaLeida::Tipo::SinRespuesta: aviso(t.m43); break;
        case TListaLeida::Tipo::Aviso:
            if (!r.Enlace.empty() && s.Mensaje) {
                // Answer 1 is the first button, b3. Only then is the link opened and the program
                // closed, in that order; without a message hook nobody can agree, so neither
                // happens.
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
            // The games are taken even when a record was bad; the warning comes on top of them.
            ListaPartidas = r.Partidas;
            if (r.RegistroErroneo) aviso(t.m45);
            break;
    }
    PrimeraPartida = 1;
    PartidaElegida = -1;
    MostrarPartidas();
}

// Empties the table before asking, so no old game is on show during the request. indiC goes out
// one higher as idp: 0 is sent as "1".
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
    // Hidden before TomarLista, which may open a message or a wait window of its own; hiding later
    // would take that one away.
    if (s.OcultarEspera) s.OcultarEspera();
    TomarLista(r, s);
}

void TTablaPartidas::Arriba() {
    if (PrimeraPartida > 1) --PrimeraPartida;
    MostrarPartidas();
}

void TTablaPartidas::Abajo() {
    // The last page stays full: with 30 games the first row stops at game 9, and the rows show 9
    // to 30. The size is made signed first, since 5 - 21 would wrap to a huge unsigned number and
    // let a short list scroll.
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
    // Flipped after the sort, so the next click sorts the other way. The flag is shared by the
    // columns, so a click on a different header also uses the flipped direction.
    OrdenPartidasDescendente = !OrdenPartidasDescendente;
    MostrarPartidas();
}

bool TTablaPartidas::BuscarJugador(const std::string& texto, const TServiciosWeb& s) {
    // An empty search leaves the scroll and the choice untouched and gives no message.
    if (texto.empty()) return false;
    PrimeraPartida = 1;
    PartidaElegida = BuscarJugadorEnPartidas(ListaPartidas, texto);
    if (const TPartidaOnline* e = Elegida()) IdPartidaWeb = e->DireccionIP;
    MostrarPartidas();
    // Comes after the redraw, so the table already shows no chosen game while the message is up.
    if (PartidaElegida < 0 && s.Mensaje) s.Mensaje(TextosWeb().m316, "", TextosWeb().b1, "");
    return PartidaElegida >= 0;
}
