/*
 * Gathers what the race's information layers draw with, then hangs those layers on the painter as
 * callbacks. The resources are mostly borrowed pointers into the main form, and the callbacks in
 * turn hold the addresses of the session and of those resources. So the resources are filled
 * first, kept somewhere lasting, and then connected.
 */
#include "race/informacion/capas_carrera.h"

#include "race/informacion/informacion_carrera.h"
#include "race/pantalla/pintor_carrera.h"
#include "race/sesion/sesion_principal.h"
#include "shell/diseno_osd.h"
#include "shell/principal.h"

RecursosInformacion RecursosDeSkin(TF_Principal& principal, int ancho, int alto) {
    RecursosInformacion r;
    r.Imagenes = &principal.DXImageList;
    if (principal.GraficosCarrera) {
        r.Fuentes = &principal.GraficosCarrera->Fuentes;
        // This has to be read before the layout below, which is chosen with the same flag.
        r.Rpm2 = principal.GraficosCarrera->Rpm2Activo;
    }
    if (principal.Skin && principal.Skin->IniSkin) {
        SuperficieOSD sup;
        // Scales are relative to a 1024 x 768 design: 1280 x 960 gives 1.25 both ways. The decimal
        // divisors keep the fraction.
        sup.Ancho = ancho, sup.Alto = alto, sup.EscalaX = ancho / 1024.0, sup.EscalaY = alto / 768.0;
        sup.Rpm2Activo = r.Rpm2;
        LeerDisenoOSD(*principal.Skin->IniSkin, sup, r.Diseno);
    }
    r.AlphaOSD = true;
    r.Marchas = principal.Marchas;
    r.MaxTiempoKers = principal.Fisica.MaxTiempoKers;
    r.MaxGasolina = principal.tb_Gasolina->Max();
    return r;
}

void ConectarInformacionCarrera(PintorCarrera& pintor, SesionPrincipal& sesion, const RecursosInformacion& r) {
    using C = CapaInformacion;
    // The callbacks copy these two addresses, not the objects, so a later change to the session or
    // the resources shows at the next drawing.
    SesionPrincipal* s = &sesion;
    const RecursosInformacion* rec = &r;
    pintor.Agregar(C::Salpicadero, [s, rec](plat::Surface& d, int lag) { DibujarCapaSalpicadero(d, *s, *rec, lag); });
    pintor.Agregar(C::AreaTV, [s, rec](plat::Surface& d, int lag) { DibujarCapaAreaTV(d, *s, *rec, lag); });
    pintor.Agregar(C::RelojSesion, [s, rec](plat::Surface& d, int) { DibujarCapaReloj(d, *s, *rec); });
    pintor.Agregar(C::TorreCarrera, [s, rec](plat::Surface& d, int) { DibujarCapaTorreCarrera(d, *s, *rec); });
    pintor.Agregar(C::TorreTiempos, [s, rec](plat::Surface& d, int) { DibujarCapaTorreTiempos(d, *s, *rec); });
    pintor.Agregar(C::Compacta, [s, rec](plat::Surface& d, int) { DibujarCapaCompacta(d, *s, *rec); });
    pintor.Agregar(C::Depuracion, [s, rec](plat::Surface& d, int) { DibujarCapaDepuracion(d, *s, *rec); });
    // This entry draws nothing: it moves the panel clocks on by the frame's lag.
    pintor.Agregar(C::Temporizadores, [s](plat::Surface&, int lag) { AvanzarRelojesInformacion(*s, lag); });
}
