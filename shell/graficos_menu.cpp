/*
 * Reads the menu pictures of a skin and puts them on form controls found by name. Cargar takes one
 * file after another through Leer, cuts or greys it where needed, and keeps the results: whole
 * pictures in Imagenes by control name, button strips in Tiras by section and key, and shared
 * pictures such as slider parts and check glyphs in members. Vestir then walks the kPaginas table
 * and hands those kept pictures to one form, so it reads no file and does nothing until Cargar has
 * built the check glyphs. A picture that cannot be read stops the load, with its name left in
 * fichero and the controls already changed left as they are.
 */
#include "shell/graficos_menu.h"

#include <filesystem>
#include <sstream>

#include "engine/sprites/funciones_imagen.h"
#include "platform/draw/picture.h"
#include "platform/forms/application.h"
#include "platform/forms/comctrls.h"
#include "platform/forms/stdctrls.h"
#include "shell/bit_check_box.h"
#include "shell/trans_comp.h"

namespace {

// Tells what a table row needs. Entera and Tira rows name a picture of their own, put on whole or
// cut into three button frames; the other kinds reuse the shared check glyphs and slider parts and
// read no file.
enum class Uso { Entera, Tira, Interruptores, Deslizadores, DeslizadoresSinPulgar };

// One picture of the skin and the controls that take it (blank-separated).
struct GraficoMenu {
    // Null in the rows that have no picture of their own. Entera and Tira rows must fill seccion,
    // clave and defecto, because Cargar passes them on as strings without testing them.
    const char* seccion;
    const char* clave;
    const char* defecto;
    Uso uso;
    // A name that a form does not have is skipped without an error, so one row can serve controls
    // spread over several forms.
    const char* controles;
};

// Section, key, default file and control of each background. Vestir does not walk this table, so a
// background reaches a control only through Cargar and the forms in Formas at that time.
const char* const kFondos[][4] = {
    {"Opciones", "Fondo", "FondoOpciones.jpg", "i_FondoOpciones"},
    {"Menu", "Fondo", "FondoMenu.jpg", "i_FondoMenu"},
    {"Conexion", "Fondo", "FondoConexion.jpg", "i_FondoConexion"},
    {"Circuitos", "Fondo", "FondoCircuito.jpg", "i_FondoCircuitos"},
    {"Boxes", "Fondo", "FondoBoxes.jpg", "i_FondoBox"},
};

// The pieces are joined into one string, so each piece but the last must end in a blank; without
// it two names would merge into one that matches no control.
const char* const kOpcionesInterruptores =
    "bcb_resolucion bcb_Prioridad bcb_sombras bcb_sombras_otros bcb_derrapes bcb_humo bcb_humo_otros "
    "bcb_humo_transparente bcb_humo_transparente_otros bcb_ventanas_transparentes bcb_32bits bcb_ping "
    "bcb_asincrono bcb_multithread bcb_udp bcb_cpumeteorologia bcb_33fps bcb_surfacelock bcb_hardware bcb_do3D "
    "bcb_alpha bcb_alphaosd bcb_verosd bcb_ocultarosd bcb_himnos bcb_musica bcb_musica_pista bcb_sonidos "
    "bcb_sonidos_otros bcb_animaciones bcb_verosd_km bcb_verosd_mapa bcb_ServidorDedicado";

// The pages' pictures after the work pictures, in loading order.
const GraficoMenu kPaginas[] = {
    {"Opciones", "BotonIzquierda", "IzquierdaJugadores.bmp", Uso::Tira,
     "ib_LenguajeIzq ib_j_ayuda_izq ib_j_nombre_izq ib_j_actchat_izq ib_j_fantasma_izq ib_j_chat_izq "
     "ib_j_pausa_izq ib_j_captura_izq ib_j_osd_izq ib_j_info_izq ib_j_anterior_izq ib_j_siguiente_izq "
     "ib_j_salir_izq ib_j_mop_izq ib_j_moa_izq ib_j_mod_izq ib_j_moc_izq l_indice_joystick_izq"},
    {"Opciones", "BotonDerecha", "DerechaJugadores.bmp", Uso::Tira,
     "ib_LenguajeDer ib_j_ayuda_der ib_j_nombre_der ib_j_actchat_der ib_j_fantasma_der ib_j_chat_der "
     "ib_j_pausa_der ib_j_captura_der ib_j_osd_der ib_j_info_der ib_j_anterior_der ib_j_siguiente_der "
     "ib_j_salir_der ib_j_mop_der ib_j_moa_der ib_j_mod_der ib_j_moc_der l_indice_joystick_der"},
    {nullptr, nullptr, nullptr, Uso::Interruptores, kOpcionesInterruptores},
    {nullptr, nullptr, nullptr, Uso::Deslizadores,
     "tb_res1jug tb_res2jug tb_vol_general tb_vol_motor tb_vol_motor_otros tb_vol_derrapes tb_vol_golpe "
     "tb_vol_hierba tb_vol_arena tb_vol_lluvia tb_vol_voces tb_vol_meta tb_vol_musica tb_vol_himnos "
     "tb_cpumeteorologia"},
    {"Menu", "BotonIzquierda", "IzquierdaSkin.bmp", Uso::Tira, "ib_SkinIzq"},
    {"Menu", "BotonDerecha", "DerechaSkin.bmp", Uso::Tira, "ib_SkinDer"},
    {nullptr, nullptr, nullptr, Uso::Interruptores, "bcb_Publicar bcb_PorVotacion"},
    {"Conexion", "BotonIzquierda", "IzquierdaCircuitos.bmp", Uso::Tira, "ib_MaxJugIzq"},
    {"Conexion", "BotonDerecha", "DerechaCircuitos.bmp", Uso::Tira, "ib_MaxJugDer"},
    {"Conexion", "BotonArriba", "Arriba.bmp", Uso::Tira, "ib_PartidasArriba"},
    {"Conexion", "BotonAbajo", "Abajo.bmp", Uso::Tira, "ib_PartidasAbajo"},
    {"Conexion", "Gasolina", "Gasolina.bmp", Uso::Entera, "i_ParrillaGasolina"},
    {"Conexion", "Ruedas", "Ruedas.bmp", Uso::Entera, "i_ParrillaRuedas"},
    {"Conexion", "Arcade", "Simulacion.bmp", Uso::Entera, "i_ParrillaArcade"},
    {"Conexion", "SetUp", "SetUp.bmp", Uso::Entera, "i_ParrillaSetUp"},
    {"Conexion", "Colisiones", "Colisiones.bmp", Uso::Entera, "i_ParrillaColis"},
    {"Conexion", "Votaciones", "Votaciones.bmp", Uso::Entera, "i_ParrillaVotar"},
    {"Conexion", "Campeonato", "Campeonato.bmp", Uso::Entera, "i_ParrillaCampe"},
    {"Circuitos", "Contrareloj", "ContrarelojCarrera.bmp", Uso::Entera, "i_mjContrareloj"},
    {"Circuitos", "Carrera", "ContrarelojCarrera.bmp", Uso::Entera, "i_mjCarrera"},
    {"Circuitos", "Campeonato", "ContrarelojCarrera.bmp", Uso::Entera, "i_mjCampeonato"},
    {"Circuitos", "BotonIzquierda", "IzquierdaCircuitos.bmp", Uso::Tira, "ib_CiruitoIzquierda"},
    {"Circuitos", "BotonDerecha", "DerechaCircuitos.bmp", Uso::Tira, "ib_CiruitoDerecha"},
    {"Circuitos", "CircuitoSeleccionado", "CircuitoSeleccionado.bmp", Uso::Entera,
     "i_SelCircuito1 i_SelCircuito2 i_SelCircuito3 i_SelCircuito4 i_SelCircuito5"},
    {nullptr, nullptr, nullptr, Uso::Deslizadores, "tb_TiempoCarrera tb_TiempoFinCarrera"},
    {"Jugadores", "JugadorSeleccionado", "JugadorSeleccionado.bmp", Uso::Entera,
     "i_SelPer1 i_SelPer2 i_SelPer3 i_SelPer4 i_SelPer5 i_SelPer6"},
    {"Jugadores", "BotonIzquierda", "IzquierdaJugadores.bmp", Uso::Tira,
     "ib_IAIzq ib_JugPerfIzq ib_MecGrafIzq ib_CBotGrafIzq ib_JugBandIzq ib_JugMotorIzq ib_JugDerrapIzq "
     "ib_JugGolpeIzq ib_JugHierbaIzq ib_JugArenaIzq ib_AceleradorIzq ib_FrenoIzq ib_ReiniciarIzq ib_JugTipoIzq "
     "ib_JugMarcaIzq ib_JugModeloIzq ib_JugAutorIzq ib_InfoIzq ib_BoxIzq ib_KersIzq ib_DrsIzq"},
    {"Jugadores", "BotonDerecha", "DerechaJugadores.bmp", Uso::Tira,
     "ib_IADer ib_JugPerfDer ib_MecGrafDer ib_CBotGrafDer ib_JugBandDer ib_JugMotorDer ib_JugDerrapDer "
     "ib_JugGolpeDer ib_JugHierbaDer ib_JugArenaDer ib_AceleradorDer ib_FrenoDer ib_ReiniciarDer ib_JugTipoDer "
     "ib_JugMarcaDer ib_JugModeloDer ib_JugAutorDer ib_InfoDer ib_BoxDer ib_KersDer ib_DrsDer"},
    {nullptr, nullptr, nullptr, Uso::Interruptores, "bcb_MarchaAtras bcb_JoyStick bcb_raton bcb_Teclado bcb_FFB bcb_inv_direc"},
    {nullptr, nullptr, nullptr, Uso::Deslizadores,
     "tb_JoyStick tb_BruscoIA tb_RegularIA tb_AgresivoIA tb_DefensivoIA tb_NivelIA tb_VelocidadIA "
     "tb_AceleracionIA tb_FrenadoIA tb_GiroIA"},
    {"Boxes", "SesionPracticas", "SesionPracticas.bmp", Uso::Entera, "i_Practicas"},
    {"Boxes", "SesionClasificacion", "SesionClasificacion.bmp", Uso::Entera, "i_Clasificacion"},
    {"Boxes", "SesionCarrera", "SesionCarrera.bmp", Uso::Entera, "i_Carrera"},
    {nullptr, nullptr, nullptr, Uso::Interruptores,
     "bcb_Fantasma bcb_Trazada bcb_colisiones bcb_estrategia bcb_gasolina bcb_repostar bcb_ruedas bcb_simulacion "
     "bcb_nuevos_jugadores bcb_setups_bloqueados bcb_kers bcb_blandas bcb_duras bcb_agua"},
    {nullptr, nullptr, nullptr, Uso::Deslizadores, "tb_Relacion tb_Direccion tb_Traccion tb_ABS tb_Gasolina"},
    // The KERS power has no thumb while KERS is off.
    {nullptr, nullptr, nullptr, Uso::DeslizadoresSinPulgar, "tb_kers"},
    {"Boxes", "BotonArriba", "Arriba.bmp", Uso::Tira, "ib_ChatArriba ib_ParrillaArriba"},
    {"Boxes", "BotonAbajo", "Abajo.bmp", Uso::Tira, "ib_ChatAbajo ib_ParrillaAbajo"},
    {"Boxes", "BotonIzquierda", "IzquierdaCircuitos.bmp", Uso::Tira, "ib_FantasmaIzq"},
    {"Boxes", "BotonDerecha", "DerechaCircuitos.bmp", Uso::Tira, "ib_FantasmaDer"},
    {"Boxes", "Campeonato", "Campeonato.bmp", Uso::Entera, "i_campeonato"},
};

plat::TPicture Imagen(const plat::Surface& s) {
    plat::TPicture p;
    p.Assign(s.Sdl());
    return p;
}

// The grey copy for a disabled control. Its pixels of the picture's key
// colour (the bottom-left one) stay that colour: greyed, they would lose
// their transparency and show as a grey box around the control.
plat::Surface CopiaGris(const plat::Surface& s) {
    // The greying is done on a clone, because the untouched colours of s are still needed below to
    // find the key pixels.
    plat::Surface g = s.Clone();
    EscalaGrises(g);
    // An empty picture has no bottom-left pixel: the row asked for would be -1.
    if (s.Empty()) return g;
    const plat::Color clave = s.ColorAt(0, s.Height() - 1);
    plat::SurfaceLock lock(g);
    // Without the lock the grey copy is still returned, but its key pixels stay grey.
    if (!lock.ok()) return g;
    // The comparison reads s and not g, where the key colour has already been greyed. With a
    // magenta corner, each magenta pixel of s is written back as magenta in g and the others keep
    // their grey.
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.ColorAt(x, y) == clave) g.SetColor(x, y, clave);
    return g;
}

plat::TPicture Gris(const plat::Surface& s) { return Imagen(CopiaGris(s)); }

}  // namespace

// Builds a two-part glyph, normal on the left and grey on the right. A 16x16 picture gives one of
// 32x16 with the grey copy starting at x = 16, which is why PonerGlifos declares two glyphs.
plat::TPicture GlifoConGris(const plat::Surface& s) {
    const plat::Surface g = CopiaGris(s);
    plat::Surface doble(s.Width() * 2, s.Height());
    doble.Draw(0, 0, s);
    doble.Draw(s.Width(), 0, g);
    return Imagen(doble);
}

namespace {

// Calls fn on every control of the name (each form looked up in turn).
template <class T, class Fn>
void ParaCada(const std::vector<plat::TComponent*>& formas, const std::string& nombres, Fn fn) {
    // Extraction by >> skips runs of blanks, and an empty list of names simply makes no call.
    std::istringstream lista(nombres);
    // Null forms are passed over. The search does not stop at the first hit, so a name found on
    // two forms gets fn on both.
    for (std::string nombre; lista >> nombre;)
        for (plat::TComponent* f : formas)
            if (T* c = f ? f->Find<T>(nombre) : nullptr) fn(*c);
}

}  // namespace

// Lists section, key and default file of the pictures Cargar may read, both replay button pictures
// included although one load reads just one of them. The order differs from the loading order: the
// replay and forecast pictures come before the pages here and after them in Cargar.
std::vector<std::vector<std::string>> ClavesGraficosMenu() {
    std::vector<std::vector<std::string>> claves;
    for (const auto& f : kFondos) claves.push_back({f[0], f[1], f[2]});
    // These rows repeat by hand what Cargar asks for in its own calls, so a key or default changed
    // there must be changed here too.
    const char* const trabajo[][3] = {
        {"Graficos", "BarraDesplazamiento", "BarraSetUp.bmp"}, {"Graficos", "BotonDesplazamiento", "BotonSetUp.bmp"},
        {"Graficos", "CheckBox", "CheckBox.bmp"},              {"Graficos", "Candado", "Candado.bmp"},
        {"Graficos", "Local", "Local.bmp"},                    {"Graficos", "Remoto", "Remoto.bmp"},
        {"Graficos", "Bot", "Bot.bmp"},                        {"Graficos", "Servidor", "Servidor.bmp"},
        {"Graficos", "Reserva", "Reserva.bmp"},                {"Graficos", "Master", "Master.bmp"},
        {"Boxes", "DVDPause", "MP3Pause.bmp"},                 {"Boxes", "DVDRec", "MP3Rec.bmp"},
        {"Prevision", "Fondo", "Prevision.bmp"}};
    for (const auto& t : trabajo) claves.push_back({t[0], t[1], t[2]});
    // Rows without a section are left out, since a std::string cannot be built from a null
    // pointer.
    for (const GraficoMenu& g : kPaginas)
        if (g.seccion) claves.push_back({g.seccion, g.clave, g.defecto});
    return claves;
}

// Cuts frame a, counted from 1, out of a strip of b equal frames side by side. The width is
// rounded down: a strip 50 pixels wide with b = 3 gives frames of 16, the third starting at x =
// 32, and the last two columns are unused. With b below 1 the width is 0.
plat::Surface FotogramaDeTira(const plat::Surface& tira, int a, int b) {
    const int w = b >= 1 ? tira.Width() / b : 0;
    plat::Surface f(w, tira.Height(), 32);
    f.CopyRect(plat::Rect{0, 0, w, tira.Height()}, tira, plat::Rect{(a - 1) * w, 0, w, tira.Height()});
    return f;
}

bool TGraficosMenu::Leer(const plat::IniFile& skin, const char* seccion, const char* clave, const char* defecto,
                         plat::Surface& imagen, std::string& fichero) const {
    // Set before the file is tried, so that after a false result the caller can name the picture
    // that failed.
    fichero = skin.ReadString(seccion, clave, defecto);
    // Cleared first because Cargar reuses one surface for its reads; otherwise the previous
    // picture would remain and a missing file would count as loaded.
    imagen = plat::Surface();
    // The name comes from the skin file, so it is looked up only if it passes IsBareName, and then
    // only under Graficos/. A folder with that name is refused as well. In each of these cases
    // imagen stays empty and the result is false.
    if (plat::IsBareName(fichero))
        if (const auto ruta = base_.Find("Graficos/" + fichero); ruta && std::filesystem::is_regular_file(*ruta))
            imagen = presupuesto_.Load(ruta->string());
    return !imagen.Empty();
}

// The last picture is the thumb of the disabled slider; an empty one leaves a disabled slider
// without a thumb. Before the bar picture is loaded the slider keeps its own look.
void TGraficosMenu::PonerDeslizador(plat::TTrackBar& t, bool sinPulgarDeshabilitado) const {
    if (ImagenBarra.Empty()) return;
    t.SetPictures(ImagenBarra, ImagenBoton, ImagenBarraGris, sinPulgarDeshabilitado ? plat::TPicture() : ImagenBotonGris);
}

void TGraficosMenu::PonerGlifos(TBitCheckBox& b) const {
    if (glifoActivo_.Empty()) return;
    // Both glyphs come from GlifoConGris, so the count of 2 must stay in step with the two halves
    // it draws.
    b.SetCheckedGlyph(&glifoActivo_);
    b.SetCheckedNumGlyphs(2);
    b.SetUncheckedGlyph(&glifoInactivo_);
    b.SetUncheckedNumGlyphs(2);
}

// Dresses one form from the pictures already kept, which also serves a form that was not in Formas
// during the load. A dedicated server loads no page pictures, so there is nothing to put on.
void TGraficosMenu::Vestir(plat::TComponent& forma) const {
    if (ServidorDedicado || glifoActivo_.Empty()) return;
    const std::vector<plat::TComponent*> formas = {&forma};
    for (const GraficoMenu& g : kPaginas) {
        switch (g.uso) {
            case Uso::Interruptores:
                ParaCada<TBitCheckBox>(formas, g.controles, [this](TBitCheckBox& b) { PonerGlifos(b); });
                break;
            case Uso::Deslizadores:
            case Uso::DeslizadoresSinPulgar: {
                const bool sinPulgar = g.uso == Uso::DeslizadoresSinPulgar;
                ParaCada<plat::TTrackBar>(formas, g.controles,
                                          [this, sinPulgar](plat::TTrackBar& t) { PonerDeslizador(t, sinPulgar); });
                break;
            }
            case Uso::Entera:
                ParaCada<plat::TImage>(formas, g.controles, [this](plat::TImage& i) {
                    // Looked up by the control's own name, the key under which Cargar stored it. A
                    // control without a stored picture keeps the one it has.
                    if (auto p = Imagenes.find(i.Name()); p != Imagenes.end()) i.Picture() = p->second;
                });
                break;
            case Uso::Tira: {
                // The section is part of the key because several sections use the same key name:
                // Menu/BotonIzquierda and Boxes/BotonIzquierda are different strips.
                const auto t = Tiras.find(std::string(g.seccion) + "/" + g.clave);
                // The three frames are used without further checks below, so a strip that was not
                // loaded leaves its buttons as they are; the break ends this row only.
                if (t == Tiras.end() || t->second.size() < 3) break;
                ParaCada<TImgBtn>(formas, g.controles, [&t](TImgBtn& b) {
                    b.SetPic(t->second[0]);
                    b.SetPicUp(t->second[1]);
                    b.SetPicDown(t->second[2]);
                });
                break;
            }
        }
    }
}

bool TGraficosMenu::Cargar(const plat::IniFile& skin, std::string& fichero) {
    // A fresh budget for each load, so that the pictures of the skin before do not count against
    // this one.
    presupuesto_ = plat::SkinBudget();
    plat::Surface s;
    // Reads one whole picture, stores it under each control name in the list and puts it on those
    // controls in Formas. The row for CircuitoSeleccionado thus makes five entries, i_SelCircuito1
    // to i_SelCircuito5, all from one read. On failure neither the map nor a control changes.
    auto entera = [&](const char* seccion, const char* clave, const char* defecto, const std::string& controles) {
        if (!Leer(skin, seccion, clave, defecto, s, fichero)) return false;
        const plat::TPicture p = Imagen(s);
        std::istringstream lista(controles);
        for (std::string nombre; lista >> nombre;) Imagenes[nombre] = p;
        ParaCada<plat::TImage>(Formas, controles, [&](plat::TImage& i) { i.Picture() = p; });
        return true;
    };
    // A dedicated server needs just the forecast picture; the glyphs stay unset, which also keeps
    // Vestir idle.
    if (ServidorDedicado) return entera("Prevision", "Fondo", "Prevision.bmp", "i_meteo");

    for (const auto& f : kFondos)
        if (!entera(f[0], f[1], f[2], f[3])) return false;

    // Work pictures.
    if (!Leer(skin, "Graficos", "BarraDesplazamiento", "BarraSetUp.bmp", s, fichero)) return false;
    // Both the normal and the grey picture must be made here, before the next Leer replaces s.
    ImagenBarra = Imagen(s), ImagenBarraGris = Gris(s);
    if (!Leer(skin, "Graficos", "BotonDesplazamiento", "BotonSetUp.bmp", s, fichero)) return false;
    ImagenBoton = Imagen(s), ImagenBotonGris = Gris(s);
    if (!Leer(skin, "Graficos", "CheckBox", "CheckBox.bmp", s, fichero)) return false;
    // The left half is the checked state and the right half the unchecked one: in a strip 40
    // pixels wide, columns 0 to 19 and 20 to 39.
    const plat::Surface activo = FotogramaDeTira(s, 1, 2), inactivo = FotogramaDeTira(s, 2, 2);
    ImagenActivo = Imagen(activo), ImagenActivoGris = Gris(activo);
    ImagenInactivo = Imagen(inactivo), ImagenInactivoGris = Gris(inactivo);
    glifoActivo_ = GlifoConGris(activo), glifoInactivo_ = GlifoConGris(inactivo);
    if (!Leer(skin, "Graficos", "Candado", "Candado.bmp", s, fichero)) return false;
    ImagenCandado = Imagen(s), ImagenCandadoGris = Gris(s);
    struct Icono {
        const char* clave;
        plat::TPicture* destino;
    } iconos[] = {{"Local", &ImagenLocal}, {"Remoto", &ImagenRemoto},     {"Bot", &ImagenBot},
                  {"Servidor", &ImagenServidor}, {"Reserva", &ImagenReserva}, {"Master", &ImagenMaster}};
    // The default file follows from the key, so "Local" falls back to "Local.bmp". The temporary
    // string lives until Leer returns.
    for (const Icono& i : iconos) {
        if (!Leer(skin, "Graficos", i.clave, (std::string(i.clave) + ".bmp").c_str(), s, fichero)) return false;
        *i.destino = Imagen(s);
    }
    // Lets waiting window messages through during a long load. Handlers can run here, when the
    // shared pictures are ready but those of the pages are not.
    plat::Application->ProcessMessages();

    // The pages' pictures are read, then every control named takes its own
    // (a disabled switch shows the grey half by itself).
    for (const GraficoMenu& g : kPaginas) {
        // Whole pictures go onto their controls at once, while strips are only stored here and
        // reach the buttons through Vestir below. Switch and slider rows have nothing to read.
        if (g.uso == Uso::Entera && !entera(g.seccion, g.clave, g.defecto, g.controles)) return false;
        if (g.uso != Uso::Tira) continue;
        if (!Leer(skin, g.seccion, g.clave, g.defecto, s, fichero)) return false;
        std::vector<plat::TPicture>& t = Tiras[std::string(g.seccion) + "/" + g.clave];
        // Loading a second skin finds the old frames here; without the clear the new ones would
        // land at positions 3 to 5 and Vestir would keep using the first three.
        t.clear();
        for (int k = 1; k <= 3; ++k) t.push_back(Imagen(FotogramaDeTira(s, k, 3)));
    }
    for (plat::TComponent* f : Formas)
        if (f) Vestir(*f);
    // The skin buttons only when there is another skin to go to.
    ParaCada<plat::TControl>(Formas, "ib_SkinIzq ib_SkinDer l_skin",
                             [this](plat::TControl& c) { c.SetVisible(NumeroSkins > 1); });
    // The padlocks are not in kPaginas, so Vestir does not set them; they depend on ImagenCandado
    // having been loaded above.
    ParaCada<plat::TImage>(Formas, "i_ChatPrivado i_ParrillaPrivada01 i_ParrillaPrivada02 i_ParrillaPrivada03 "
                                   "i_ParrillaPrivada04 i_ParrillaPrivada05 i_ParrillaPrivada06 i_ParrillaPrivada07 "
                                   "i_ParrillaPrivada08 i_ParrillaPrivada09 i_ParrillaPrivada10 i_ParrillaPrivada11 "
                                   "i_ParrillaPrivada12 i_ParrillaPrivada13",
                           [this](plat::TImage& i) { i.Picture() = ImagenCandado; });
    // The replay button shows pause while a replay is being recorded.
    bool grabando = false;
    // Stays false when no form has the switch, so the record picture is taken. If several forms
    // have it, the last one found decides.
    ParaCada<TBitCheckBox>(Formas, "bcb_repeticion", [&grabando](TBitCheckBox& b) { grabando = b.Checked(); });
    // Only the picture that fits the present state is read, so a failure of the other one does not
    // stop the load.
    if (grabando ? !Leer(skin, "Boxes", "DVDPause", "MP3Pause.bmp", s, fichero)
                 : !Leer(skin, "Boxes", "DVDRec", "MP3Rec.bmp", s, fichero))
        return false;
    const plat::TPicture rec = Imagen(s);
    // Kept by name too, beside the whole pictures, and replaced at the next load.
    Imagenes["sb_rec"] = rec;
    ParaCada<plat::TSpeedButton>(Formas, "sb_rec", [&rec](plat::TSpeedButton& b) { b.Glyph() = rec; });
    plat::Application->ProcessMessages();
    // The last picture decides the final result: if it fails, Cargar returns false although
    // everything before it is already in place.
    return entera("Prevision", "Fondo", "Prevision.bmp", "i_meteo");
}
