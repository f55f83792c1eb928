#pragma once
// Everything the program binds before its start-up runs, in main's order:
// the menus' and the web's dialogs, the championship dialogs, and the
// subsystems every main form binds when it is made (with the web's share).
// main calls it; the program-level tests start the program through it too,
// so that what they check is what main binds.
void EnlazarPrograma();

// Undoes what EnlazarPrograma left in the process-wide tables, so that a
// test after another starts from nothing bound.
void DesenlazarPrograma();
