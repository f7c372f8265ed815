#include "platform/gui/dialogs/Look.h"

#include <QApplication>

#include "platform/gui/dialogs/BorStyle.h"

namespace gui {

void EnableDialogLook() {
  if (!qApp || dynamic_cast<detail::BorStyle*>(QApplication::style())) return;
  auto* style = new detail::BorStyle;
  QApplication::setStyle(style);
  QApplication::setPalette(style->standardPalette());
}

}  // namespace gui
