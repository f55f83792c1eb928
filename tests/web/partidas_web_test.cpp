// The games list: records read off the reply (broken ones stop the reading,
// good ones stay), the rows' texts and colours, sorting, scrolling, search
// and the join's checks in their order.
#include <gtest/gtest.h>

#include "tests/web/servicios_falsos.h"
#include "web/partidas_web.h"
#include "web/textos_web.h"
#include "web/union_partida.h"

namespace {

// A record of 40 fields; `cambios` sets fields by number.
std::string Registro(std::map<int, std::string> cambios) {
    // Defaults by field number, for a game that reads without error. Field 4 is the number of cars
    // and 10 the names of the human players, so 3 cars with only "ANA" in the list leave 2 bots.
    // Field 13 holds the version as a plain integer, 112 for 1.12.
    std::map<int, std::string> f = {{1, "ANA"},  {2, "10.0.0.5:5555"}, {3, "Monza"}, {4, "3"},  {5, "Carrera"},
                                    {8, "MONZA"}, {10, "ANA"},       {11, "8"},     {12, "S"}, {13, "112"},
                                    {15, "es"},   {16, "C"},         {23, "1"},     {25, "0"}, {28, "5"},
                                    {29, "10"},   {30, "2"},         {31, "10"},    {32, "5"}};
    // Only the numbers given are replaced, so a test can break or empty one field while the rest
    // of the record stays readable.
    for (auto& [k, v] : cambios) f[k] = v;
    std::string r;
    // Indexing the map adds an empty string for a number that has no default, so a record has its
    // 40 fields, each ended by "#", whichever of them were set. The "$@#" after the loop closes
    // the record.
    for (int i = 1; i <= 40; ++i) r += f[i] + "#";
    return r + "$@#";
}

// The reply's heading, between two "@@" marks. The first test expects Cabecera to hold just the
// text between them, the last "#" included.
const std::string kCab = "@@brakkon#1#1#0# #0# #@@";

}  // namespace

// Each reply is checked for three things: the kind of result, how many records were kept and
// whether a broken one stopped the reading. A broken record still gives Lista, even with nothing
// kept: a version written "1.12" is not an integer, so that reply reads as a list of 0 games with
// the error set. A list without its second "$$", or with its marks after FFIINN, counts as no
// games.
TEST(ListaPartidas, ReadsRecordsAndKeepsTheGoodOnesBeforeABrokenOne) {
    struct Caso {
        std::string nombre, respuesta;
        TListaLeida::Tipo tipo;
        size_t partidas;
        // True when a record could not be read. With three records and the second one broken,
        // partidas is 1: the first stays and the good third is not reached.
        bool erronea;
    } casos[] = {
        {"sin respuesta", "", TListaLeida::Tipo::SinRespuesta, 0, false},
        {"sin segundo $$", kCab + "$$" + Registro({}) + "FFIINN", TListaLeida::Tipo::SinPartidas, 0, false},
        {"lista vacia", kCab + "$$$$FFIINN", TListaLeida::Tipo::SinPartidas, 0, false},
        {"dos buenas", kCab + "$$" + Registro({}) + Registro({{1, "EVA"}}) + "$$FFIINN", TListaLeida::Tipo::Lista, 2, false},
        {"campo 4 roto en la segunda", kCab + "$$" + Registro({}) + Registro({{4, "x"}}) + Registro({}) + "$$",
         TListaLeida::Tipo::Lista, 1, true},
        {"version no numerica", "$$" + Registro({{13, "1.12"}}) + "$$", TListaLeida::Tipo::Lista, 0, true},
        {"$$ tras FFIINN no cuenta", kCab + "FFIINN$$" + Registro({}) + "$$", TListaLeida::Tipo::SinPartidas, 0, false},
        {"aviso", kCab + "\xBF\xBFNueva version/ya disponible\xBF\xBF[https://sitio/b.zip]$$" + Registro({}) + "$$",
         TListaLeida::Tipo::Aviso, 0, false},
        {"registro cortado", "$$ANA#1.2.3.4:5#M#3#$$", TListaLeida::Tipo::Lista, 0, true},
        {"basura", std::string(5000, '#') + "$$" + std::string(300, '$') + "$$", TListaLeida::Tipo::SinPartidas, 0, false},
    };
    for (const auto& c : casos) {
        const TListaLeida r = LeerListaPartidas(c.respuesta);
        EXPECT_EQ(r.Resultado, c.tipo) << c.nombre;
        EXPECT_EQ(r.Partidas.size(), c.partidas) << c.nombre;
        EXPECT_EQ(r.RegistroErroneo, c.erronea) << c.nombre;
    }
    // Taken by position: index 7 is the "aviso" case, and index 3 further down is "dos buenas". A
    // case added before either of them shifts these indexes.
    const TListaLeida aviso = LeerListaPartidas(casos[7].respuesta);
    // The "/" inside the notice stands for a line break and comes out as "\r". The link is the
    // text in square brackets after the notice, where slashes are kept.
    EXPECT_EQ(aviso.Aviso, "Nueva version\rya disponible");
    EXPECT_EQ(aviso.Enlace, "https://sitio/b.zip");
    // A link that is not a web address is dropped, so a reply cannot hand the program a local file
    // to open.
    EXPECT_EQ(LeerListaPartidas(kCab + "\xBF\xBFx\xBF\xBF[file:///bin/sh]").Enlace, "");
    EXPECT_EQ(LeerListaPartidas(casos[3].respuesta).Cabecera.value_or(""), "brakkon#1#1#0# #0# #");
}

// A long list, blanks and line breaks after its marks, reads every record
// in order (the reader goes over the reply once, whatever its length).
TEST(ListaPartidas, ALongListReadsEveryRecordInOrder) {
    std::string cuerpo;
    for (int k = 0; k < 3000; ++k) {
        // Field 10 is emptied so that there are no human players and the bots equal field 4, k %
        // 9. The server's name carries k, which shows a lost or swapped record.
        std::string r = Registro({{1, "srv" + std::to_string(k)}, {4, std::to_string(k % 9)}, {10, ""}});
        // The loop below puts blanks after every "#" of the record, the one in the closing "$@#"
        // too: a space in odd records, a line break and a space in even ones. The position moves
        // past the "#" before the insertion, so the next search does not find the same mark again.
        size_t p = 0;
        while ((p = r.find('#', p)) != std::string::npos) r.insert(++p, k % 2 ? " " : "\r\n ");
        cuerpo += r;
    }
    const TListaLeida r = LeerListaPartidas(kCab + "$$" + cuerpo + "$$FFIINN");
    EXPECT_FALSE(r.RegistroErroneo);
    ASSERT_EQ(r.Partidas.size(), 3000u);
    // Both ends and two more, with both kinds of blanks: 0 and 1234 are even, 1 and 2999 odd. For
    // 1234 the bots are 1234 % 9 = 1, and for 2999 they are 2.
    for (int k : {0, 1, 1234, 2999}) {
        EXPECT_EQ(r.Partidas[k].Servidor, "srv" + std::to_string(k));
        EXPECT_EQ(r.Partidas[k].Bots, k % 9);
        EXPECT_EQ(r.Partidas[k].Circuito, "MONZA");
        EXPECT_EQ(r.Partidas[k].VueltasCarrera, 5);
    }
}

// Follows single fields from the record to the row: 6 is the comment, 7 the password mark, 33 the
// banner and 34 the account mark, where "S" means yes.
TEST(ListaPartidas, PlayersBotsCommentAndFields) {
    const TListaLeida r = LeerListaPartidas(
        "$$" + Registro({{4, "5"}, {10, "ANA,PEDRO"}, {6, "a <b>x</b> c"}, {7, "S"}, {33, "https://b/x.gif"}, {34, "S"}}) +
        Registro({{4, "4"}, {10, ""}, {6, "x > y <z>"}}) + "$$");
    ASSERT_EQ(r.Partidas.size(), 2u);
    const TPartidaOnline& a = r.Partidas[0];
    EXPECT_EQ(a.Jugadores, 2);
    // Bots are not sent as such: they are the cars less the names listed, here 5 - 2 = 3. In the
    // second record the empty name list counts as 0 players, not as one nameless player, so its 4
    // cars are all bots.
    EXPECT_EQ(a.Bots, 3);
    EXPECT_EQ(a.Comentario, "a x c");
    EXPECT_TRUE(a.Protegida());
    EXPECT_TRUE(a.ExigeValidacion);
    EXPECT_EQ(a.Banner, "https://b/x.gif");
    EXPECT_EQ(a.VueltasCarrera, 5);
    // Human players, bots and the maximum, the last padded to two digits: field 11 is "8" and
    // shows as "08".
    EXPECT_EQ(TextoJugadoresFila(a), "2/3/08");
    EXPECT_EQ(TextoVersion(a), "1.12-C");
    const TPartidaOnline& b = r.Partidas[1];
    EXPECT_EQ(b.Jugadores, 0);
    EXPECT_EQ(b.Bots, 4);
    // Nothing is removed here, because the first ">" comes before the first "<".
    EXPECT_EQ(b.Comentario, "x > y <z>");
}

// The colour depends on the listed version against the program's own, 1.12 C, and on whether the
// row is selected.
TEST(ListaPartidas, RowColourStateAndLanguagePicture) {
    TPartidaOnline p;
    p.Version = 112;
    p.SubVersion = "C";
    p.MaxJugadores = 8;
    p.Jugadores = 3;
    p.Bots = 4;
    p.AdmiteNuevos = true;
    EXPECT_EQ(ClaveColorFila(p, false), "col_letras_detalle");
    EXPECT_EQ(ClaveColorFila(p, true), "col_letras_detalle_sel");
    // Open means that it admits new players and has a place left: 3 players and 4 bots make 7 of
    // 8. One more bot fills it, since bots take places too.
    EXPECT_TRUE(PartidaAbierta(p));
    p.Bots = 5;
    EXPECT_FALSE(PartidaAbierta(p));
    p.SubVersion = "D";
    EXPECT_EQ(ClaveColorFila(p, false), "col_letras_detalle_subv");
    p.Version = 111;
    // The subversion is still "D" here, so both differ, and the version's colour wins over the
    // subversion's.
    EXPECT_EQ(ClaveColorFila(p, false), "col_letras_detalle_ver");
    // Says that every picture exists, so a fallback to xx.gif in the table comes from the code
    // itself being refused. Accepted are the lower-case codes of two and three letters. Capitals,
    // other lengths, and dots or slashes, which could lead out of the pictures' directory, are
    // refused.
    auto existe = [](const std::string&) { return true; };
    for (auto [idioma, dibujo] : std::vector<std::pair<std::string, std::string>>{
             {"es", "paises/es.gif"}, {"cat", "paises/cat.gif"}, {"../../x", "paises/xx.gif"}, {"ES", "paises/xx.gif"},
             {"e", "paises/xx.gif"}, {"abcd", "paises/xx.gif"}, {"", "paises/xx.gif"}, {"e/", "paises/xx.gif"}})
        EXPECT_EQ(ImagenIdioma(idioma, existe), dibujo) << idioma;
    // A well-formed code whose picture is not there falls back to the same xx.gif.
    EXPECT_EQ(ImagenIdioma("fr", [](const std::string&) { return false; }), "paises/xx.gif");
}

TEST(ListaPartidas, SortsToggleScrollStopsAndSearch) {
    std::vector<TPartidaOnline> l(3);
    l[0].TituloCircuito = "monza";
    l[1].TituloCircuito = "Imola";
    l[2].TituloCircuito = "Spa";
    // Upper and lower case sort alike: by bytes, "monza" would come after "Spa", but Spa is
    // expected last. The last argument turns the order round.
    OrdenarPartidas(l, TColumnaPartidas::Circuito, false);
    EXPECT_EQ(l[0].TituloCircuito, "Imola");
    EXPECT_EQ(l[2].TituloCircuito, "Spa");
    OrdenarPartidas(l, TColumnaPartidas::Circuito, true);
    EXPECT_EQ(l[0].TituloCircuito, "Spa");
    // The list now stands as Spa, monza, Imola. The totals of 10, 3 and 20 are chosen so that
    // sorting by total would give another order: human players count first (0 before 1), and bots
    // only decide between equals (2 before 9).
    l[0].Jugadores = 1, l[0].Bots = 9;
    l[1].Jugadores = 1, l[1].Bots = 2;
    l[2].Jugadores = 0, l[2].Bots = 20;
    OrdenarPartidas(l, TColumnaPartidas::Jugadores, false);
    EXPECT_EQ(l[0].Bots, 20);
    EXPECT_EQ(l[1].Bots, 2);
    // The highest first row the list may scroll to, counted from 1 with 22 rows in view: 30 games
    // give 30 - 22 + 1 = 9, which shows 9 to 30. It never goes below 1, even for an empty list.
    EXPECT_EQ(UltimaPrimeraPartida(30), 9);
    EXPECT_EQ(UltimaPrimeraPartida(22), 1);
    EXPECT_EQ(UltimaPrimeraPartida(0), 1);
    l[1].ListaJugadores = "ANA,PEDRO";
    l[2].ListaJugadores = "PEDRITO";
    // Part of a name is enough, and the first game that matches is returned by its index from 0,
    // so "PEDR" finds PEDRO at 1 before PEDRITO at 2. Case matters. An empty search finds nothing,
    // although an empty string occurs in any text.
    EXPECT_EQ(BuscarJugadorEnPartidas(l, "PEDR"), 1);
    EXPECT_EQ(BuscarJugadorEnPartidas(l, "pedro"), -1);
    EXPECT_EQ(BuscarJugadorEnPartidas(l, ""), -1);
}

namespace {

// Stands in for the window while a game is joined: its hooks note each step in pasos in the order
// they are called, and the other members decide what the hooks answer.
struct Union {
    std::vector<std::string> pasos;
    // No value means that the player cancelled the password question, which is different from an
    // empty password.
    std::optional<std::string> clave = std::string("secreta");
    bool validado = true, conecta = true, tieneCircuito = true;
    std::string direccion, digesto;
    // The hooks hold a pointer to this object, so it must outlive the call they are passed to.
    // They read its members when called, so a test may still change them after taking the hooks.
    TGanchosUnion Ganchos() {
        TGanchosUnion g;
        // This hook leaves no mark in pasos, so the lists of steps say nothing about when the
        // circuit is looked for.
        g.TieneCircuito = [this](const std::string&) { return tieneCircuito; };
        g.PedirClave = [this] {
            pasos.push_back("clave");
            return clave;
        };
        g.ValidarUsuario = [this](const TPartidaOnline&) {
            pasos.push_back("validar");
            return validado;
        };
        g.EliminarJugadores = [this] { pasos.push_back("eliminar"); };
        // Keeps the address and the password digest as they reach the connection, for the tests
        // that check what is sent.
        g.IniciarConexion = [this](const std::string& d, const std::string& k) {
            pasos.push_back("conectar");
            direccion = d;
            digesto = k;
            return conecta;
        };
        g.IrAJugadores = [this] { pasos.push_back("jugadores"); };
        g.AvisarNoConectado = [this] { pasos.push_back("aviso"); };
        g.HabilitarBotones = [this](bool b) { pasos.push_back(b ? "botones+" : "botones-"); };
        g.Enfocar = [this](const char* e) { pasos.push_back(std::string("foco ") + e); };
        return g;
    }
};

// A game that passes every check: the program's own version, 3 of 8 places taken, open, with
// neither password nor account. A case changes just what it is about, so a refusal can only come
// from that change.
TPartidaOnline Juego() {
    TPartidaOnline g;
    g.DireccionIP = "10.0.0.5:5555";
    g.Version = 112;
    g.SubVersion = "C";
    g.MaxJugadores = 8;
    g.Jugadores = 2;
    g.Bots = 1;
    g.AdmiteNuevos = true;
    g.Banner = "https://b/x.gif";
    return g;
}

}  // namespace

// Each case shows how far the join got. Players are removed and the connection is tried only after
// all the checks, so a refused join has neither step. The full game also asks for an account (2 +
// 6 = 8 places), and the missing "validar" shows that the places are checked first. Another
// subversion only brings a message and still connects. The buttons come back on in every outcome,
// failures and a cancelled password included.
TEST(UnionPartida, ChecksInTheirOrder) {
    const TTextosWeb& t = TextosWeb();
    struct Caso {
        std::string nombre;
        std::function<void(TPartidaOnline&, Union&)> preparar;
        TResultadoUnion resultado;
        std::vector<std::string> mensajes;
        std::vector<std::string> pasos;
    } casos[] = {
        {"bien", [](auto&, auto&) {}, TResultadoUnion::Conectado, {}, {"botones-", "eliminar", "conectar", "jugadores", "botones+"}},
        {"version", [](auto& g, auto&) { g.Version = 111; }, TResultadoUnion::Rechazado, {t.m48 + "1.11"}, {"botones-", "botones+"}},
        {"llena y con cuenta", [](auto& g, auto&) { g.Bots = 6; g.ExigeValidacion = true; }, TResultadoUnion::Rechazado, {t.m49}, {"botones-", "botones+"}},
        {"cerrada", [](auto& g, auto&) { g.AdmiteNuevos = false; }, TResultadoUnion::Rechazado, {t.m50}, {"botones-", "botones+"}},
        {"ip sin puerto", [](auto& g, auto&) { g.DireccionIP = "10.0:55"; }, TResultadoUnion::Rechazado, {t.m124}, {"botones-", "botones+"}},
        {"clave cancelada", [](auto& g, auto& u) { g.Clave = "S"; u.clave.reset(); }, TResultadoUnion::Rechazado, {}, {"botones-", "clave", "botones+"}},
        {"clave", [](auto& g, auto&) { g.Clave = "S"; }, TResultadoUnion::Conectado, {}, {"botones-", "clave", "eliminar", "conectar", "jugadores", "botones+"}},
        {"cuenta rechazada", [](auto& g, auto& u) { g.ExigeValidacion = true; u.validado = false; }, TResultadoUnion::Rechazado, {}, {"botones-", "validar", "botones+"}},
        {"subversion D", [](auto& g, auto&) { g.SubVersion = "D"; }, TResultadoUnion::Conectado,
         {t.m130a + "1.12D\r" + t.m130b + "1.12C"}, {"botones-", "eliminar", "conectar", "jugadores", "botones+"}},
        {"no conecta", [](auto&, auto& u) { u.conecta = false; }, TResultadoUnion::NoConectado, {}, {"botones-", "eliminar", "conectar", "aviso", "botones+"}},
    };
    for (auto& c : casos) {
        TPartidaOnline g = Juego();
        Union u;
        ServiciosFalsos f;
        // Must come before the join, as it changes both the game passed in and what the hooks will
        // answer.
        c.preparar(g, u);
        TAjustesUnion a;
        EXPECT_EQ(UnirsePartida("EQUIPO", &g, "", a, u.Ganchos(), f.Servicios()), c.resultado) << c.nombre;
        EXPECT_EQ(f.Textos(), c.mensajes) << c.nombre;
        EXPECT_EQ(u.pasos, c.pasos) << c.nombre;
        // The listed game's settings are taken whether or not a check failed.
        EXPECT_TRUE(a.PartidaEnInternet) << c.nombre;
        EXPECT_EQ(a.BannerPartida, "https://b/x.gif") << c.nombre;
    }
}

TEST(UnionPartida, ThePasswordGoesToTheHostAsItsDigest) {
    TPartidaOnline g = Juego();
    // In the list "S" only says that there is a password; it makes the join ask for one through
    // PedirClave.
    g.Clave = "S";
    Union u;
    ServiciosFalsos f;
    TAjustesUnion a;
    UnirsePartida("EQ", &g, "", a, u.Ganchos(), f.Servicios());
    EXPECT_EQ(u.direccion, "10.0.0.5:5555");
    // The connection gets 32 hexadecimal digits and not the text that the password hook returned.
    EXPECT_EQ(u.digesto, "4f356e71899d4e6ac647d2ed22a81dd2");
}

// Without a listed game the typed address is used. The team name is checked first, then that there
// is an address, then that it holds a colon. Nothing else about its form is checked, so "x:y"
// passes, while a listed game's "10.0:55" is refused in the test above.
TEST(UnionPartida, TypedAddressAndTeamName) {
    const TTextosWeb& t = TextosWeb();
    struct Caso {
        std::string equipo, ip;
        TResultadoUnion resultado;
        std::vector<std::string> mensajes;
    } casos[] = {
        {"", "1.2.3.4:5", TResultadoUnion::Rechazado, {t.m46}},
        {"EQ", "", TResultadoUnion::Rechazado, {t.m330}},
        {"EQ", "1.2.3.4", TResultadoUnion::Rechazado, {t.m331}},
        {"EQ", "x:y", TResultadoUnion::Conectado, {}},
    };
    for (const auto& c : casos) {
        Union u;
        ServiciosFalsos f;
        TAjustesUnion a;
        EXPECT_EQ(UnirsePartida(c.equipo, nullptr, c.ip, a, u.Ganchos(), f.Servicios()), c.resultado) << c.ip;
        EXPECT_EQ(f.Textos(), c.mensajes) << c.ip;
        if (c.resultado == TResultadoUnion::Conectado) {
            EXPECT_EQ(u.direccion, "x:y");
            EXPECT_EQ(u.digesto, "");
            // A typed address brings no list data, so the maximum is not known and is set to 99,
            // and the game does not count as listed.
            EXPECT_EQ(a.MaxJugadores, 99);
            EXPECT_FALSE(a.PartidaEnInternet);
        }
    }
}

TEST(UnionPartida, MissingCircuitOffersOnlyAnHttpDownload) {
    for (auto [enlace, abre] : std::vector<std::pair<std::string, bool>>{
             {"https://sitio/monza.zip", true}, {"file:///bin/sh", false}, {"monza.exe", false}}) {
        TPartidaOnline g = Juego();
        g.EnlaceCircuito = enlace;
        g.TituloCircuito = "Monza";
        Union u;
        u.tieneCircuito = false;
        ServiciosFalsos f;
        // The reply is set beforehand for the question about the download. With the https link it
        // leads to Descarga, with one link opened and one close.
        f.respuestas = {1};
        TAjustesUnion a;
        const auto r = UnirsePartida("EQ", &g, "", a, u.Ganchos(), f.Servicios());
        // A link that is not http or https is not offered, and the join goes on and connects
        // without the circuit.
        EXPECT_EQ(r, abre ? TResultadoUnion::Descarga : TResultadoUnion::Conectado) << enlace;
        EXPECT_EQ(f.enlaces.size(), abre ? 1u : 0u) << enlace;
        EXPECT_EQ(f.cierres, abre ? 1 : 0) << enlace;
    }
}

// Account data may go over https to any host, but over plain http only to this same machine, as
// with 127.0.0.1. Other schemes and an empty address are refused.
TEST(UnionPartida, AccountCheckAddressesMustBeSafe) {
    for (auto [url, bien] : std::vector<std::pair<std::string, bool>>{
             {"https://cuentas.example/v.php", true}, {"http://cuentas.example/v.php", false},
             {"http://127.0.0.1:8000/v.php", true}, {"file:///etc/passwd", false}, {"javascript:x", false}, {"", false}})
        EXPECT_EQ(DireccionValidacionSegura(url), bien) << url;
}

// A comment loses its "<...>" stretches while the first "<" stands before
// the first ">" of what is left, in one walk however many there are.
TEST(ListaPartidas, CommentTagsGoWhileTheFirstOpeningComesFirst) {
    // In "x<a<b>y>z" the stretch runs from the first "<" to the first ">", so "<a<b>" goes as one
    // and "xy>z" is left. In "<a>>b<c>" the removal of "<a>" leaves a ">" in front, which ends the
    // work with "<c>" still there. A "<" that is never closed stays as text.
    const struct {
        const char* entrada;
        const char* salida;
    } casos[] = {
        {"no tags", "no tags"},      {"a<b>c", "ac"},           {"<a><b>c", "c"},
        {"a>b<c>d", "a>b<c>d"},      {"x<a<b>y>z", "xy>z"},     {"<a>>b<c>", ">b<c>"},
        {"<<>>", ">"},               {"<open", "<open"},        {"a<b>c<d", "ac<d"},
        {"", ""},                    {"<>", ""},                {"a<b>c>d<e>f", "ac>d<e>f"},
    };
    for (const auto& c : casos) EXPECT_EQ(QuitarEtiquetas(c.entrada), c.salida) << c.entrada;
}
