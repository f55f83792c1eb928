#pragma once
// The menus' texts taken from the program's one language table, so that
// the profile, record and catalogue messages speak the loaded language.
// Messages are kept lower-case, as the menus build sentences from them.
void TomarTextosMenus();
