/*
 * Builds a modal chooser from Qt widgets and reports the picked row. The list widget holds all the
 * state: the accessors look it up and read or set it there, so the caller can still ask for the
 * selection after the modal run. Choose ends the run with IDOK, the cancel paths with IDCANCEL.
 */
#include "platform/gui/MoreWindowsDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "platform/gui/Native.h"

namespace gui {

namespace {

// Finds the list by its type, which works as long as the dialog contains a single QListWidget.
QListWidget* ListOf(const Window& dialog) { return native::Widget(dialog)->findChild<QListWidget*>(); }

}  // namespace

// The window title is ANSI, hence the \xE4 escape, while the Qt labels take QStrings.
MoreWindowsDialog::MoreWindowsDialog(Window* owner, const std::vector<std::string>& titles, int current)
    : Window(owner, "Fenster ausw\xE4hlen", WindowKind::Popup) {
  constexpr int kWidth = 320, kHeight = 260;
  QWidget* client = native::Widget(*this);
  auto* layout = new QVBoxLayout(client);
  auto* label = new QLabel(QStringLiteral("&Fenster:"), client);
  auto* list = new QListWidget(client);
  // Lets the mnemonic of the label move the focus to the list.
  label->setBuddy(list);
  for (const std::string& title : titles) list->addItem(native::ToQt(title));
  // An index outside the list is ignored.
  if (current >= 0 && current < list->count()) list->setCurrentRow(current);
  auto* buttons = new QDialogButtonBox(client);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
  ok->setDefault(true);
  layout->addWidget(label);
  layout->addWidget(list);
  layout->addWidget(buttons);
  // `client` is the context object, so the connections end with the widget.
  QObject::connect(buttons, &QDialogButtonBox::accepted, client, [this] { Choose(); });
  QObject::connect(buttons, &QDialogButtonBox::rejected, client, [this] { EndModal(IDCANCEL); });
  QObject::connect(list, &QListWidget::itemActivated, client, [this] { Choose(); });
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), client);
  QObject::connect(escape, &QShortcut::activated, client, [this] { EndModal(IDCANCEL); });
  native::Outer(*this)->resize(kWidth, kHeight);
  list->setFocus();
}

int MoreWindowsDialog::GetCount() const { return ListOf(*this)->count(); }

std::string MoreWindowsDialog::GetString(int row) const {
  const QListWidgetItem* item = ListOf(*this)->item(row);
  // Qt returns null for a row out of range, which becomes an empty string.
  return item ? native::FromQt(item->text()) : std::string();
}

int MoreWindowsDialog::GetSelection() const { return ListOf(*this)->currentRow(); }

void MoreWindowsDialog::SetSelection(int row) { ListOf(*this)->setCurrentRow(row); }

void MoreWindowsDialog::Choose() {
  // Without a selected row the dialog stays open.
  if (GetSelection() < 0) return;
  EndModal(IDOK);
}

}  // namespace gui
