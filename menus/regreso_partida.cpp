/*
 * Keeps one rejoin secret in an ini section, beside a digest of the game's address. Both saving
 * functions check the secret's length and then share EscribirSecretoRegreso, which mixes it and
 * writes it as hex. Reading goes back through SecretoRegresoDe, which compares the digest before
 * it undoes the mixing. An empty result means that no secret was found for that game.
 */
#include "menus/regreso_partida.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>

#include "engine/comun/textos.h"
#include "menus/perfil_fichero.h"
#include "platform/core/digest.h"
#include "platform/core/ini_file.h"
#include "platform/core/machine_id.h"
#include "platform/core/rtl_strings.h"

namespace {

constexpr const char* kSeccion = "Regreso";
// A host's secret is 16 hex digits; nothing much longer is kept.
constexpr size_t kMaxSecreto = 64;

// The game's address as the profile names it: a digest, so the file does
// not list the games its player joined.
std::string Clave(const std::string& partida) { return plat::Md5Hex("partida|" + partida); }

// The secret mixed with a stream drawn from this machine and the game's
// address (its own inverse).
std::string Mezclar(const std::string& texto, const std::string& partida) {
    std::string r = texto;
    uint8_t bloque[16];
    for (size_t i = 0; i < r.size(); ++i) {
        if (i % 16 == 0) {
            // Each 16 bytes take a digest of their own, numbered from 0: byte 20 is mixed with
            // byte 4 of block 1. A change to this text makes the secrets already stored
            // unreadable.
            const std::string semilla = std::to_string(plat::MachineSerial()) + "|" + partida + "|" + std::to_string(i / 16);
            plat::Md5Raw(semilla.data(), semilla.size(), bloque);
        }
        r[i] = static_cast<char>(r[i] ^ bloque[i % 16]);
    }
    return r;
}

// Mixed bytes can take any value, line ends included, so the ini file gets them as two digits
// each.
std::string Hex(const std::string& bytes) {
    std::string r;
    for (unsigned char c : bytes) r += rtl::HexDigits(c, 2);
    return r;
}

bool DeHex(const std::string& texto, std::string& bytes) {
    if (texto.size() % 2 != 0 || texto.size() > 2 * kMaxSecreto) return false;
    // All digits are checked before the first is converted, so a refused text leaves `bytes`
    // untouched.
    if (!std::all_of(texto.begin(), texto.end(), [](unsigned char c) { return std::isxdigit(c) != 0; })) return false;
    for (size_t i = 0; i < texto.size(); i += 2) bytes += static_cast<char>(ParHexAByte(texto[i], texto[i + 1]));
    return true;
}

}  // namespace

void EscribirSecretoRegreso(plat::IniFile& ini, const std::string& partida, const std::string& secreto) {
    // The keys are fixed, so a new game replaces the one before. Both must be written together, as
    // the digest tells whose secret it is.
    ini.WriteString(kSeccion, "Partida", Clave(partida));
    ini.WriteString(kSeccion, "Secreto", Hex(Mezclar(secreto, partida)));
}

std::string SecretoRegresoDe(const plat::IniFile& ini, const std::string& partida) {
    // A missing key reads as "", which never equals a 32-digit digest.
    if (ini.ReadString(kSeccion, "Partida", "") != Clave(partida)) return {};
    std::string mezclado;
    if (!DeHex(ini.ReadString(kSeccion, "Secreto", ""), mezclado)) return {};
    // The digest does not depend on the machine: a file from another one passes the test above but
    // comes out here as different bytes, not as "".
    return Mezclar(mezclado, partida);
}

bool GrabarSecretoRegreso(const ContextoMenus& ctx, const std::string& partida, const std::string& secreto) {
    // The same limit as in DeHex: 64 bytes make 128 hex digits, and a longer secret would be
    // written but refused when read.
    if (secreto.empty() || secreto.size() > kMaxSecreto) return false;
    return EscribirPerfil(kFicheroRegreso, ctx, [&](plat::IniFile& ini) { EscribirSecretoRegreso(ini, partida, secreto); });
}

bool GrabarSecretoRegresoEn(const std::filesystem::path& fichero, const std::string& partida, const std::string& secreto) {
    if (secreto.empty() || secreto.size() > kMaxSecreto) return false;
    return EscribirFicheroPrivado(fichero, [&](plat::IniFile& ini) { EscribirSecretoRegreso(ini, partida, secreto); });
}

std::string LeerSecretoRegreso(const ContextoMenus& ctx, const std::string& partida) {
    const std::filesystem::path fichero = ctx.Carpeta().PathFor(kFicheroRegreso);
    if (fichero.empty()) return {};
    return SecretoRegresoDe(plat::IniFile(fichero), partida);
}
