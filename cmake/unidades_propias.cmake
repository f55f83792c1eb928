# Library files whose file-local names clash with a neighbour's, or that
# call into a library above their own: each is compiled on its own (a new
# clash shows as a "redefinition of {anonymous}::..." error in a
# unity_N_cxx.cxx, a call above as an undefined symbol at a test program's
# link; rename the name or add the file here).
# (Relative to the project root; the ThreadSanitizer build reads it too.)
set(BRAKKON_LIBRARY_FILES_OWN_UNIT
  engine/circuito/circuito_info.cpp
  engine/coche/coche_efectos.cpp
  engine/coche/coche_ruedas_desgaste.cpp
  engine/coche/coche_superficies.cpp
  engine/coche/coche_trafico.cpp
  engine/coche/conductor_ia.cpp
  engine/comun/identificador_maquina.cpp
  lang/grabar_lenguaje.cpp
  menus/box_opciones_sesion.cpp
  menus/panel_repeticion.cpp
  menus/principal_repeticion.cpp
  menus/principal_reproduccion.cpp
  net/juego/partida_control.cpp
  net/juego/subtramas_juego.cpp
  net/qnb_comandos.cpp
  platform/core/text_codec.cpp
  platform/forms/filename_edit.cpp
  race/pantalla/formulario_pista.cpp
  race/sesion/tick_sesion.cpp
  race/vueltas/vuelta_completada.cpp
  shell/f_set_ups.cpp
  tools/logo.cpp
  tools/mecanicos_muestra.cpp
  tools/muestra_perfiles.cpp
  tools/salpicadero_muestra.cpp
  web/dialogos_cuenta.cpp)
