// The help texts of the internal commands, as the suite's command interpreter runs them.
#include <string>
#include <vector>

#include "platform/system/CodePage.h"
#include "startel/resources/StartelIds.h"
#include "startel/resources/StartelResources.h"

namespace startel {

namespace {

const char* const kCommandHelp[] = {
    // CD
    "Wechselt das aktuelle Verzeichnis oder zeigt dessen Namen an.\n"
    "\n"
    "CHDIR [Laufwerk:][Pfad]\n"
    "CHDIR [..]\n"
    "CD    [Laufwerk:][Pfad]\n"
    "CD    [..]\n"
    "\n"
    "  ..   Wechselt in das übergeordnete Verzeichnis; im\n"
    "       Stammverzeichnis bleibt es beim Stammverzeichnis.\n"
    "\n"
    "CD Laufwerk: zeigt das aktuelle Verzeichnis des Laufwerks an.\n"
    "Ohne Parameter zeigt CD Laufwerk und Verzeichnis an. Der Wechsel\n"
    "gilt nur für den Befehlsinterpreter und endet mit ihm.",
    // CHCP
    "Wechselt die aktuelle Codeseite oder zeigt deren Nummer an.\n"
    "\n"
    "CHCP [nnn]\n"
    "\n"
    "  nnn  Nummer einer Codeseite.\n"
    "\n"
    "Ohne Parameter zeigt CHCP die aktive Codeseite an (850).\n"
    "Andere Codeseiten werden abgelehnt.",
    // CLS
    "Löscht den Bildschirminhalt.\n"
    "\n"
    "CLS",
    // COPY
    "Kopiert eine oder mehrere Dateien an eine andere Position.\n"
    "\n"
    "COPY [/A | /B] Quelle [/A | /B] [+ Quelle [/A | /B] [+ ...]]\n"
    "     [Ziel [/A | /B]] [/V]\n"
    "\n"
    "  Quelle  Die zu kopierende(n) Datei(en); * und ? sind erlaubt.\n"
    "  /A      Eine ASCII-Textdatei (bis zum Dateiendezeichen).\n"
    "  /B      Eine Binärdatei.\n"
    "  Ziel    Verzeichnis und/oder Dateiname der neuen Datei(en).\n"
    "  /V      Prüft, ob die neuen Dateien korrekt geschrieben wurden.\n"
    "\n"
    "Mit + werden mehrere Dateien zu einer verbunden. Ist das Ziel ein\n"
    "Verzeichnis, erhalten die Kopien dort ihre alten Namen. Eine Datei\n"
    "wird nie auf sich selbst kopiert. Jede Kopie entsteht erst in einer\n"
    "temporären Datei und ersetzt das Ziel, wenn sie vollständig ist.",
    // CTTY
    "Wechselt das Ein-/Ausgabegerät für die Steuerung Ihres Systems.\n"
    "\n"
    "CTTY Gerät\n"
    "\n"
    "  Gerät  Das neue Gerät, zum Beispiel AUX oder COM1.\n"
    "\n"
    "Der Befehlsinterpreter arbeitet immer in seinem Fenster; jedes\n"
    "andere Gerät wird abgelehnt.",
    // DATE
    "Wechselt das eingestellte Datum oder zeigt es an.\n"
    "\n"
    "DATE [Datum]\n"
    "\n"
    "  Datum  Ein Datum in der Form TT.MM.JJ oder TT.MM.JJJJ.\n"
    "\n"
    "Ohne Parameter zeigt DATE das heutige Datum und fragt nach einem\n"
    "neuen; die Eingabetaste behält es. Ein eingegebenes Datum wird\n"
    "geprüft, aber nicht eingestellt: die Uhr des Systems bleibt, wie\n"
    "sie ist.",
    // DEL
    "Löscht eine oder mehrere Dateien.\n"
    "\n"
    "DEL   [Laufwerk:][Pfad]Dateiname [/P]\n"
    "ERASE [Laufwerk:][Pfad]Dateiname [/P]\n"
    "\n"
    "  [Laufwerk:][Pfad]Dateiname  Die zu löschende(n) Datei(en);\n"
    "                              * und ? sind erlaubt.\n"
    "  /P   Fragt vor dem Löschen jeder Datei nach.\n"
    "\n"
    "Vor dem Löschen aller Dateien (*.*) fragt DEL \"Sind Sie sicher\n"
    "(J/N)?\". Schreibgeschützte Dateien werden nicht gelöscht.",
    // DIR
    "Listet die Dateien und Unterverzeichnisse eines Verzeichnisses auf.\n"
    "\n"
    "DIR [Laufwerk:][Pfad][Dateiname] [/P] [/W] [/A[[:]Attribute]]\n"
    "    [/O[[:]Sortierfolge]] [/S] [/B]\n"
    "\n"
    "  [Laufwerk:][Pfad][Dateiname]\n"
    "        Laufwerk, Verzeichnis und/oder Dateien, die aufgelistet\n"
    "        werden sollen; * und ? sind erlaubt.\n"
    "  /P    Hält nach jeder Bildschirmseite an.\n"
    "  /W    Breites Format: nur die Namen, mehrere je Zeile.\n"
    "  /A    Zeigt Dateien mit bestimmten Attributen an.\n"
    "  Attribute  D Verzeichnisse   R Schreibgeschützte Dateien\n"
    "             H Versteckte Dateien\n"
    "             -  vor einem Attribut bedeutet \"nicht\"\n"
    "  /O    Sortiert die Auflistung.\n"
    "  Sortierfolge  N Name (alphabetisch)   S Größe (kleinste zuerst)\n"
    "                E Erweiterung           D Datum und Zeit\n"
    "                G Verzeichnisse zuerst  -  kehrt die Folge um\n"
    "  /S    Listet auch die Dateien aller Unterverzeichnisse auf.\n"
    "  /B    Nur die Namen, ohne Kopf und Summen.\n"
    "\n"
    "Die Auflistung beginnt mit Laufwerk und Verzeichnis und endet mit\n"
    "der Zahl der Dateien, ihrer Größe und dem freien Platz in Bytes.\n"
    "Lange Namen werden vollständig gezeigt.",
    // MD
    "Erstellt ein Verzeichnis.\n"
    "\n"
    "MKDIR [Laufwerk:]Pfad\n"
    "MD    [Laufwerk:]Pfad",
    // PATH
    "Legt den Suchpfad für ausführbare Dateien fest oder zeigt diesen an.\n"
    "\n"
    "PATH [[Laufwerk:]Pfad[;...]]\n"
    "PATH ;\n"
    "\n"
    "  ;   Löscht den Suchpfad: Programme werden nur noch im aktuellen\n"
    "      Verzeichnis gesucht.\n"
    "\n"
    "Ohne Parameter zeigt PATH den aktuellen Suchpfad an. Die Pfade\n"
    "werden in der Form der DOS-Laufwerke angegeben.",
    // PROMPT
    "Modifiziert die MS-DOS-Eingabeaufforderung.\n"
    "\n"
    "PROMPT [Text]\n"
    "\n"
    "  Text  Die neue Eingabeaufforderung, mit diesen Zeichen:\n"
    "        $P  Laufwerk und Verzeichnis   $G  >\n"
    "        $N  Laufwerk                   $L  <\n"
    "        $D  Datum                      $B  |\n"
    "        $T  Uhrzeit                    $Q  =\n"
    "        $V  Versionsnummer             $$  $\n"
    "        $_  neue Zeile                 $E  Escape\n"
    "\n"
    "Ohne Parameter gilt wieder $P$G.",
    // RD
    "Entfernt (löscht) ein Verzeichnis.\n"
    "\n"
    "RMDIR [Laufwerk:]Pfad\n"
    "RD    [Laufwerk:]Pfad\n"
    "\n"
    "Das Verzeichnis muß leer sein; das aktuelle Verzeichnis kann nicht\n"
    "entfernt werden.",
    // REN
    "Benennt eine oder mehrere Dateien um.\n"
    "\n"
    "RENAME [Laufwerk:][Pfad]Dateiname1 Dateiname2\n"
    "REN    [Laufwerk:][Pfad]Dateiname1 Dateiname2\n"
    "\n"
    "  Dateiname1  Die umzubenennende(n) Datei(en); * und ? sind erlaubt.\n"
    "  Dateiname2  Der neue Name; * und ? übernehmen die Zeichen des\n"
    "              alten Namens.\n"
    "\n"
    "Für die neue Datei kann kein anderes Laufwerk und kein anderes\n"
    "Verzeichnis angegeben werden.",
    // SET
    "Setzt oder entfernt MS-DOS-Umgebungsvariablen oder zeigt sie an.\n"
    "\n"
    "SET [Variable=[Zeichenfolge]]\n"
    "\n"
    "  Variable      Der Name der Umgebungsvariablen.\n"
    "  Zeichenfolge  Der Wert der Variablen.\n"
    "\n"
    "Ohne Parameter zeigt SET alle Variablen an. SET Variable= entfernt\n"
    "die Variable. In Stapeldateien steht %Variable% für ihren Wert.\n"
    "Die Änderungen gelten nur für den Befehlsinterpreter.",
    // TIME
    "Stellt die Systemzeit ein oder zeigt sie an.\n"
    "\n"
    "TIME [Zeit]\n"
    "\n"
    "  Zeit  Eine Uhrzeit in der Form SS:MM[:ss[,hh]].\n"
    "\n"
    "Ohne Parameter zeigt TIME die Uhrzeit und fragt nach einer neuen;\n"
    "die Eingabetaste behält sie. Eine eingegebene Zeit wird geprüft,\n"
    "aber nicht eingestellt: die Uhr des Systems bleibt, wie sie ist.",
    // TRUENAME
    "Gibt den 'wahren' Dateinamen an, ohne Berücksichtigung etwaiger Umleitungen mit\n"
    "SUBST, JOIN oder ASSIGN.\n"
    "\n"
    "TRUENAME [Laufwerk:][Pfad][Dateiname]\n"
    "\n"
    "Zeigt den vollständigen Namen mit Laufwerk und Pfad an, in\n"
    "Großbuchstaben. Ohne Parameter den des aktuellen Verzeichnisses.",
    // TYPE
    "Zeigt den Inhalt einer Textdatei an.\n"
    "\n"
    "TYPE [Laufwerk:][Pfad]Dateiname\n"
    "\n"
    "Der Text wird im Zeichensatz der Codeseite 850 gezeigt, bis zum\n"
    "Dateiendezeichen (Strg+Z).",
    // VER
    "Zeigt die Nummer der verwendeten MS-DOS-Version an.\n"
    "\n"
    "VER",
    // VERIFY
    "Legt fest, ob MS-DOS überwachen soll, daß Dateien korrekt auf Datenträger\n"
    "geschrieben werden.\n"
    "\n"
    "VERIFY [ON | OFF]\n"
    "\n"
    "Ohne Parameter zeigt VERIFY die aktuelle Einstellung an.",
    // VOL
    "Zeigt die Bezeichnung und Seriennummer eines Datenträgers an (falls vorhanden).\n"
    "\n"
    "VOL [Laufwerk:]",
};

}  // namespace

void RegisterCommandHelp() {
  for (int i = 0; i < 20; ++i) {
    const std::string ansi = sys::Utf8ToAnsi(kCommandHelp[i]);
    std::vector<uint8_t> bytes(ansi.begin(), ansi.end());
    bytes.push_back(0);
    sys::RegisterCustom(RT_COMMAND_HELP, IDR_FIRST_COMMAND_HELP + i, std::move(bytes));
  }
}

}  // namespace startel
