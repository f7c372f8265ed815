#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Whether a host program is a desktop program (it opens windows of its own) or a terminal
// program, from what the host knows about it: the shared libraries its ELF file names, and
// the desktop entries installed on the system.
namespace startel {

/// Reads `size` bytes at `offset` of the file into `out` (what there is of them); false when
/// they are not all there.
using ReadAt = std::function<bool(uint64_t offset, size_t size, std::string& out)>;

/// The libraries a dynamically linked ELF program names (DT_NEEDED), in its order, read from
/// its program headers as the loader reads them. Empty for anything else (a script, a static
/// or damaged file); never reads outside what `read` gives.
std::vector<std::string> NeededLibraries(const ReadAt& read);

/// True when one of the libraries draws windows (X11, Wayland, GTK, Qt GUI, SDL, ...).
bool NamesWindowingLibrary(const std::vector<std::string>& libraries);

/// True when a desktop entry ("applications/*.desktop" below one of `dataDirs`) starts the
/// program: its Exec or TryExec names the host path, or the program's name as a bare word.
bool HasDesktopEntry(const std::string& hostProgram, const std::vector<std::string>& dataDirs);

/// The data folders of the desktop: $XDG_DATA_HOME (or ~/.local/share) and $XDG_DATA_DIRS
/// (or /usr/local/share:/usr/share).
std::vector<std::string> DesktopDataDirs();

/// The program (the first word) of a desktop entry's Exec value, quotes removed.
std::string ExecProgram(const std::string& exec);

}  // namespace startel
