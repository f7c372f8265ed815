#include "platform/gui/dialogs/Look.h"

#include <QApplication>

#include "platform/gui/dialogs/BorStyle.h"
#include "platform/gui/dialogs/DialogFont.h"

namespace gui {

void EnableDialogLook() {
  if (!qApp || dynamic_cast<detail::BorStyle*>(QApplication::style())) return;
  auto* style = new detail::BorStyle;
  QApplication::setStyle(style);
  QApplication::setPalette(style->standardPalette());
  // Message boxes and other stock windows speak in the dialogs' font.
  QApplication::setFont(detail::DialogFont("MS Sans Serif", 8));
}

}  // namespace gui
