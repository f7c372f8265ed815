/*
 * Supplies the texts the commands show, as compile-time constants, and declares the function that
 * turns a DOS error code into such a text. The constants hold UTF-8, so code that prints one
 * itself converts it first, as the system commands do with their Oem helper before Out and
 * OutLine; Fail and Message are handed the constant as it stands. Some constants are whole
 * messages, others are pieces to be joined to a value. Blanks at the edges of a piece are
 * therefore part of the text and must survive an edit.
 */
#pragma once

#include <string>

#include "platform/dos/DosError.h"

// The interpreter's messages, as a German DOS wrote them (UTF-8 here, code page 850 on the
// console).
namespace command::msg {

inline constexpr const char* kBadCommand = "Befehl oder Dateiname nicht gefunden";
inline constexpr const char* kFileNotFound = "Datei nicht gefunden";
inline constexpr const char* kPathNotFound = "Pfad nicht gefunden";
inline constexpr const char* kInvalidDirectory = "Ungültiges Verzeichnis";
inline constexpr const char* kAccessDenied = "Zugriff verweigert";
inline constexpr const char* kInvalidDrive = "Ungültige Laufwerksangabe";
inline constexpr const char* kInvalidParameter = "Ungültiger Parameter";
inline constexpr const char* kInvalidSwitch = "Ungültige Option";
inline constexpr const char* kTooManyParameters = "Zu viele Parameter";
inline constexpr const char* kParameterMissing = "Erforderlicher Parameter fehlt";
// SET answers with this when the text has no '=' or only blanks before it, as in "SET =X".
inline constexpr const char* kSyntaxError = "Syntaxfehler";
inline constexpr const char* kLabelNotFound = "Sprungmarke nicht gefunden";
inline constexpr const char* kBatchNotFound = "Stapelverarbeitungsdatei nicht gefunden";
inline constexpr const char* kTooDeep = "Zu viele verschachtelte Stapelverarbeitungsdateien";
inline constexpr const char* kAbortBatch = "Stapelverarbeitung abbrechen (J/N)?";
inline constexpr const char* kPause = "Drücken Sie eine beliebige Taste . . .";
inline constexpr const char* kEchoOn = "ECHO ist eingeschaltet (ON)";
inline constexpr const char* kEchoOff = "ECHO ist ausgeschaltet (OFF)";
inline constexpr const char* kVerifyOn = "VERIFY ist eingeschaltet (ON)";
inline constexpr const char* kVerifyOff = "VERIFY ist ausgeschaltet (OFF)";
// VERIFY gives this for a word other than ON and OFF; the word is upper-cased before the test, so
// "on" is accepted.
inline constexpr const char* kOnOrOff = "ON oder OFF angeben";
// PATH shows this both when the variable is not set and when it is empty, which is the state "PATH
// ;" leaves behind.
inline constexpr const char* kNoPath = "Kein Suchpfad";
// CHCP prints this without an argument and for "850" alike. The number is fixed in the text, so it
// has to change together with the test in CmdChcp.
inline constexpr const char* kCodePage = "Aktive Codeseite: 850";
inline constexpr const char* kInvalidCodePage = "Ungültige Codeseite - nur 850 wird unterstützt";
inline constexpr const char* kNoDevice = "Das Steuergerät kann nicht gewechselt werden - die Ein- und Ausgabe bleibt in diesem Fenster";
// ClockCommand appends the date directly, so the trailing blank is what separates the two.
inline constexpr const char* kCurrentDate = "Gegenwärtiges Datum: ";
inline constexpr const char* kNewDate = "Geben Sie das neue Datum ein (TT.MM.JJ): ";
// A bad date on the command line ends DATE with this text; one typed at the prompt shows it and
// the question comes again.
inline constexpr const char* kInvalidDate = "Ungültiges Datum";
inline constexpr const char* kCurrentTime = "Gegenwärtige Uhrzeit: ";
inline constexpr const char* kNewTime = "Geben Sie die neue Uhrzeit ein: ";
inline constexpr const char* kInvalidTime = "Ungültige Uhrzeit";
// The answer to a valid date or time, whether given as an argument or typed at the prompt: the
// value is parsed, then dropped.
inline constexpr const char* kClockKept =
    "Datum und Uhrzeit des Systems werden hier nicht geändert; die Systemuhr bleibt, wie sie ist.";
inline constexpr const char* kSure = "Sind Sie sicher (J/N)?";
inline constexpr const char* kAllFiles = "Alle Dateien im Verzeichnis werden gelöscht!";
inline constexpr const char* kDeleteOne = "    Löschen (J/N)?";
inline constexpr const char* kDuplicateName = "Doppelter Dateiname oder Datei nicht gefunden";
inline constexpr const char* kCannotMakeDir = "Verzeichnis kann nicht erstellt werden";
inline constexpr const char* kCannotRemoveDir = "Ungültiger Pfad, kein Verzeichnis oder Verzeichnis nicht leer";
inline constexpr const char* kRemoveCurrentDir = "Aktuelles Verzeichnis kann nicht entfernt werden";
inline constexpr const char* kCopyOntoItself = "Datei kann nicht auf sich selbst kopiert werden";
inline constexpr const char* kFilesCopied = " Datei(en) kopiert";
// The leading blank leaves room for a name put directly before it.
inline constexpr const char* kOverwrite = " überschreiben (Ja/Nein/Alle)?";
inline constexpr const char* kVerifyFailed = "Überprüfungsfehler - die Kopie weicht vom Original ab";
inline constexpr const char* kNoLabel = " hat keine Bezeichnung";
inline constexpr const char* kVolumeIn = " Datenträger in Laufwerk ";
inline constexpr const char* kSerial = " Seriennummer des Datenträgers: ";
inline constexpr const char* kDirectoryOf = " Verzeichnis von ";
inline constexpr const char* kFiles = " Datei(en)";
inline constexpr const char* kBytes = " Byte";
inline constexpr const char* kBytesFree = " Byte frei";
inline constexpr const char* kTotalListed = "Anzahl angezeigter Dateien:";
// The parenthesis stays open here; whoever prints this adds the rest and closes it.
inline constexpr const char* kContinued = "(Fortsetzung von ";
inline constexpr const char* kNotExecutable = "Programm kann nicht ausgeführt werden";
inline constexpr const char* kNoMemory = "Nicht genügend Speicher";
inline constexpr const char* kWriteFault = "Schreibfehler - der Datenträger ist voll oder nicht beschreibbar";
inline constexpr const char* kReadFault = "Lesefehler";
inline constexpr const char* kNotSameDevice = "Nicht dasselbe Gerät";
inline constexpr const char* kTooManyOpen = "Zu viele offene Dateien";
inline constexpr const char* kNestedFor = "FOR kann nicht verschachtelt werden";
inline constexpr const char* kLineTooLong = "Die Eingabezeile ist zu lang";
// PATH, PROMPT and SET report this when the environment refuses the new value.
inline constexpr const char* kNoEnvironmentSpace = "Nicht genügend Platz im Umgebungsbereich";

/// The message of a DOS error code.
std::string ErrorText(dos::IoCode code);

}  // namespace command::msg
