/*
 * Fills the program's string table with the German texts for file and disk errors. IoErrorStringId
 * returns these numbers, so an id moved here must move there too; 17 serves the codes without a
 * text of their own.
 */
#include "common/CommonStrings.h"

#include "platform/system/Resources.h"

namespace common {

void RegisterCommonStrings() {
  sys::RegisterStrings({
      {1, "Datei nicht gefunden"},
      {2, "Pfad nicht gefunden"},
      {3, "Zuviele Dateien geöffnet"},
      {4, "Dateizugriff verweigert"},
      {5, "Dateihandle zerstört"},
      {6, "Kann nur auf dem gleichen Laufwerk umbenennen"},
      {7, "Fehler beim Lesen"},
      {8, "Fehler beim Schreiben"},
      {9, "Diskette ist schreibgeschützt"},
      {10, "Ungültige Laufwerksangabe"},
      {11, "Laufwerk nicht bereit"},
      {12, "Prüfsummenfehler (Datenfehler)"},
      {13, "Diskettenfehler"},
      {14, "Kopf-Positionierungsfehler"},
      {15, "Schreibfehler"},
      {16, "Hardwarefehler"},
      {17, "Unbekannter Fehler"},
  });
}

}  // namespace common
