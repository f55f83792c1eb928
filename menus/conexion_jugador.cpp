/*
 * Turns the web login's text reply into a structure and applies the identity block it may carry to
 * a car. LeerRespuestaConexion looks for marks in the text, and a mark that is absent simply
 * leaves its field at the default. AplicarBloqueIdentidad then copies the imposed values to the
 * car and returns which choices are now fixed, so the caller can lock the matching controls.
 * OpcionBloque reads single switches from the same block.
 */
#include "menus/conexion_jugador.h"

#include <filesystem>
#include <vector>

#include "engine/coche/coche.h"
#include "platform/core/paths.h"
#include "platform/core/rtl_strings.h"

namespace {

// A name from the reply that is a bare name of a file installed in the folder.
bool Instalado(const plat::BaseFolder& base, std::string_view carpeta, const std::string& nombre) {
    // The path is empty when the name is refused, and the error code keeps a failing file query
    // from throwing; both count as not installed.
    const auto ruta = base.PathForBareName(carpeta, nombre);
    std::error_code ec;
    return ruta && std::filesystem::is_regular_file(*ruta, ec);
}

// The text between the first two marks; false when there are not two.
bool Entre(std::string_view texto, std::string_view marca, std::string& dentro) {
    // With "@@abc@@" and the mark "@@", a is 0 and b is 5, so three characters from position 2
    // give "abc". On failure the output text is left untouched.
    const size_t a = texto.find(marca);
    if (a == std::string_view::npos) return false;
    const size_t b = texto.find(marca, a + marca.size());
    if (b == std::string_view::npos) return false;
    dentro = std::string(texto.substr(a + marca.size(), b - a - marca.size()));
    return true;
}

}  // namespace

RespuestaConexion LeerRespuestaConexion(std::string_view respuesta) {
    RespuestaConexion r;
    if (rtl::Trim(respuesta).empty()) {
        r.Vacia = true;
        return r;
    }
    // Without the end mark find gives npos, and substr then keeps the whole reply.
    const std::string_view texto = respuesta.substr(0, respuesta.find("FFIINN"));
    Entre(texto, "@@", r.Cabecera);
    r.MensajePrivado = texto.find("--NMP---") != std::string_view::npos;
    if (Entre(texto, "\xBF\xBF", r.Aviso)) r.Aviso = rtl::StringReplace(r.Aviso, "/", "\r", rtl::rfReplaceAll);
    r.Aceptado = texto.find("OOOKKK") != std::string_view::npos;
    r.ConservarClave = texto.find("]]") != std::string_view::npos;
    std::string bloque;
    if (Entre(texto, "{{", bloque)) {
        r.HayBloque = true;
        std::vector<std::string> campos;
        std::string resto = rtl::Trim(bloque);
        for (;;) {
            // Empty pieces are kept so each field holds its position: "A****C" gives "A", "" and
            // "C".
            const size_t p = resto.find("**");
            campos.push_back(rtl::Trim(resto.substr(0, p)));
            if (p == std::string::npos) break;
            resto = resto.substr(p + 2);
        }
        // A short block is padded with empty fields and a long one is cut, which keeps the ten
        // fixed indexes below valid.
        campos.resize(10);
        BloqueIdentidad& b = r.Bloque;
        b.Equipo = campos[0];
        b.Tipo = campos[1];
        b.Autor = campos[2];
        b.Modelo = campos[3];
        b.Marca = campos[4];
        b.Mecanicos = campos[5];
        b.Neumaticos = campos[6];
        b.Numero = campos[7];
        b.Lastre = campos[8];
        b.Opciones = campos[9];
    }
    return r;
}

BloqueosIdentidad AplicarBloqueIdentidad(TCoche& coche, const BloqueIdentidad& b, const plat::BaseFolder& base) {
    BloqueosIdentidad f;
    if (!b.Equipo.empty()) {
        coche.Escuderia = b.Equipo;
        f.Equipo = true;
    }
    // The picture name runs type, brand, model, author, which is not the order of the fields in
    // the block.
    const std::string imagen = b.Tipo + "-" + b.Marca + "-" + b.Modelo + "-" + b.Autor + ".bmp";
    if (Instalado(base, "Coches", imagen)) {
        coche.ImagenCoche = imagen;
        f.Coche = true;
    }
    if (!b.Mecanicos.empty() && Instalado(base, "Mecanicos", b.Mecanicos + ".bmp")) {
        coche.ImagenMecanicos = b.Mecanicos + ".bmp";
        f.Mecanicos = true;
    }
    if (!b.Neumaticos.empty()) {
        coche.Neumaticos = b.Neumaticos.substr(0, 1);
        f.Neumaticos = true;
    }
    if (!b.Numero.empty()) {
        int32_t n = 0;
        if (rtl::TryStrToInt(b.Numero, n)) coche.Numero = std::to_string(n);
        f.Numero = true;
    }
    int32_t lastre = 0;
    // A missing or non-numeric ballast becomes 0, so a block always replaces the car's previous
    // weight.
    coche.Peso = static_cast<int16_t>(rtl::TryStrToInt(b.Lastre, lastre) ? lastre : 0);
    coche.Perfil.CambiosIdentidad = true;
    return f;
}

bool OpcionBloque(const BloqueIdentidad& b, int indice) {
    // Positions past the end of a short text read as off: "SN" gives true for 0 and false for 1
    // and 5.
    return indice >= 0 && static_cast<size_t>(indice) < b.Opciones.size() && b.Opciones[static_cast<size_t>(indice)] == 'S';
}
