/*
 * Registers the table engine's German messages under their ids, in one call at start-up.
 */
#include "quillet/engine/EngineStrings.h"

#include "platform/system/Resources.h"

namespace quillet {

void RegisterEngineStrings() {
  sys::RegisterString(IDS_NOT_DBASE_FILE, "Dies ist keine dBase-III+-Datei!");
  sys::RegisterString(IDS_NOT_DBASE_CAPTION, "Fehler");
  sys::RegisterString(IDS_NO_ROOM_FOR_BACKUP, "Kein Platz zum Anlegen einer Sicherungskopie!");
  // Adjacent literals are joined without a gap, so each piece but the last ends in a space: "zum
  // Lesen " and "geöffnet!".
  sys::RegisterString(IDS_TABLE_IN_USE,
                      "Die Datei wird von einem anderen Programm benutzt und nur zum Lesen "
                      "geöffnet!");
  // Unlike the next message, this one also tells the user that the change was lost and must be
  // repeated.
  sys::RegisterString(IDS_CHANGE_NOT_WRITTEN,
                      "Die Datei wurde von einem anderen Programm geändert! Die Änderung wurde "
                      "nicht gespeichert - bitte wiederholen.");
  sys::RegisterString(IDS_CHANGED_OUTSIDE, "Die Datei wurde von einem anderen Programm geändert!");
  sys::RegisterString(IDS_SHORTENED_OUTSIDE,
                      "Die Datei wurde von einem anderen Programm verkürzt!");
  sys::RegisterString(IDS_RESTRUCTURED,
                      "Der Aufbau der Datei wurde von einem anderen Programm geändert! Bitte "
                      "die Datei neu öffnen.");
}

}  // namespace quillet
