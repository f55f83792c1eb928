#pragma once
// Installs the behaviour of the championship dialogs (the menu, the new
// championship, the race choice, the sponsored event login): every such
// dialog made afterwards behaves.
void InstalarDialogosCampeonatos();
