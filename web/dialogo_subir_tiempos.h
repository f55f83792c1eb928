#pragma once
// The lap-time upload dialog laid out on the start-up's F_SubirTiempos: the
// lap and week times, the password with "remember", the two publication
// switches and the rating with its arrows; its rules decide when it closes.
class TF_SubirTiempos;
struct TDialogoSubida;

void PrepararSubirTiempos(TF_SubirTiempos& f);
// The upload's dialog hook: fills the dialog, shows it modally (once no box
// and no page window is up) and reads its answer back.
void MostrarDialogoSubida(TDialogoSubida& d);
