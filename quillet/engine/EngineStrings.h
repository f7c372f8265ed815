#pragma once

namespace quillet {

// String ids of the table engine's own messages; the program's resources call
// RegisterEngineStrings() once at start-up.
constexpr int IDS_NOT_DBASE_FILE = 300;      // "Dies ist keine dBase-III+-Datei!"
constexpr int IDS_NOT_DBASE_CAPTION = 301;   // "Fehler"
constexpr int IDS_NO_ROOM_FOR_BACKUP = 302;  // "Kein Platz zum Anlegen einer Sicherungskopie!"
// Tables shared with other programs; shown with the table's name as caption.
constexpr int IDS_TABLE_IN_USE = 303;        // opened for viewing: another program holds its lock
constexpr int IDS_CHANGE_NOT_WRITTEN = 304;  // another program changed the file before a change
constexpr int IDS_CHANGED_OUTSIDE = 305;     // ... seen at a read or at closing
constexpr int IDS_SHORTENED_OUTSIDE = 306;   // ... and the table has fewer records now
constexpr int IDS_RESTRUCTURED = 307;        // ... with other fields: the table takes no change

// The backups option of the program's INI file (registered with Quillet's resources).
constexpr int IDS_BACKUPS_KEY = 116;         // "Sicherungskopien anlegen"
constexpr int IDS_CONFIG_SECTION = 117;      // "Konfiguration"

/// Registers the texts of IDS_NOT_DBASE_FILE ... IDS_RESTRUCTURED with sys::RegisterString.
void RegisterEngineStrings();

}  // namespace quillet
