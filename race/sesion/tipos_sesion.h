#pragma once
// Session kinds and phases, the values SesionCarrera::TipoSesion and
// FaseCarrera hold: what a reader of the session's state needs without
// the session itself.

enum : int { SesionNinguna = 0, SesionContrareloj = 1, SesionPracticas = 2, SesionClasificacion = 3,
             SesionCarreraEnCurso = 4, SesionFinalizada = 5 };
enum : int { FaseFueraDePista = 0, FaseParrilla = 1, FaseSemaforo = 2, FaseConduciendo = 3 };
