// The help texts of the internal commands, as the suite's command interpreter runs them.
#include <string>
#include <vector>

#include "platform/system/CodePage.h"
#include "startel/resources/StartelIds.h"
#include "startel/resources/StartelResources.h"

namespace startel {

namespace {

// One text per internal command, found by position alone: entry i belongs to the name with string
// id 246 + i and is registered as resource 101 + i. COPY, for example, is entry 3, so its name is
// string 249 and its help resource 104. Inserting, removing or moving a text therefore means
// changing the names in StartelStrings in the same way. The comma after each text matters too:
// without it the compiler joins two neighbouring literals into one entry, and the commands after
// it would get the help of the command that follows them.
const char* const kCommandHelp[] = {
    // CD
    "Wechselt das aktuelle Verzeichnis oder zeigt dessen Namen an.\n"
    "\n"
    "CHDIR [Laufwerk:][Pfad]\n"
    "CHDIR [..]\n"
    "CD [Laufwerk:][Pfad]\n"
    "CD [..]\n"
    "\n"
    "  ..   das übergeordnete Verzeichnis; im\n"
    "       Stammverzeichnis bleibt CD dort.\n"
    "\n"
    "CD Laufwerk: zeigt das aktuelle Verzeichnis des\n"
    "Laufwerks an, CD ohne Parameter das aktuelle\n"
    "Laufwerk und Verzeichnis. Der Wechsel gilt nur\n"
    "im Befehlsinterpreter und endet mit ihm.",
    // CHCP
    "Wechselt die aktuelle Codeseite oder zeigt deren Nummer an.\n"
    "\n"
    "CHCP [nnn]\n"
    "\n"
    "  nnn  Nummer einer Codeseite.\n"
    "\n"
    "Ohne Parameter zeigt CHCP die aktive Codeseite an:\n"
    "850. Andere Codeseiten werden abgelehnt.",
    // CLS
    "Löscht den Bildschirminhalt.\n"
    "\n"
    "CLS",
    // COPY
    "Kopiert eine oder mehrere Dateien an eine andere Position.\n"
    "\n"
    "COPY [/A | /B] Quelle [/A | /B]\n"
    "     [+ Quelle [/A | /B] [+ ...]]\n"
    "     [Ziel [/A | /B]] [/V]\n"
    "\n"
    "  Quelle  zu kopierende Datei(en); * und ?\n"
    "          sind erlaubt.\n"
    "  /A      eine Textdatei (bis zum Dateiende-\n"
    "          zeichen Strg+Z).\n"
    "  /B      eine Binärdatei.\n"
    "  Ziel    Verzeichnis und/oder Name der\n"
    "          neuen Datei(en).\n"
    "  /V      prüft die geschriebenen Dateien.\n"
    "\n"
    "Mit + werden Dateien zu einer verbunden. Ist das\n"
    "Ziel ein Verzeichnis, behalten die Kopien ihre\n"
    "Namen. Eine Datei wird nie auf sich selbst kopiert.\n"
    "Jede Kopie entsteht in einer temporären Datei und\n"
    "ersetzt das Ziel erst, wenn sie vollständig ist.",
    // CTTY
    "Wechselt das Ein-/Ausgabegerät für die Steuerung Ihres Systems.\n"
    "\n"
    "CTTY Gerät\n"
    "\n"
    "  Gerät  das neue Gerät, etwa AUX oder COM1.\n"
    "\n"
    "Der Befehlsinterpreter arbeitet immer in seinem\n"
    "Fenster; jedes andere Gerät wird abgelehnt.",
    // DATE
    "Wechselt das eingestellte Datum oder zeigt es an.\n"
    "\n"
    "DATE [Datum]\n"
    "\n"
    "  Datum  ein Datum als TT.MM.JJ oder TT.MM.JJJJ.\n"
    "\n"
    "Ohne Parameter zeigt DATE das heutige Datum und\n"
    "fragt nach einem neuen; die Eingabetaste behält es.\n"
    "Ein eingegebenes Datum wird geprüft, aber nicht\n"
    "eingestellt: die Uhr des Rechners bleibt, wie sie\n"
    "ist.",
    // DEL
    "Löscht eine oder mehrere Dateien.\n"
    "\n"
    "DEL   [Laufwerk:][Pfad]Dateiname [/P]\n"
    "ERASE [Laufwerk:][Pfad]Dateiname [/P]\n"
    "\n"
    "  Dateiname  die zu löschende(n) Datei(en);\n"
    "             * und ? sind erlaubt.\n"
    "  /P         fragt vor jeder Datei nach.\n"
    "\n"
    "Vor dem Löschen aller Dateien (*.*) fragt DEL\n"
    "\"Sind Sie sicher (J/N)?\". Schreibgeschützte Dateien\n"
    "werden nicht gelöscht.",
    // DIR
    "Listet die Dateien und Unterverzeichnisse eines Verzeichnisses auf.\n"
    "\n"
    "DIR [Laufwerk:][Pfad][Dateiname] [/P] [/W]\n"
    "    [/A[[:]Attribute]] [/O[[:]Folge]] [/S] [/B]\n"
    "\n"
    "  Dateiname  was gelistet wird; * und ? erlaubt.\n"
    "  /P   hält nach jeder Bildschirmseite an.\n"
    "  /W   breit: nur Namen, mehrere je Zeile.\n"
    "  /A   nur Dateien mit diesen Attributen:\n"
    "       D Verzeichnisse, R schreibgeschützt,\n"
    "       H versteckt; -D, -R, -H: ohne sie.\n"
    "  /O   sortiert: N Name, E Erweiterung,\n"
    "       S Größe, D Datum und Zeit, G Verzeich-\n"
    "       nisse zuerst; -N usw. kehrt die Folge um.\n"
    "  /S   auch alle Unterverzeichnisse.\n"
    "  /B   nur die Namen, ohne Kopf und Summen.\n"
    "\n"
    "Die Liste beginnt mit Laufwerk und Verzeichnis und\n"
    "endet mit der Zahl der Dateien, ihren Bytes und\n"
    "dem freien Platz. Lange Namen stehen vollständig.",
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
    "  ;   löscht den Suchpfad: Programme werden nur\n"
    "      im aktuellen Verzeichnis gesucht.\n"
    "\n"
    "Ohne Parameter zeigt PATH den Suchpfad an. Die\n"
    "Pfade sind Pfade der DOS-Laufwerke; der Suchpfad\n"
    "gilt nur im Befehlsinterpreter.",
    // PROMPT
    "Modifiziert die MS-DOS-Eingabeaufforderung.\n"
    "\n"
    "PROMPT [Text]\n"
    "\n"
    "  Text  die neue Eingabeaufforderung, mit:\n"
    "        $P Laufwerk und Verzeichnis\n"
    "        $N Laufwerk      $G >     $L <\n"
    "        $D Datum         $B |     $Q =\n"
    "        $T Uhrzeit       $$ $     $_ neue Zeile\n"
    "        $V Version       $E Escape\n"
    "\n"
    "Ohne Parameter gilt wieder $P$G.",
    // RD
    "Entfernt (löscht) ein Verzeichnis.\n"
    "\n"
    "RMDIR [Laufwerk:]Pfad\n"
    "RD    [Laufwerk:]Pfad\n"
    "\n"
    "Das Verzeichnis muß leer sein; das aktuelle\n"
    "Verzeichnis kann nicht entfernt werden.",
    // REN
    "Benennt eine oder mehrere Dateien um.\n"
    "\n"
    "RENAME [Laufwerk:][Pfad]Dateiname1 Dateiname2\n"
    "REN    [Laufwerk:][Pfad]Dateiname1 Dateiname2\n"
    "\n"
    "  Dateiname1  die umzubenennende(n) Datei(en);\n"
    "              * und ? sind erlaubt.\n"
    "  Dateiname2  der neue Name; * und ? behalten\n"
    "              die Zeichen des alten Namens.\n"
    "\n"
    "Für die neue Datei kann kein anderes Laufwerk und\n"
    "kein anderes Verzeichnis angegeben werden.",
    // SET
    "Setzt oder entfernt MS-DOS-Umgebungsvariablen oder zeigt sie an.\n"
    "\n"
    "SET [Variable=[Zeichenfolge]]\n"
    "\n"
    "  Variable      Name der Umgebungsvariablen.\n"
    "  Zeichenfolge  ihr neuer Wert.\n"
    "\n"
    "Ohne Parameter zeigt SET alle Variablen an;\n"
    "SET Variable= entfernt die Variable. In Stapel-\n"
    "dateien steht %Variable% für ihren Wert. Die\n"
    "Änderungen gelten nur im Befehlsinterpreter.",
    // TIME
    "Stellt die Systemzeit ein oder zeigt sie an.\n"
    "\n"
    "TIME [Zeit]\n"
    "\n"
    "  Zeit  eine Uhrzeit als SS:MM[:ss[,hh]].\n"
    "\n"
    "Ohne Parameter zeigt TIME die Uhrzeit und fragt\n"
    "nach einer neuen; die Eingabetaste behält sie.\n"
    "Eine eingegebene Zeit wird geprüft, aber nicht\n"
    "eingestellt: die Uhr des Rechners bleibt, wie sie\n"
    "ist.",
    // TRUENAME
    "Gibt den 'wahren' Dateinamen an, ohne Berücksichtigung etwaiger Umleitungen mit\n"
    "SUBST, JOIN oder ASSIGN.\n"
    "\n"
    "TRUENAME [Laufwerk:][Pfad][Dateiname]\n"
    "\n"
    "Zeigt den vollständigen Namen mit Laufwerk und\n"
    "Pfad, in Großbuchstaben; ohne Parameter den des\n"
    "aktuellen Verzeichnisses.",
    // TYPE
    "Zeigt den Inhalt einer Textdatei an.\n"
    "\n"
    "TYPE [Laufwerk:][Pfad]Dateiname\n"
    "\n"
    "Der Text erscheint im Zeichensatz der Codeseite\n"
    "850, bis zum Dateiendezeichen (Strg+Z).",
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
    "Ohne Parameter zeigt VERIFY die Einstellung an.",
    // VOL
    "Zeigt die Bezeichnung und Seriennummer eines Datenträgers an (falls vorhanden).\n"
    "\n"
    "VOL [Laufwerk:]",
};

}  // namespace

// Called at the end of RegisterStartelResources. It turns each literal into a block of bytes that
// ends in a zero and files it as a custom resource, so that the help of a command is found by id,
// like a dialog or a string. The literals stay untouched; what is registered is a converted copy.
// A new command needs its text in kCommandHelp, its name in StartelStrings and a higher bound in
// the loop below.
void RegisterCommandHelp() {
  // The bound is written out and has to equal the number of entries in kCommandHelp, whose size
  // the compiler takes from the initializer. A larger bound would read past the array, a smaller
  // one would leave the last commands without help. The resource ids run from 101 for CD to 120
  // for VOL, beside the string ids 246 to 265.
  for (int i = 0; i < 20; ++i) {
    // The literals are UTF-8, in which an umlaut takes two bytes. The stored bytes are ANSI text,
    // so a reader must not decode them as UTF-8 again, and there can be fewer of them than in the
    // literal. A pure ASCII text such as that of VER keeps its bytes.
    const std::string ansi = sys::Utf8ToAnsi(kCommandHelp[i]);
    // The range leaves out the string's terminator, and the change from char to uint8_t keeps the
    // bit pattern of a character above 127 even where char is signed.
    std::vector<uint8_t> bytes(ansi.begin(), ansi.end());
    // The vector is a bare run of bytes, so the end of the text has to be stored with it for a
    // reader that takes it as a C string. The VER text has 56 characters and so fills 57 bytes.
    bytes.push_back(0);
    // The bytes are given away here. Each pass builds a new vector, so the one moved from is not
    // used again.
    sys::RegisterCustom(RT_COMMAND_HELP, IDR_FIRST_COMMAND_HELP + i, std::move(bytes));
  }
}

}  // namespace startel
