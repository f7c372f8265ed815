/*
 * Installs BorStyle and then its palette on the application, and does nothing while no application
 * object exists or when a BorStyle is already in place.
 */
#include "platform/gui/dialogs/Look.h"

#include <QApplication>

#include "platform/gui/ApplicationImpl.h"
#include "platform/gui/dialogs/BorStyle.h"

namespace gui {

namespace detail {

void InstallLook() {
  if (!qApp || dynamic_cast<BorStyle*>(QApplication::style())) return;
  auto* style = new BorStyle;
  QApplication::setStyle(style);
  QApplication::setPalette(style->standardPalette());
}

}  // namespace detail

void EnableDialogLook() {
  detail::QtApplication();
  detail::InstallLook();
}

}  // namespace gui
