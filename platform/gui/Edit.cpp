#include "platform/gui/Edit.h"

#include <memory>
#include <optional>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/gui/Application.h"
#include "platform/gui/CanvasImpl.h"
#include "platform/gui/EditMenu.h"
#include "platform/gui/Native.h"
#include "platform/gui/WindowImpl.h"
#include "platform/system/CodePage.h"

namespace gui {

namespace {

// The platform's edit controls hold at most this many characters when no limit is set.
constexpr int kNoLimit = 32767;
// The margins QLineEdit itself keeps beside and above the text inside its contents rectangle.
constexpr int kInnerMarginX = 2;
constexpr int kInnerMarginY = 1;

class EditWidget : public QLineEdit {
 public:
  explicit EditWidget(Edit& edit) : edit(edit) {
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QLineEdit::textChanged, this, [this] { this->edit.NotifyParent(EN_CHANGE); });
  }

  Edit::KeyDownHook keyDownHook;
  Edit::CharHook charHook;
  bool autoHScroll = true;
  bool upperCase = false;

  void PasteFirstLine() { detail::PasteFirstLine(this); }

  void SetBorder(bool on) {
    border = on;
    setFrame(on);
    PlaceText();
  }

 protected:
  void changeEvent(QEvent* e) override {
    QLineEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange) PlaceText();
  }

  void focusOutEvent(QFocusEvent* e) override {
    // The platform's edits keep their selection while another window, a menu, a dialog or a
    // click elsewhere has the focus: the next typed character still replaces the text, and
    // Cut and Copy stay usable. QLineEdit drops it for most reasons, so it is put back.
    const bool selected = hasSelectedText();
    const int start = selectionStart(), length = int(selectedText().size());
    const bool cursorAtStart = cursorPosition() == start;
    QLineEdit::focusOutEvent(e);
    if (selected && !hasSelectedText()) {
      if (cursorAtStart) setSelection(start + length, -length);
      else setSelection(start, length);
    }
  }

  bool event(QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
        // A hook or the window may take Tab; otherwise focus moves on as usual.
        if (Swallowed(k)) return true;
        return QLineEdit::event(e);
      }
    }
    return QLineEdit::event(e);
  }

  void keyPressEvent(QKeyEvent* e) override {
    if (Swallowed(e)) return;
    if (e == QKeySequence::Paste) {
      PasteFirstLine();
      return;
    }
    if ((e->modifiers() & Qt::AltModifier) && !(e->modifiers() & Qt::ControlModifier)) {
      // Alt with a letter is a menu key, never typing.
      e->ignore();
      return;
    }
    QString text = e->text();
    const bool typing = !text.isEmpty() && text[0].isPrint() &&
                        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typing) {
      if (upperCase) text = native::ToQt(sys::AnsiUpper(native::FromQt(text)));
      if (native::FromQt(text) == "?" && text != "?") {
        MessageBeep();  // not in the ANSI set
        return;
      }
      if (!Room(text)) {
        MessageBeep();
        return;
      }
      if (text != e->text()) {
        QKeyEvent changed(e->type(), e->key(), e->modifiers(), text);
        QLineEdit::keyPressEvent(&changed);
        return;
      }
    }
    QLineEdit::keyPressEvent(e);
  }

 private:
  // Runs the key-down hook, WMKeyDown and the character hook; true when the key is gone.
  bool Swallowed(QKeyEvent* e) {
    const uint16_t vk = native::VirtualKey(e->key());
    const unsigned mods = native::Modifiers(e->modifiers());
    if (vk != 0) {
      if (keyDownHook && keyDownHook(vk, mods)) {
        e->accept();
        return true;
      }
      edit.WMKeyDown(vk, mods);
    }
    const bool alt = (e->modifiers() & Qt::AltModifier) && !(e->modifiers() & Qt::ControlModifier);
    if (!e->text().isEmpty() && !alt) {
      const std::string ansi = native::FromQt(e->text().left(1));
      if (ansi.size() == 1 && charHook && charHook(ansi[0])) {
        e->accept();
        return true;
      }
      if (ansi.size() == 1) edit.WMChar(ansi[0]);
    }
    return false;
  }

  // Whether a typed character may go in: within the limit and, where the field does not
  // scroll, within its width. Once one was refused for want of width, so are those after it
  // until the text changes: a narrower one would fit, and the field would hold a text the
  // user never typed ("readme2.tt").
  bool Room(const QString& typed) {
    const int replaced = hasSelectedText() ? int(selectedText().size()) : 0;
    if (text().size() - replaced + typed.size() > maxLength()) return false;
    if (autoHScroll) return true;
    if (!hasSelectedText() && refusedAt && *refusedAt == text()) return false;
    if (FitsWithout(typed)) return true;
    refusedAt = text();
    return false;
  }

  bool FitsWithout(const QString& typed) const {
    QString next = text();
    int start = selectionStart(), length = selectedText().size();
    if (start < 0) {
      start = cursorPosition();
      length = 0;
    }
    next.replace(start, length, typed);
    const QMargins m = textMargins();
    const int room = contentsRect().width() - m.left() - m.right() - 4;
    return fontMetrics().horizontalAdvance(next) <= room;
  }

  // Without a border the text stands where a TextOut at the edit's top left would paint it, so
  // that an edit laid on a painted cell shows the cell's text in place. Centring would lift
  // it in an edit lower than the text, cutting off the accents of capitals.
  void PlaceText() {
    if (border) {
      setTextMargins(0, 0, 0, 0);
      setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      return;
    }
    const int top = detail::CellAscent(font()) - fontMetrics().ascent() - kInnerMarginY;
    setTextMargins(-kInnerMarginX, top, -kInnerMarginX, 0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }

  Edit& edit;
  bool border = true;
  std::optional<QString> refusedAt;  // the text when a character no longer fitted
};

EditWidget* W(const Edit& e) { return static_cast<EditWidget*>(native::Widget(e)); }

}  // namespace

Edit::Edit(Window* parent, int id, const std::string& text, const Rect& rect, int textLimit)
    : Window(parent) {
  auto* w = new EditWidget(*this);
  // Controls write in the system font unless given another.
  w->setFont(detail::ToQFont(SystemFont().GetLogFont()));
  native::SetWidget(*this, w);
  Impl& d = GetImpl();
  d.ownKeys = true;
  d.setText = [w](const std::string& t) { w->setText(native::ToQt(t)); };
  d.getText = [w] { return native::FromQt(w->text()); };
  w->setContentsMargins(0, 0, 0, 0);
  d.applyStyle = [w](uint32_t style) {
    w->SetBorder(style & sys::WS_BORDER);
    w->autoHScroll = style & sys::ES_AUTOHSCROLL;
    w->upperCase = style & sys::ES_UPPERCASE;
    w->setReadOnly(style & sys::ES_READONLY);
  };
  SetId(id);
  SetStyle(GetStyle() | sys::WS_BORDER | sys::WS_TABSTOP);
  LimitText(textLimit);
  w->setText(native::ToQt(text));
  if (!rect.IsEmpty()) MoveWindow(rect, false);
}

void Edit::SetText(const std::string& text) { W(*this)->setText(native::ToQt(text)); }
std::string Edit::GetText() const { return native::FromQt(W(*this)->text()); }
int Edit::GetTextLength() const { return int(GetText().size()); }

void Edit::LimitText(int limit) { W(*this)->setMaxLength(limit > 0 ? limit : kNoLimit); }

int Edit::GetTextLimit() const {
  const int m = W(*this)->maxLength();
  return m == kNoLimit ? 0 : m;
}

void Edit::SetAutoHScroll(bool on) {
  SetStyle(on ? GetStyle() | sys::ES_AUTOHSCROLL : GetStyle() & ~sys::ES_AUTOHSCROLL);
}

void Edit::SetBorder(bool on) {
  SetStyle(on ? GetStyle() | sys::WS_BORDER : GetStyle() & ~sys::WS_BORDER);
}

void Edit::SetReadOnly(bool on) {
  SetStyle(on ? GetStyle() | sys::ES_READONLY : GetStyle() & ~sys::ES_READONLY);
}

void Edit::SetSelection(int start, int end) {
  EditWidget* w = W(*this);
  const int length = int(w->text().size());
  if (end < 0 || end > length) end = length;
  if (start < 0) start = 0;
  if (start > end) std::swap(start, end);
  w->setSelection(start, end - start);
}

void Edit::GetSelection(int& start, int& end) const {
  EditWidget* w = W(*this);
  if (w->hasSelectedText()) {
    start = w->selectionStart();
    end = w->selectionEnd();
  } else {
    start = end = w->cursorPosition();
  }
}

void Edit::SelectAll() { W(*this)->selectAll(); }

bool Edit::Undo() {
  EditWidget* w = W(*this);
  if (!w->isUndoAvailable()) return false;
  w->undo();
  return true;
}

bool Edit::CanUndo() const { return W(*this)->isUndoAvailable(); }
void Edit::Cut() { W(*this)->cut(); }
void Edit::Copy() { W(*this)->copy(); }
void Edit::Paste() { W(*this)->PasteFirstLine(); }

void Edit::Clear() {
  EditWidget* w = W(*this);
  if (w->hasSelectedText()) w->del();
}

void Edit::Insert(const std::string& text) { W(*this)->insert(native::ToQt(text)); }

void Edit::SetKeyDownHook(KeyDownHook hook) { W(*this)->keyDownHook = std::move(hook); }
void Edit::SetCharHook(CharHook hook) { W(*this)->charHook = std::move(hook); }

bool Edit::DefaultCommand(int id) {
  switch (id) {
    case CM_EDITCUT: Cut(); return true;
    case CM_EDITCOPY: Copy(); return true;
    case CM_EDITPASTE: Paste(); return true;
    case CM_EDITDELETE: Clear(); return true;
    case CM_EDITCLEAR: SetText({}); return true;
    case CM_EDITUNDO: Undo(); return true;
    default: return false;
  }
}

}  // namespace gui
