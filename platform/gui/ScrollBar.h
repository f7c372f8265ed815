#pragma once

#include "platform/gui/Window.h"

namespace gui {

/// The scroll-bar control. It moves its own position on every user action (arrows, page areas,
/// thumb dragging, keys) and then notifies its parent with its id and the SB_* action; while the
/// thumb is dragged it notifies SB_THUMBTRACK at every step. Positions set by the program do
/// not notify. Starts with range 0..100, line step 1, page step 10.
class ScrollBar : public Window {
 public:
  ScrollBar(Window* parent, int id, bool horizontal, const Rect& rect = {});

  bool IsHorizontal() const;
  void SetRange(int minimum, int maximum);
  void GetRange(int& minimum, int& maximum) const;
  /// Sets the position, kept within the range; no notification. Returns the previous one.
  int SetPosition(int position);
  int GetPosition() const;
  void SetLineStep(int step);
  void SetPageStep(int step);
  int GetLineStep() const;
  int GetPageStep() const;

  /// Acts on a key as when focused: Up/Left one line back, Down/Right one line on, PgUp/PgDn a
  /// page, Home the minimum, End the maximum; then notifies. False for any other key.
  bool HandleKey(uint16_t virtualKey);
  /// Performs an action (SB_LINEUP ... SB_BOTTOM) as the user would, then notifies.
  void DoAction(int action);
  /// The mouse wheel turned by `delta` (120ths of a notch, positive away from the user): line
  /// steps up or down, WheelScrollLines a notch, each notified; a step the parent undoes (a
  /// value it cannot store) ends the turn.
  void Wheel(int delta);

  void WMKeyDown(uint16_t virtualKey, unsigned modifiers) override;

 private:
  int wheelRest = 0;  // what a fine-grained wheel turned short of a notch
};

}  // namespace gui
