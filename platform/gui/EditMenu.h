#pragma once

#include <memory>

class QLineEdit;
class QMenu;
class QWidget;

namespace gui::detail {

/// The context menu of a line or text edit with the old platform's German items (Rückgängig,
/// Ausschneiden, Kopieren, Einfügen, Löschen, Alles markieren), enabled as they apply; null
/// for any other widget.
std::unique_ptr<QMenu> EditContextMenu(QWidget* edit);
/// A single-line edit takes pasted text up to its first line break, as the platform's did; a
/// pasted line break would otherwise land in the text (and in a table field) as a byte.
void PasteFirstLine(QLineEdit* edit);
/// Every edit of the application shows that menu on a right click (the Qt application's filter).
void InstallEditMenus();

}  // namespace gui::detail
