#pragma once
// The race-screen layout of the skin ([OSD], [rpm], [rpm2]): where the
// renderer draws the dashboard, its lamps, needles, bars and texts, the
// standings tower, the lap board, the logo, the minimap and the weather and
// KERS widgets. Board positions are given for 1024 x 768 and scaled to the
// race surface; dashboard positions are offsets from the scaled dashboard
// origin and are not scaled.
#include <cstdint>
#include <string>

#include "platform/core/ini_file.h"

struct PuntoOSD {
    int16_t X = 0, Y = 0;
};

struct DisenoOSD {
    // Fixed anchors from the surface size.
    PuntoOSD Mapa, Meteo, KersCompacto, KersBarraCompacta;
    // [OSD], scaled.
    int16_t RevX = 0, RevY = 0, PosX = 0, PosY = 0, PoleX = 0, PoleY = 0;
    int16_t LogoX = 0, LogoY = 0, VueltasX = 0, VueltasY = 0;
    int16_t AlphaOSD = 150;
    // [rpm] KERS lamp and bar (the second dashboard moves the lamp).
    int16_t Kers_X = 0, Kers_Y = 0, KersBarra_X = 0, KersBarra_Y = 0, KersBarra_W = 0;
    // Dashboard.
    int16_t AlphaRevoluciones = 150;
    PuntoOSD LedV[6], LedA[6], LedN[4], LedR[2];
    int16_t Gasolina_X = 0, Gasolina_Y = 0, Litros_X = 0, Litros_Y = 0;
    std::string Litros_Font;
    int16_t Litros_TamFont = 0;
    int32_t Litros_ColorFont = 0;
    int16_t Aguja_X = 0, Aguja_Y = 0, Aguja_A = 0, Aguja_R = 0, Aguja_SR = 0;
    int32_t Aguja_Color = 0;
    int16_t Aguja_Grados = 0, Aguja_Inicio = 0;
    bool Aguja_Corona = true;
    int16_t AgujaMax_A = 0, AgujaMax_R = 0, AgujaMax_SR = 0;
    int32_t AgujaMax_Color = 0;
    bool AgujaMax_Corona = true;
    int16_t AgujaG_X = 0, AgujaG_Y = 0, AgujaG_A = 0, AgujaG_R = 0, AgujaG_SR = 0;
    int32_t AgujaG_Color = 0;
    int16_t AgujaG_Grados = 0, AgujaG_Inicio = 0;
    bool AgujaG_Corona = true;
    int16_t Acelerador_X = 0, Acelerador_Y = 0, Acelerador_W = 0, Acelerador_Texto_X = 0, Acelerador_Texto_Y = 0;
    std::string Acelerador_Font;
    int16_t Acelerador_TamFont = 0;
    int32_t Acelerador_ColorFont = 0;
    int16_t Freno_X = 0, Freno_Y = 0, Freno_W = 0, Freno_Texto_X = 0, Freno_Texto_Y = 0;
    // The brake label has no font keys: the throttle's, read again.
    std::string Freno_Font;
    int16_t Freno_TamFont = 0;
    int32_t Freno_ColorFont = 0;
    // _W and _H of a rectangle are kept as its right and bottom edges.
    int16_t Traccion_X = 0, Traccion_Y = 0, Traccion_W = 0, Traccion_H = 0;
    int32_t Traccion_Color = 0;
    std::string Traccion_Texto;
    int16_t Traccion_Texto_X = 0, Traccion_Texto_Y = 0;
    std::string Traccion_Font;
    int16_t Traccion_TamFont = 0;
    int32_t Traccion_ColorFont = 0;
    int16_t DRS_X = 0, DRS_Y = 0, DRS_W = 0, DRS_H = 0;
    // One key, read twice: the lamp while the flap is open and while DRS may be opened.
    int32_t DRS_ColorAbierto = 0, DRS_ColorDisponible = 0;
    std::string DRS_Texto;
    int16_t DRS_Texto_X = 0, DRS_Texto_Y = 0;
    std::string DRS_Font;
    int16_t DRS_TamFont = 0;
    int32_t DRS_ColorFont = 0;
    int16_t Marcha_X = 0, Marcha_Y = 0;
    std::string Marcha_Texto, Marcha_Font;
    int16_t Marcha_TamFont = 0;
    int32_t Marcha_ColorFont = 0;
    int16_t Velocidad_X = 0, Velocidad_Y = 0;
    std::string Velocidad_Font;
    int16_t Velocidad_TamFont = 0;
    int32_t Velocidad_ColorFont = 0;
    // Second dashboard only.
    int16_t Marcha_Xizq = 0, Marcha_Yizq = 0, Marcha_Xder = 0, Marcha_Yder = 0;
    int16_t Revoluciones_X = 0, Revoluciones_Y = 0, Temperatura_X = 0, Temperatura_Y = 0;
    // Both dashboards.
    int32_t Acelerador_Color = 0, Freno_Color = 0;
    std::string Acelerador_Texto, Freno_Texto;
};

// What the reading needs besides the skin: the race surface, its scale
// factors and the size of the minimap picture.
struct SuperficieOSD {
    int Ancho = 1024, Alto = 768;
    double EscalaX = 1.0, EscalaY = 1.0;
    int AnchoMapa = 0, AltoMapa = 0;
    bool Rpm2Activo = false;
};

// Reads the layout into `d`. Values the second dashboard does not list keep
// what `d` held, as when switching skins.
void LeerDisenoOSD(const plat::IniFile& skin, const SuperficieOSD& s, DisenoOSD& d);
