#pragma once

#include <vector>

#include "platform/gui/Window.h"

namespace gui {

class MdiChild;
class MdiFrame;

/// The client area of an MDI frame, holding the children. A program derives from it to follow
/// the children coming and going.
class MdiClient : public Window {
 public:
  explicit MdiClient(MdiFrame& frame);
  ~MdiClient() override;

  /// Creates and shows a constructed child; it becomes the active child.
  bool CreateChild(MdiChild* child);
  /// The children in creation order.
  std::vector<MdiChild*> GetMdiChildren() const;
  MdiChild* GetActiveChild() const;
  /// Activates the next (or previous) child, as Ctrl+F6 does.
  void ActivateNext(bool backwards = false);

  void CascadeChildren();
  void TileChildren();
  /// The minimized children in a row along the bottom.
  void ArrangeIcons();
  /// Asks each child's CanClose in turn; only when all agree are all destroyed. Stops asking at
  /// the first refusal. True when they were closed.
  bool CloseChildren();

  /// After a child was created (the default handling is done).
  virtual void ChildCreated(MdiChild& child);
  /// After a child was destroyed and left the list.
  virtual void ChildDestroyed(MdiChild& child);

  MdiFrame& GetFrame() const { return frame; }

 private:
  friend class MdiChild;
  MdiFrame& frame;
  MdiChild* activeChild = nullptr;
};

}  // namespace gui
