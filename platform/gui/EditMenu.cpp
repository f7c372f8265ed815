/*
 * Gives single-line and plain-text edits a German context menu in place of Qt's own, and holds the
 * paste rules for single-line fields. A filter on the application catches context-menu events,
 * EditContextMenu reads the edit's state into an EditState, and AddItems turns that into enabled
 * or grey items. PasteFirstLine also serves the keyboard and the paste command of Edit, so these
 * ways of pasting refuse the same texts.
 */
#include "platform/gui/EditMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include <functional>

#include "platform/gui/Application.h"
#include "platform/gui/Native.h"

namespace gui::detail {

namespace {

// What the menu needs of either kind of edit.
struct EditState {
  bool readOnly = false;
  bool canUndo = false;
  bool selection = false;
  bool visibleText = true;  // not a password
  bool empty = true;
};

QMenu* AddItems(QMenu* menu, const EditState& s, std::function<void()> undo, std::function<void()> cut,
                std::function<void()> copy, std::function<void()> paste, std::function<void()> erase,
                std::function<void()> selectAll) {
  // Read once while the menu is built; a clipboard without text, such as one with only a picture,
  // leaves the paste item grey.
  const bool clip = !QGuiApplication::clipboard()->text().isEmpty();
  auto add = [menu](const char* name, const char* text, bool enabled, std::function<void()> act) {
    QAction* a = menu->addAction(QString::fromUtf8(text));
    a->setObjectName(QLatin1String(name));
    a->setEnabled(enabled);
    // With the menu as the context object, the connection ends when the menu is destroyed.
    QObject::connect(a, &QAction::triggered, menu, std::move(act));
  };
  add("edit-undo", "&Rückgängig", s.canUndo && !s.readOnly, std::move(undo));
  menu->addSeparator();
  add("edit-cut", "&Ausschneiden", s.selection && s.visibleText && !s.readOnly, std::move(cut));
  add("edit-copy", "&Kopieren", s.selection && s.visibleText, std::move(copy));
  add("edit-paste", "E&infügen", clip && !s.readOnly, std::move(paste));
  add("edit-delete", "&Löschen", s.selection && !s.readOnly, std::move(erase));
  menu->addSeparator();
  add("select-all", "Alles &markieren", !s.empty, std::move(selectAll));
  return menu;
}

class EditMenus : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* e) override {
    // The filter sees the events of all the application's objects in its thread, so other types
    // leave at once; the widget test makes the cast below valid.
    if (e->type() != QEvent::ContextMenu || !object->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(object);
    // A text edit gets its clicks through its viewport.
    if (auto* text = qobject_cast<QPlainTextEdit*>(widget->parentWidget()); text && text->viewport() == widget)
      widget = text;
    std::unique_ptr<QMenu> menu = EditContextMenu(widget);
    if (!menu) return false;
    menu->exec(static_cast<QContextMenuEvent*>(e)->globalPos());
    // True stops the event here, so the edit does not open its own menu as well; false above lets
    // it go on as usual.
    return true;
  }
};

}  // namespace

std::unique_ptr<QMenu> EditContextMenu(QWidget* widget) {
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    EditState s;
    s.readOnly = line->isReadOnly();
    s.canUndo = line->isUndoAvailable();
    s.selection = line->hasSelectedText();
    // Any other echo mode greys Cut and Copy, so hidden text cannot reach the clipboard through
    // this menu.
    s.visibleText = line->echoMode() == QLineEdit::Normal;
    s.empty = line->text().isEmpty();
    auto menu = std::make_unique<QMenu>(line);
    AddItems(menu.get(), s, [line] { line->undo(); }, [line] { line->cut(); }, [line] { line->copy(); },
             [line] { PasteFirstLine(line); }, [line] { line->del(); }, [line] { line->selectAll(); });
    return menu;
  }
  if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
    EditState s;
    s.readOnly = text->isReadOnly();
    s.canUndo = text->document()->isUndoAvailable();
    s.selection = text->textCursor().hasSelection();
    s.empty = text->document()->isEmpty();
    auto menu = std::make_unique<QMenu>(text);
    // textCursor() returns a copy, but removing text through it changes the document itself, so it
    // need not be set back.
    AddItems(menu.get(), s, [text] { text->undo(); }, [text] { text->cut(); }, [text] { text->copy(); },
             [text] { text->paste(); }, [text] { text->textCursor().removeSelectedText(); },
             [text] { text->selectAll(); });
    return menu;
  }
  return nullptr;
}

void PasteFirstLine(QLineEdit* edit) {
  if (edit->isReadOnly()) return;
  QString clip = QGuiApplication::clipboard()->text();
  // "abc\r\ndef" gives "abc"; a text that starts with a line break gives an empty one, which still
  // deletes a selection, as insert replaces it.
  for (qsizetype i = 0; i < clip.size(); ++i)
    if (clip[i] == u'\r' || clip[i] == u'\n') {
      clip.truncate(i);
      break;
    }
  if (clip.isEmpty() && !edit->hasSelectedText()) return;
  // A character the ANSI set cannot hold is refused as typing refuses it; it would reach the
  // program as "?".
  for (const QChar c : clip)
    if (c != u'?' && native::FromQt(QString(c)) == "?") {
      MessageBeep();
      return;
    }
  // A text longer than the field takes is refused whole, never cut to a text nobody typed.
  const qsizetype replaced = edit->hasSelectedText() ? edit->selectedText().size() : 0;
  // The selection counts as gone: with a limit of 10, a text of 8 and 3 selected, 5 characters fit
  // and 6 are refused.
  if (edit->text().size() - replaced + clip.size() > edit->maxLength()) {
    MessageBeep();
    return;
  }
  edit->insert(clip);
}

void InstallEditMenus() {
  // Made once and kept until the program ends. The application object must exist before this call;
  // Qt does not run a filter twice when it is installed again.
  static EditMenus* menus = new EditMenus;
  qApp->installEventFilter(menus);
}

}  // namespace gui::detail
