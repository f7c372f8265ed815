#pragma once

namespace quillet {

// String ids of the table engine's own messages; the program's resources call
// RegisterEngineStrings() once at start-up.
constexpr int IDS_NOT_DBASE_FILE = 300;      // "Dies ist keine dBase-III+-Datei!"
constexpr int IDS_NOT_DBASE_CAPTION = 301;   // "Fehler"
constexpr int IDS_NO_ROOM_FOR_BACKUP = 302;  // "Kein Platz zum Anlegen einer Sicherungskopie!"

// The backups option of the program's INI file (registered with Quillet's resources).
constexpr int IDS_BACKUPS_KEY = 116;         // "Sicherungskopien anlegen"
constexpr int IDS_CONFIG_SECTION = 117;      // "Konfiguration"

/// Registers the texts of IDS_NOT_DBASE_FILE ... IDS_NO_ROOM_FOR_BACKUP with sys::RegisterString.
void RegisterEngineStrings();

}  // namespace quillet
