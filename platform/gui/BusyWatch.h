#pragma once

#include <memory>

namespace gui {

/// For a long job that runs in the program's own thread (a search through a large file): while
/// one exists, the windows go on painting when the job asks, the user's input goes nowhere (no
/// menu or window can change what the job works on), and Escape asks the job to stop.
class BusyWatch {
 public:
  BusyWatch();
  ~BusyWatch();
  BusyWatch(const BusyWatch&) = delete;
  BusyWatch& operator=(const BusyWatch&) = delete;

  /// Called by the job between steps: at the first call and then every few hundredths of a
  /// second the waiting events are handled (repaints; a key pressed meanwhile). True once
  /// Escape was pressed, or the program is to end.
  bool StopWanted();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace gui
