/*
 * Packs and unpacks byte strings in memory as zlib streams. Comprimir works in one call on a
 * buffer of the worst-case size; Descomprimir inflates block by block, since the unpacked size is
 * not known beforehand, and gives up once the output passes the caller's limit.
 */
#include "platform/core/compresion.h"

#include <zlib.h>

namespace plat {

std::string Comprimir(std::string_view datos) {
    uLongf largo = compressBound(static_cast<uLong>(datos.size()));
    std::string r(largo, '\0');
    if (compress2(reinterpret_cast<Bytef*>(r.data()), &largo, reinterpret_cast<const Bytef*>(datos.data()),
                  static_cast<uLong>(datos.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    // compress2 has replaced the bound in largo with the bytes actually written.
    r.resize(largo);
    return r;
}

bool Descomprimir(std::string_view datos, size_t maximo, std::string& salida) {
    salida.clear();
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(datos.data()));
    z.avail_in = static_cast<uInt>(datos.size());
    char bloque[16384];
    int estado = Z_OK;
    while (estado == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(bloque);
        z.avail_out = sizeof bloque;
        estado = inflate(&z, Z_NO_FLUSH);
        if (estado != Z_OK && estado != Z_STREAM_END) break;
        salida.append(bloque, sizeof bloque - z.avail_out);
        // Checked after each block, so salida outgrows maximo by one block at most.
        if (salida.size() > maximo) {
            estado = Z_DATA_ERROR;
            break;
        }
        // A full block may mean more output is held back, so only spare room proves the input ran
        // dry.
        if (estado == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            estado = Z_DATA_ERROR;  // the stream ends before its end mark
            break;
        }
    }
    inflateEnd(&z);
    if (estado != Z_STREAM_END) {
        salida.clear();
        return false;
    }
    return true;
}

}  // namespace plat
