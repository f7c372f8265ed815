// A directory shortened for its line from any text and any room: a path that fits is shown
// whole; otherwise the text keeps its drive, shows "\...\" and ends in the path's last folder,
// and it is never longer than the path it stands for by more than the dots.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/gui/dialogs/DirListing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using fuzzing::Check;
  if (size < 1) return 0;
  const int room = data[0];
  const std::string path(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto width = [](const std::string& text) { return int(text.size()); };
  const std::string shown = gui::ShortenPath(path, room, width);
  if (int(path.size()) <= room) {
    Check(shown == path, "a path that fits is shown whole");
    return 0;
  }
  if (shown == path) return 0;  // nothing in it to leave out
  const size_t first = path.find('\\'), last = path.find_last_of('\\');
  Check(shown.compare(0, first, path, 0, first) == 0, "the drive stays");
  Check(shown.compare(first, 5, "\\...\\") == 0, "the middle is left out as \\...\\");
  const std::string lastFolder = path.substr(last);
  Check(shown.size() >= lastFolder.size() &&
            shown.compare(shown.size() - lastFolder.size(), lastFolder.size(), lastFolder) == 0,
        "the last folder stays");
  Check(shown.size() <= path.size() + 4, "never longer than the path but for the dots");
  Check(path.size() >= shown.size() - 4 &&
            path.compare(path.size() - (shown.size() - first - 4), shown.size() - first - 4, shown,
                         first + 4, std::string::npos) == 0,
        "what follows the dots is the path's own end");
  return 0;
}
