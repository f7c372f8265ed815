#include "quillet/engine/EngineStrings.h"

#include "platform/system/Resources.h"

namespace quillet {

void RegisterEngineStrings() {
  sys::RegisterString(IDS_NOT_DBASE_FILE, "Dies ist keine dBase-III+-Datei!");
  sys::RegisterString(IDS_NOT_DBASE_CAPTION, "Fehler");
  sys::RegisterString(IDS_NO_ROOM_FOR_BACKUP, "Kein Platz zum Anlegen einer Sicherungskopie!");
}

}  // namespace quillet
