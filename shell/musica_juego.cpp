/*
 * Makes the music player with fixed slot counts, starts the title track on it and maps circuit
 * types to race tracks.
 */
#include "shell/musica_juego.h"

#include "platform/core/rtl_strings.h"

std::unique_ptr<TQNBSonido> CrearReproductorMusica(bool musica, int volumenGeneral,
                                                   std::unique_ptr<plat::MusicDevice> dispositivo) {
    auto r = std::make_unique<TQNBSonido>(false, musica, 200, 100, std::move(dispositivo));
    r->VolumenMusica = static_cast<int16_t>(volumenGeneral);
    return r;
}

void EmpezarMusicaTitulo(TQNBSonido& r, const plat::BaseFolder& base, bool musica) {
    if (const auto lista = base.Find("Musica/Musicas.ini")) r.CargarListaMusicas(*lista);
    // Must follow the loading, which may have switched music off, and come before the title track
    // is asked for.
    if (r.DispositivoAbierto()) r.MusicaActiva = musica;
    r.ReproducirMusica(kMusicaTitulo, 0, kFundidoMusica);
}

std::string MusicaDeCircuito(const std::string& tipo) {
    static const struct {
        const char* tipo;
        const char* musica;
    } kPistas[] = {{"INVENTADO", "endurance"}, {"MICRO", "stock"}, {"RALLY", "rally"}, {"REAL", "f1"},
                   {"KARTING", "f3000"}};
    // Only the given type is put in capitals, so the table's types must be written in capitals to
    // match.
    const std::string t = rtl::AnsiUpperCase(tipo);
    for (const auto& p : kPistas)
        if (t == p.tipo) return p.musica;
    return {};
}
