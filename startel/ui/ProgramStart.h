#pragma once

#include <string>

#include "startel/ui/Settings.h"

namespace gui {
class Window;
}

// Starting programs and documents.
namespace startel {

/// The command that starts a file: a program (".exe", ".com", ".bat", or a file without
/// extension the host may execute) as itself, a document through its entry in WIN.INI
/// [Extensions] as that entry's program, a blank and the file. Paths with blanks are quoted.
/// False when nothing is known for the file's type (`command` unchanged).
bool FindAssociation(const std::string& file, std::string& command);

/// True for a file Startel starts as a program: ".exe", ".com", ".bat", or a file without
/// extension the host may execute.
bool IsProgramFile(const std::string& file);

/// True when a program file runs in the suite's DOS window rather than on its own: a host
/// program or script (a file without extension) that is no desktop program, as the old platform ran a DOS program in
/// a DOS window. Desktop programs are those a desktop entry of the system starts or that link
/// a windowing library; WIN.INI [DOS-Fenster] NAME=1 or NAME=0 decides first.
bool RunsInDosWindow(const std::string& file);

/// What a command line starts with to run its command in the DOS window.
inline constexpr char kInDosWindow[] = "command.com /c ";

/// The command line that starts a program file: itself, or in the DOS window
/// ("command.com /c PROGRAM").
std::string ProgramCommand(const std::string& file, const std::string& command);

/// The string id of a start error's text: 211 + code where the code has one, else 17.
int StartErrorTextId(unsigned code);

/// Starts the configured editor of the kind on `file` (normal window state). A failure is
/// reported as "%s konnte nicht gestartet werden!" with the program's name.
void StartWithEditor(gui::Window* owner, EditorKind kind, const std::string& file);

}  // namespace startel
