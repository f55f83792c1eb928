// Practice and qualifying end at the laps set for them on the circuits page,
// for the player's car driven by its keys and for a bot alike: past its
// limit a car is back in its box and stays there ("jugar" again only tells
// the player his session is over; the bot never drives off again before
// the clock runs out), and the next session lets both drive their laps
// again. The first lap is the out lap, without a time: with one lap of
// qualifying nobody has a time, and the race's grid says so; its order then
// follows practice.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/comun/formato_tiempo.h"
#include "net/juego/sesion_red.h"
#include "tests/app/enlace/fin_de_semana.h"

namespace {

using pruebas::FinDeSemana;

// Minutes of practice: the laps at the scripted driver's pace (the out lap
// from the box included), the bot's start, and two minutes more, longer
// than a bot ever waits in its box before it drives off again.
int MinutosPractica(int vueltas) { return (vueltas * 90 + 20 + 125 + 59) / 60; }

class LimiteVueltas : public FinDeSemana, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        bots = 1;
        FinDeSemana::SetUp();
    }
    int Limite() const { return GetParam(); }
    TCoche& Bot() {
        for (TCoche* c : S().ListaCoches)
            if (c->Bot) return *c;
        ADD_FAILURE() << "no bot";
        return *S().ListaCoches.front();
    }
    static const std::vector<TTiemposCarrera>& Vueltas(const TCoche& c, int sesion) {
        return sesion == SesionClasificacion ? c.ListaVueltasClasificacion : c.ListaVueltasPractica;
    }
    // A car of the session put on the track again after its last lap.
    void AnotarVueltaAPista() {
        for (const TCoche* c : S().ListaCoches)
            if (c->Terminado && c->EstadoRedCoche != RedNoColocado) vueltaAPista = c->Nombre;
    }
    // The chat lines that told the player his session is over.
    long AvisosTerminada() {
        const auto* red = dynamic_cast<SesionRed*>(&S());
        if (!red) return 0;
        const std::string aviso = Mensaje("m73a") + "PILOTO " + Mensaje("m73b");
        return std::count_if(red->Partida.ListaChat.begin(), red->Partida.ListaChat.end(),
                             [&](const EntradaChat& e) { return e.Texto.find(aviso) != std::string::npos; });
    }
    // The garage table's time of a car.
    std::string TiempoEnTabla(const TCoche& c) {
        for (int fila = 1; fila <= 2; ++fila) {
            const auto* nombre = f().Find<plat::TLabel>("l_NombrePiloto" + std::to_string(fila));
            const auto* tiempo = f().Find<plat::TLabel>("l_TiempoPiloto" + std::to_string(fila));
            if (nombre && tiempo && nombre->Caption() == " " + c.Nombre) return tiempo->Caption();
        }
        return "(not in the table)";
    }

    // The session from the garage: "jugar", the player's laps by his keys
    // and the bot's, until both are back in their boxes and the race page
    // has gone back to the garage; then "jugar" again leaves him there.
    void SesionHastaElLimite(int sesion) {
        ASSERT_EQ(S().TipoSesion, sesion);
        for (const TCoche* c : S().ListaCoches) {
            EXPECT_FALSE(c->Terminado) << c->Nombre << ": the session starts afresh";
            EXPECT_TRUE(Vueltas(*c, sesion).empty()) << c->Nombre;
        }
        pruebas::PilotoGuion piloto(S().CircuitoActual().DatosIA);
        Jugar();
        ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
        ASSERT_TRUE(Conducir(piloto, 1800 * (Limite() + 1), [&] {
            AnotarVueltaAPista();
            return Pagina() == "ts_Box";
        })) << Estado();
        for (TCoche* c : {&Yo(), &Bot()}) {
            EXPECT_TRUE(c->Terminado) << c->Nombre;
            EXPECT_EQ(c->EstadoRedCoche, RedNoColocado) << c->Nombre;
            EXPECT_EQ(Vueltas(*c, sesion).size(), static_cast<size_t>(Limite())) << c->Nombre;
        }
        // The out lap has no time; the others are timed, and the table shows
        // the best, the last lap's too.
        const auto& vueltas = Vueltas(Yo(), sesion);
        for (size_t i = 0; i < vueltas.size(); ++i)
            EXPECT_EQ(vueltas[i].TiempoVuelta < LimiteTiempoValido, i > 0) << "lap " << i + 1;
        const double mejor = sesion == SesionClasificacion ? Yo().MejorVueltaClasificacion : Yo().MejorVueltaPractica;
        EXPECT_EQ(mejor < LimiteTiempoValido, Limite() > 1);
        EXPECT_EQ(TiempoEnTabla(Yo()), FormatoTiempoVuelta(mejor) + " ");
        // "jugar" again: no strategy to choose, the player is told his
        // session is over, and his car stays in its box.
        const long avisos = AvisosTerminada();
        const int estrategiasAntes = estrategias;
        Jugar();
        EXPECT_EQ(estrategias, estrategiasAntes);
        EXPECT_EQ(AvisosTerminada(), avisos + 1);
        EXPECT_EQ(Yo().EstadoRedCoche, RedNoColocado);
        if (Pagina() == "ts_pista") Tecla(plat::VK_ESCAPE);
        EXPECT_EQ(Pagina(), "ts_Box");
    }
    std::string vueltaAPista;
};

TEST_P(LimiteVueltas, PracticeAndQualifyingEndAtTheirLapsForThePlayerAndTheBot) {
    Pulsar("i_FondoIntro");
    CarreraRapidaAMano();
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    if (Limite() > 1) {
        // Laps on end without a pit stop (the scripted driver makes none):
        // neither tyre wear nor fuel counts.
        Marcar(*f().bcb_ruedas, false);
        Marcar(*f().bcb_gasolina, false);
    }
    Pulsar("sb_circuitos");
    ASSERT_EQ(Pagina(), "ts_Circuitos");
    for (const auto& [nombre, valor] : std::vector<std::pair<const char*, int>>{
             {"tb_VueltasPractica", Limite()}, {"tb_TiempoPractica", MinutosPractica(Limite())},
             {"tb_VueltasClasificacion", Limite()}, {"tb_TiempoClasificacion", 10}})
        Deslizar(*f().Find<plat::TTrackBar>(nombre), valor);
    Pulsar("sb_SiguienteCircuitos");
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    ASSERT_EQ(S().VueltasPractica, Limite());
    ASSERT_EQ(S().VueltasClasificacion, Limite());

    ASSERT_NO_FATAL_FAILURE(SesionHastaElLimite(SesionPracticas));
    if (Limite() == 1) {
        // Nobody drives again until the clock runs out into qualifying:
        // longer than a bot waits in its box before it drives off.
        ASSERT_TRUE(Esperar(4000, [&] {
            AnotarVueltaAPista();
            return S().TipoSesion != SesionPracticas;
        }));
        EXPECT_EQ(vueltaAPista, "") << "back on the track after practice's last lap";
        for (const TCoche* c : {&Yo(), &Bot()})
            EXPECT_EQ(c->ListaVueltasPractica.size(), 1u) << c->Nombre;
    } else {
        // The garage's button moves on to qualifying.
        Pulsar("sb_Clasificacion");
    }

    ASSERT_NO_FATAL_FAILURE(SesionHastaElLimite(SesionClasificacion));
    EXPECT_EQ(vueltaAPista, "") << "back on the track after qualifying's last lap";

    // The race's grid in the garage: the qualifying times it goes by, none
    // where a car has none; a qualifying of one lap timed nobody.
    Pulsar("sb_Carrera");
    ASSERT_EQ(S().TipoSesion, SesionCarreraEnCurso);
    for (const TCoche* c : {&Yo(), &Bot()}) {
        EXPECT_EQ(TiempoEnTabla(*c), FormatoTiempoVuelta(c->MejorVueltaClasificacion) + " ") << c->Nombre;
        // Once the race is set each session still lists its laps, no more.
        EXPECT_EQ(c->ListaVueltasPractica.size(), static_cast<size_t>(Limite())) << c->Nombre;
        EXPECT_EQ(c->ListaVueltasClasificacion.size(), static_cast<size_t>(Limite())) << c->Nombre;
    }
    if (Limite() == 1) {
        EXPECT_EQ(TiempoEnTabla(Yo()), "-:--.--- ");
        EXPECT_EQ(TiempoEnTabla(Bot()), "-:--.--- ");
        EXPECT_TRUE(S().VueltaRapidaClasificacion.Piloto.empty()) << "a pole without a time";
    }
}

// A qualifying of one lap times nobody: the race's grid goes by practice's
// best laps instead (the bots lapped practice while the player stayed in
// the garage), and the player who never drove starts behind them, not on
// pole; the garage's table shows that order. With a practice of one lap
// too the bots have driven their out laps and set no time either: they
// still start ahead of the player who never left his box.
class ParrillaSinTiempos : public FinDeSemana, public ::testing::WithParamInterface<int> {};

TEST_P(ParrillaSinTiempos, AQualifyingWithoutTimesGridsTheCarsThatDroveAheadOfThePlayerWhoNeverDid) {
    const int vueltasPractica = GetParam();
    Pulsar("i_FondoIntro");
    CarreraRapidaAMano();
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    Pulsar("sb_circuitos");
    ASSERT_EQ(Pagina(), "ts_Circuitos");
    for (const auto& [nombre, valor] : std::vector<std::pair<const char*, int>>{
             {"tb_VueltasPractica", vueltasPractica}, {"tb_TiempoPractica", 10}, {"tb_VueltasClasificacion", 1},
             {"tb_TiempoClasificacion", 10}})
        Deslizar(*f().Find<plat::TTrackBar>(nombre), valor);
    Pulsar("sb_SiguienteCircuitos");
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    ASSERT_EQ(S().TipoSesion, SesionPracticas);
    std::vector<TCoche*> bots;
    for (TCoche* c : S().ListaCoches)
        if (c->Bot) bots.push_back(c);
    ASSERT_EQ(bots.size(), 3u);
    const auto terminados = [&] {
        return std::all_of(bots.begin(), bots.end(), [](const TCoche* c) { return c->Terminado; });
    };
    // Each bot's out lap and, with two laps, a timed one; then the garage's button.
    ASSERT_TRUE(Esperar(8000, terminados));
    for (const TCoche* c : bots) {
        EXPECT_EQ(c->ListaVueltasPractica.size(), static_cast<size_t>(vueltasPractica)) << c->Nombre;
        ASSERT_EQ(c->MejorVueltaPractica < LimiteTiempoValido, vueltasPractica > 1) << c->Nombre;
    }
    EXPECT_GE(Yo().MejorVueltaPractica, LimiteTiempoValido);
    EXPECT_TRUE(Yo().ListaVueltasPractica.empty());
    Pulsar("sb_Clasificacion");
    ASSERT_EQ(S().TipoSesion, SesionClasificacion);
    ASSERT_TRUE(Esperar(4000, terminados));
    for (const TCoche* c : S().ListaCoches) EXPECT_GE(c->MejorVueltaClasificacion, LimiteTiempoValido) << c->Nombre;

    Pulsar("sb_Carrera");
    ASSERT_EQ(S().TipoSesion, SesionCarreraEnCurso);
    // The bots by their practice times, where they set any, then the player.
    std::vector<std::string> parrilla, tabla;
    for (const TCoche* c : S().ListaCoches) {
        parrilla.push_back(c->Nombre);
        EXPECT_EQ(c->NumeroParrilla, static_cast<int>(parrilla.size())) << c->Nombre;
    }
    ASSERT_EQ(parrilla.size(), 4u);
    EXPECT_EQ(parrilla.back(), "PILOTO") << ::testing::PrintToString(parrilla);
    if (vueltasPractica > 1) {
        std::stable_sort(bots.begin(), bots.end(),
                         [](const TCoche* a, const TCoche* b) { return a->MejorVueltaPractica < b->MejorVueltaPractica; });
        for (size_t i = 0; i < bots.size(); ++i) EXPECT_EQ(parrilla[i], bots[i]->Nombre) << i;
    }
    for (size_t fila = 1; fila <= parrilla.size(); ++fila)
        if (const auto* l = f().Find<plat::TLabel>("l_NombrePiloto" + std::to_string(fila)))
            tabla.push_back(l->Caption().substr(l->Caption().starts_with(" ") ? 1 : 0));
    EXPECT_EQ(tabla, parrilla);
}

INSTANTIATE_TEST_SUITE_P(Practica, ParrillaSinTiempos, ::testing::Values(2, 1),
                         [](const ::testing::TestParamInfo<int>& i) { return "PracticeLaps" + std::to_string(i.param); });

INSTANTIATE_TEST_SUITE_P(Limites, LimiteVueltas, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& i) { return "Laps" + std::to_string(i.param); });

}  // namespace
