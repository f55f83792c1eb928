#pragma once
// Small texts of the transport's commands: peer names as they may travel,
// port digits, and the secrets of rejoins and protected games.
#include <cstdint>
#include <string>
#include <string_view>

// A peer name as the transport keeps and forwards it: without "~" (the
// peer-list separator) and control characters (C0, DEL and the C1 bytes
// Windows-1252 leaves undefined), at most 15 characters.
std::string LimpiarNombre(std::string_view nombre);
// A port as seven decimal digits ("0000000" pattern).
std::string PuertoSieteDigitos(uint32_t puerto);
// The number in the text, or 6500 when it is not a whole number.
uint32_t LeerPuertoTexto(std::string_view texto);
// A fresh random secret of 16 lower-case hex characters.
std::string SecretoAleatorio();
// What a host keeps of a rejoin secret (its MD5).
std::string HuellaSecreto(std::string_view secreto);
// The proof of a game password over a host's challenge: MD5 of the
// challenge followed by the MD5 of the password (so either side may keep
// only the password's digest).
std::string PruebaClave(std::string_view reto, std::string_view clave);
// The same proof from the password's digest.
std::string PruebaDigesto(std::string_view reto, std::string_view digesto);
// The indice-th part (from 0) of a text cut at "~"; empty when missing.
std::string Parte(std::string_view texto, int indice);
// The datagram sequence test: a number newer than the last one accepted, or
// more than 200 behind it (the count wrapped), is taken.
inline bool SecuenciaAceptada(int anterior, int nueva) { return nueva > anterior || anterior - nueva > 200; }
// The datagrams of a sender that never came between the one taken last and
// a newer one (sequences run 0..249).
inline int Perdidos(int anterior, int nueva) { return ((nueva - anterior - 1) % 250 + 250) % 250; }
