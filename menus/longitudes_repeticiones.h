#pragma once
// The replays' lengths noted beside them, in "Repeticiones/Longitudes.txt".
// A replay's length is its count of recorded lines, which only a read of
// the whole file gives (a long race is tens of megabytes): the writer notes
// it as it writes a replay, the browser when it first counts one, so
// listing and sorting never read a replay whole again while it keeps its
// size and time. A note that does not match the file is no note.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/paths.h"

inline constexpr char FicheroLongitudes[] = "Repeticiones/Longitudes.txt";

class TLongitudesRepeticiones {
public:
    // Reads the notes (a damaged line is skipped; at most a megabyte).
    void Leer(const plat::BaseFolder& base);
    // The noted length in milliseconds of Repeticiones/<fichero> (-1: too
    // long to show), when the note matches the file as it is now.
    std::optional<int64_t> Milisegundos(const plat::BaseFolder& base, const std::string& fichero) const;
    void Anotar(const plat::BaseFolder& base, const std::string& fichero, int64_t milisegundos);
    // Forgets the notes of files that are no longer there.
    void Conservar(const std::vector<std::string>& ficheros);
    // Writes the notes back when they changed; a folder that cannot be
    // written only costs a count next time.
    void Grabar(const plat::BaseFolder& base);

private:
    struct Nota {
        int64_t bytes = 0, hora = 0, milisegundos = 0;
    };
    static std::optional<Nota> Estado(const plat::BaseFolder& base, const std::string& fichero);
    std::map<std::string, Nota> notas_;
    bool cambiadas_ = false;
};

// Notes the length of a replay just written (its lines at its interval).
void AnotarLongitudRepeticion(const plat::BaseFolder& base, const std::string& fichero, int64_t milisegundos);
