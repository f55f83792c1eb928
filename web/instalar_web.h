#pragma once
// Gives the start-up's web forms (chat, driver menu, chat-line menu, web
// password, outside account, voice chat) their parts and behaviour. Called
// once before the start-up makes them.
void InstalarWeb();
