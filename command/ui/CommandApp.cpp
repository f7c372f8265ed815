#include "command/ui/CommandApp.h"

#include <thread>

#include "command/core/Interpreter.h"
#include "command/core/LineParser.h"
#include "command/core/ProgramSearch.h"
#include "command/ui/WindowConsole.h"
#include "platform/dos/DosPath.h"
#include "platform/gui/Application.h"
#include "platform/gui/DosWindow.h"
#include "platform/system/CodePage.h"
#include "platform/system/Module.h"
#include "platform/system/OemUnicode.h"
#include "platform/system/WinExec.h"

namespace command {
namespace {

// The DOS directory of the program, where the suite's programs lie.
std::string ProgramDirectory() {
  const std::string module = sys::GetModuleFileName();
  std::string dir = dos::SplitPath(module).dir;
  if (dir.size() > 3 && dir.back() == '\\') dir.pop_back();
  return sys::AnsiToOem(dir);
}

}  // namespace

Invocation ReadInvocation(const std::vector<std::string>& args) {
  Invocation inv;
  if (args.empty() || (args.size() == 1 && OemUpper(args[0]) == "/C")) {
    inv.title = "DOS-Eingabeaufforderung";
    return inv;
  }
  if (OemUpper(args[0]) == "/C") {
    // As "sh -c": one argument is the line as typed; words the caller's shell split are
    // joined so that each stays the word it was.
    inv.mode = Invocation::Mode::Line;
    inv.line = sys::JoinCommandWords(std::vector<std::string>(args.begin() + 1, args.end()));
    inv.title = sys::OemToAnsi(inv.line);
    return inv;
  }
  inv.mode = Invocation::Mode::Batch;
  inv.batch = args[0];
  // Each word the caller's shell split stays one parameter.
  inv.args.assign(args.begin() + 1, args.end());
  inv.title = sys::OemToAnsi(args[0]);
  return inv;
}

int RunCommand(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Switches stay as typed; a host path becomes its DOS form.
    std::string dos = arg.size() <= 3 && arg[0] == '/' ? sys::Utf8ToAnsi(arg) : dos::ArgumentToDos(arg);
    // A path in a "/c" line stays one name, blanks and all.
    if (i > 1 && dos != sys::Utf8ToAnsi(arg) && sys::AnsiUpper(args[0]) == "/C") dos = sys::QuoteCommandWord(dos);
    args.push_back(sys::AnsiToOem(dos));
  }
  const Invocation inv = ReadInvocation(args);

  gui::DosWindow::PrepareFont();
  gui::Application app("command");
  auto window = std::make_unique<gui::DosWindow>(inv.title);
  const std::shared_ptr<gui::DosTerminal> terminal = window->Terminal();
  app.SetMainWindow(std::move(window));

  int errorLevel = 0;
  std::thread worker([&inv, terminal, &errorLevel] {
    WindowConsole console(terminal);
    Interpreter interpreter(console, Environment::FromHost(ProgramDirectory()));
    switch (inv.mode) {
      case Invocation::Mode::Prompt:
        interpreter.Interactive();
        break;
      case Invocation::Mode::Line:
        interpreter.RunLine(inv.line);
        break;
      case Invocation::Mode::Batch:
        interpreter.SetEcho(true);
        interpreter.RunBatch(inv.batch, inv.args);
        break;
    }
    errorLevel = interpreter.ErrorLevel();
    // A hidden window has nobody to read it or press the key that would close it.
    const bool hidden = sys::StartedShowState() == sys::SW_HIDE;
    if (inv.mode == Invocation::Mode::Prompt || hidden) {
      terminal->CloseWindow();
    } else {
      // Windows closed the window at once; here the user reads the output first.
      terminal->Finish("Fertig (ERRORLEVEL " + std::to_string(errorLevel) +
                       ") - eine Taste oder Schlie\xDF" "en beendet das Fenster.");
    }
  });
  app.Run();
  // The closed window has told the worker to stop whatever still runs.
  worker.join();
  return errorLevel;
}

}  // namespace command
