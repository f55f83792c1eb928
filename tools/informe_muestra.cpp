/*
 * Draws small pictures from fixed shapes and colours, builds MIDI files byte by byte, and writes
 * both below one base folder. GenerarInformeMuestra drives the work: folders first, then pictures,
 * then sounds, stopping at the first failure with the reason in error and leaving on disk what was
 * already written. The drawing functions return a Surface and share no state, so their order is
 * free. Nothing here depends on a clock or a random seed, so a repeated run draws the same pixels
 * and builds the same notes.
 */
#include "tools/informe_muestra.h"

#include <cmath>
#include <functional>

#include "platform/draw/picture.h"
#include "tools/gif.h"
#include "tools/muestra_perfiles.h"

namespace generador {

namespace {

using plat::MakeColor;
using plat::Surface;

// Appends the low `bytes` bytes of v, most significant first as MIDI headers need; higher bits are
// dropped. Grande(s, 96, 2) appends 00 60.
void Grande(std::string& s, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A MIDI variable-length number.
void Variable(std::string& s, uint32_t v) {
    // Built from the last byte back: the low seven bits go in with the top bit clear, which marks
    // the end, and each higher group is put in front with the top bit set. 200 gives 81 48, while
    // 0 still gives one byte.
    std::string t(1, static_cast<char>(v & 0x7F));
    while (v >>= 7) t.insert(t.begin(), static_cast<char>(0x80 | (v & 0x7F)));
    s += t;
}

Surface Liso(int w, int h, plat::Color c) {
    Surface s(w, h);
    s.Fill(c);
    return s;
}

// The podium under the report's names and flags: the report's style sheet
// puts the winner's name centred at x 306..406, the second's from x 256 and
// the third's up to x 456, both 20 pixels lower; the flags hang above at
// x 260, 332 and 404. Three steps side by side, none over another, each
// name just above its own step.
Surface Podio() {
    Surface s(709, 387);
    s.Fill(MakeColor(40, 44, 60));
    struct Peldano {
        int x, arriba;
        plat::Color cara, borde;
    };
    // Each x is the previous one plus the width of 80, so the steps touch without overlapping; the
    // first one's middle, 356, is also the middle of the winner's name.
    const Peldano peldanos[] = {
        {236, 180, MakeColor(170, 170, 180), MakeColor(220, 220, 230)},  // second: silver
        {316, 160, MakeColor(210, 180, 60), MakeColor(255, 220, 90)},    // first: gold
        {396, 180, MakeColor(160, 100, 60), MakeColor(205, 140, 90)},    // third: bronze
    };
    for (const Peldano& p : peldanos) {
        // The face runs from the step's top to the bottom of the picture; the lighter edge is
        // painted after it, or the face would cover it.
        s.FillRect({p.x, p.arriba, 80, 387 - p.arriba}, p.cara);
        s.FillRect({p.x, p.arriba, 80, 6}, p.borde);
    }
    return s;
}

// The fastest lap: a stopwatch, its dial white, its hand and crown magenta
// (the report's colour of the race's fastest lap).
Surface Cronometro() {
    Surface s(20, 20);
    s.Fill(MakeColor(0, 0, 0));
    const plat::Color magenta = MakeColor(255, 0, 255), blanco = MakeColor(255, 255, 255);
    s.FillRect({8, 0, 4, 2}, magenta);
    s.FillRect({9, 2, 2, 2}, blanco);
    // The dial's box has its centre at 10, 11, where both hands start. The hands come after it so
    // that they stay visible.
    s.Ellipse({2, 3, 16, 16}, blanco, MakeColor(235, 235, 235));
    s.Line(10, 11, 10, 6, magenta, 2);
    s.Line(10, 11, 14, 11, MakeColor(60, 60, 60));
    return s;
}

// Brushed metal: horizontal streaks of grey.
Surface Cepillado() {
    Surface s(128, 128);
    // A fixed seed makes the streaks repeatable. The unsigned arithmetic wraps by definition, and
    // the upper bits are used because the low bits of such a generator repeat after short cycles.
    uint32_t x = 12345;
    for (int y = 0; y < 128; ++y) {
        x = x * 1103515245u + 12345u;
        // One base per row, 190 to 209, makes the streak; each pixel adds 0 to 5, so the grey
        // stays within 190 to 214 and fits a byte.
        const int base = 190 + static_cast<int>((x >> 16) % 20);
        for (int i = 0; i < 128; ++i) {
            x = x * 1103515245u + 12345u;
            const auto v = static_cast<uint8_t>(base + static_cast<int>((x >> 16) % 6));
            s.SetColor(i, y, MakeColor(v, v, v));
        }
    }
    return s;
}

Surface Logo(int w, int h) {
    Surface s(w, h);
    // Integer division turns the gradients into flat bands: eight steps of red across (160 to 230)
    // and six of blue down (40 to 90).
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.SetColor(x, y,
                       MakeColor(static_cast<uint8_t>(160 + 10 * (8 * x / w)), 20,
                                 static_cast<uint8_t>(40 + 10 * (6 * y / h))));
    s.FillRect({w / 10, h / 2 - h / 12, w * 8 / 10, h / 6}, MakeColor(255, 255, 255));
    return s;
}

// A bar of weather: the higher the value, the taller the cloud.
Surface Meteo(int n) {
    Surface s(4, 92);
    s.Fill(MakeColor(120, 170, 230));
    // Multiplied before dividing, or values under 10 would give 0. With n = 5 the cloud is 46
    // pixels tall, with 10 it fills the height; n must stay within 0 to 10.
    const int alto = 92 * n / 10;
    s.FillRect({0, 92 - alto, 4, alto}, MakeColor(90, 90, 100));
    return s;
}

// The background is filled before dibujo runs, so the callback only adds its marks on top. The
// picture is square, lado pixels a side.
Surface Icono(plat::Color fondo, const std::function<void(Surface&)>& dibujo, int lado = 20) {
    Surface s = Liso(lado, lado, fondo);
    dibujo(s);
    return s;
}

}  // namespace

// The track is built first because its chunk header carries its length in bytes. Each note starts
// with no delay and is released after `pulsos` ticks, so the notes follow without gaps; `pulsos`
// must not be negative, since it is cast to unsigned.
std::string ArchivoMidi(const std::vector<int>& notas, int pulsos) {
    std::string pista;
    Variable(pista, 0);
    pista += "\xC0\x38";  // trumpet
    for (int n : notas) {
        Variable(pista, 0);
        pista += '\x90';
        // The mask keeps the data byte below 0x80; a higher one would be read as a status byte.
        pista += static_cast<char>(n & 0x7F);
        pista += '\x60';
        Variable(pista, static_cast<uint32_t>(pulsos));
        pista += '\x80';
        pista += static_cast<char>(n & 0x7F);
        // Added as a single char: a zero inside a string literal would end the text and be lost.
        pista += '\x00';
    }
    // Without notes the end mark waits 96 ticks, giving the silent file a beat of length; `pulsos`
    // plays no part then.
    Variable(pista, notas.empty() ? 96u : 0u);
    pista += "\xFF\x2F";
    pista += '\x00';
    std::string s = "MThd";
    // The header holds six bytes: format 0, one track, 96 ticks a beat.
    Grande(s, 6, 4);
    Grande(s, 0, 2);
    Grande(s, 1, 2);
    Grande(s, 96, 2);
    s += "MTrk";
    Grande(s, static_cast<uint32_t>(pista.size()), 4);
    return s + pista;
}

bool GenerarInformeMuestra(const plat::BaseFolder& base, std::string& error) {
    if (!base.CreateFolder("Resultados/images") || !base.CreateFolder("Himnos")) {
        error = "cannot create Resultados/images or Himnos";
        return false;
    }
    auto gif = [&](const std::string& nombre, const Surface& s) {
        // An empty result from the encoder counts as a failure, so no empty picture is written.
        const std::string datos = CodificarGif(s);
        if (!datos.empty() && base.WriteFile("Resultados/images/" + nombre, datos)) return true;
        error = "cannot write Resultados/images/" + nombre;
        return false;
    };
    auto jpg = [&](const std::string& nombre, const Surface& s) {
        if (plat::SaveJpeg(s, base.PathFor("Resultados/images/" + nombre).string(), 90)) return true;
        error = "cannot write Resultados/images/" + nombre;
        return false;
    };
    const plat::Color blanco = MakeColor(255, 255, 255), negro = MakeColor(0, 0, 0);
    // The && chain stops at the first picture that fails, so error names that one.
    bool ok = jpg("brushed.jpg", Cepillado()) && jpg("logo01.jpg", Logo(780, 130)) &&
              gif("fondo_gris.gif", Liso(4, 20, MakeColor(0x44, 0x44, 0x55))) &&
              gif("fondo_rojo.gif", Liso(4, 20, MakeColor(0xcc, 0, 0))) && gif("fondo_negro.gif", Liso(4, 20, negro)) &&
              gif("fondo_blanco.gif", Liso(4, 20, blanco)) &&
              gif("Prevision.gif", Icono(
                                       MakeColor(30, 40, 70),
                                       [](Surface& s) {
                                           // Four rules, at y 8, 31, 54 and 77, running from x 39
                                           // to the right edge (39 + 248 = 287).
                                           for (int y = 8; y < 100; y += 23)
                                               s.FillRect({39, y, 248, 1}, MakeColor(90, 100, 130));
                                       },
                                       287)) &&
              gif("logozvk.gif", Logo(64, 64)) && gif("podio2.gif", Podio()) &&
              gif("sonido.gif", Icono(negro,
                                      [](Surface& s) {
                                          s.FillRect({6, 7, 8, 6}, MakeColor(0, 220, 0));
                                      })) &&
              gif("silencio.gif", Icono(negro,
                                        [](Surface& s) {
                                            s.FillRect({6, 6, 8, 8}, MakeColor(220, 0, 0));
                                        })) &&
              gif("pole.gif", Icono(negro,
                                    [blanco](Surface& s) {
                                        s.FillRect({5, 3, 2, 15}, blanco);
                                        s.FillRect({7, 3, 9, 6}, MakeColor(255, 200, 0));
                                    })) &&
              gif("vueltarapida.gif", Cronometro()) &&
              gif("T100.gif", Icono(MakeColor(0, 140, 0),
                                    [blanco](Surface& s) {
                                        s.FillRect({5, 9, 10, 2}, blanco);
                                    })) &&
              gif("NOT100.gif", Icono(MakeColor(140, 0, 0), [blanco](Surface& s) {
                      s.FillRect({5, 9, 10, 2}, blanco);
                  }));
    if (!ok) return false;
    for (int n = 0; n <= 10; ++n) {
        // The number is padded to two digits: meteo00.bmp to meteo10.bmp.
        const std::string nombre =
            "Resultados/images/meteo" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".bmp";
        if (!plat::SaveBmp(Meteo(n), base.PathFor(nombre).string())) {
            error = "cannot write " + nombre;
            return false;
        }
    }
    if (!base.WriteFile("Resultados/jsilence.mid", ArchivoMidi({}, 96))) {
        error = "cannot write Resultados/jsilence.mid";
        return false;
    }
    // A short fanfare per country, each on its own key.
    int clave = 0;
    for (const std::string& pais : PaisesMuestra()) {
        // The root goes from 60 to 66 in list order, and the eighth country starts again at 60. A
        // root of 60 plays 60, 64, 67, 72, 67, 72; the highest note possible is 78, well inside
        // the MIDI range.
        const int t = 60 + clave++ % 7;
        if (!base.WriteFile("Himnos/" + pais + ".mid", ArchivoMidi({t, t + 4, t + 7, t + 12, t + 7, t + 12}, 96))) {
            error = "cannot write Himnos/" + pais + ".mid";
            return false;
        }
    }
    return true;
}

}  // namespace generador
