#pragma once
// Fixed values the configuration file stores.

// The program's version and sub-version, written to [Version].
inline constexpr double VersionPrograma = 1.12;
inline constexpr const char* SubVersionPrograma = "C";
// [Configuracion] URL when missing: the web service's base address.
inline constexpr const char* URLBasePorDefecto = "https://brakkon.invalid/zvkonline/";
