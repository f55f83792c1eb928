#pragma once
// Language texts of the profiles, records, catalogues and the name rule, as
// the language loader gives them (message texts lower-cased): taken from the
// loaded language at the first use and again after every load.
#include <string>

struct TTextosMenus {
    std::string ErrorGrabandoPerfil = "error guardando datos en el perfil del jugador.";     // m3
    std::string ErrorLeyendoPerfil = "error leyendo el perfil del jugador.";                 // m4
    std::string CircuitoCambiado = "el circuito ha cambiado o los tiempos se han manipulado.";  // m5a
    std::string SeBorraTiempo = "se borra el tiempo del jugador.";                           // m5b
    std::string SeHaEncontrado = "se ha encontrado ";                                        // m9a
    std::string CochesNoValidos = " coches no validos";                                      // m9b
    std::string DeseaBorrarlos = "\xBF desea borrarlos ?";                                   // m9c
    std::string MecanicosNoValidos = " mecanicos no validos";                                // m9d
    std::string FantasmasNoValidos = " fantasmas no validos";                                // m9e
    std::string NoSeEncuentra = "no se encuentra el fichero";                                // m97
    std::string NoHayCircuitos = "no existen circuitos.";                                    // m100
    std::string CocheIncorrecto = "la imagen del coche no es correcta|\xBF desea borrarlo ?";  // m238
    std::string SinEspacios = "el nombre del jugador no puede contener espacios.";          // m35
    std::string NoPuedeUsar = "no puede utilizar el nombre";                                 // m36
    std::string NombreCorto = "el nombre del jugador ha de ser m\xE1s largo.";               // m339
    std::string ComprobarNombre =
        "\xBF quiere comprobar si el nombre de jugador est\xE1 disponible para registrar ?";  // m341
    std::string Comprobando = "comprobando el nombre del jugador en internet";             // m156
    std::string SinRespuesta = "el servidor de tiempos no da respuesta.";                   // m22a
    std::string MasTarde = "intentelo mas tarde.";                                          // m22b
    std::string YaExiste = "ya existe un jugador con el nombre %d en la base de datos de brakkon";  // m337
    std::string DeseaContinuar = "\xBF desea continuar ?";                                   // m17b
    std::string Disponible =
        "el nombre %d est\xE1 disponible y puede registralo para subir tiempos o jugar online.";  // m338
    std::string DeseaRegistrar = "\xBF desea registrar el nombre del jugador ?";            // m340
    std::string Aceptar = "aceptar";                                                         // b1
    std::string Si = "s\xED";                                                               // b3
    std::string No = "no";                                                                   // b4
    std::string Privado = "privado";                                                         // b12
};
TTextosMenus& TextosMenus();
// Takes the texts from the loaded language now (a key the table does not
// hold keeps the menus' own text).
void TomarTextosMenus();
