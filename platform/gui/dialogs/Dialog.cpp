/*
 * Builds a window from a dialog template, creating a control for each template entry, and then
 * runs its keyboard handling and its by-id access to the controls. Build converts dialog units to
 * pixels with the template's font, fills the entry table in template order and then installs an
 * application-wide event filter that turns keys into focus moves, clicks and commands. That order
 * is also the tab order, and the group numbers counted during Build drive radio buttons and arrow
 * keys. The item methods look an entry up by id and use its kind to choose the class to cast to.
 * Closing runs through Ok or Cancel to EndDialog, which ends the modal loop started by Execute or
 * destroys a modeless dialog.
 */
#include "platform/gui/dialogs/Dialog.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "platform/gui/Application.h"
#include "platform/gui/Edit.h"
#include "platform/gui/Native.h"
#include "platform/gui/WindowManager.h"
#include "platform/gui/dialogs/BorStyle.h"
#include "platform/gui/dialogs/DialogControls.h"
#include "platform/gui/dialogs/DialogFont.h"
#include "platform/gui/dialogs/Look.h"
#include "platform/system/CodePage.h"

namespace gui {

using detail::ButtonControl;
using detail::ComboBoxControl;
using detail::ControlKind;
using detail::ListBoxControl;
using detail::MultiLineEditControl;
using detail::ShadeControl;
using detail::StaticControl;

namespace {

// A control of a template that is not an edit: one of the Qt widgets of DialogControls.h in
// a framework window, so that its notifications take the parent's response table.
class DialogItem : public Window {
 public:
  DialogItem(Window* parent, int id, uint32_t style) : Window(parent, {}, WindowKind::Child) {
    SetId(id);
    SetStyle(style);
  }
};

// Kinds that may hold the focus. Labels, icons, shades and group boxes are left out, so Tab, the
// arrows and a label's letter pass over them.
bool IsFocusable(ControlKind kind) {
  switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::Edit:
    case ControlKind::MultiLineEdit:
    case ControlKind::ListBox:
    case ControlKind::ComboBox: return true;
    default: return false;
  }
}

// Used when a resource id is not found. It is a static because the delegated constructor takes a
// reference, and the result is a dialog without controls.
const sys::DialogTemplate& EmptyTemplate() {
  static const sys::DialogTemplate empty;
  return empty;
}

// Goes through the ANSI code page, so labels meet the same conversion as captions and edit texts,
// which are passed on as ANSI strings.
QString TemplateText(const std::string& utf8) { return detail::FromAnsi(sys::Utf8ToAnsi(utf8)); }

}  // namespace

// The control table and the keyboard logic. It is a QObject so that it can filter application
// events and be the context of the click connections, which end when it is destroyed.
struct Dialog::Items : public QObject {
  // kind is what makes the casts valid: it tells which control class widget points to, and for
  // Edit that window is an Edit. The two pointers do not own anything.
  struct Entry {
    int id = -1;
    ControlKind kind = ControlKind::Static;
    uint32_t style = 0;
    // Number of the run of controls this one belongs to, counted up in Build at WS_GROUP. Radio
    // exclusion and arrow keys compare it.
    int group = 0;
    Window* window = nullptr;
    QWidget* widget = nullptr;

    // The low four bits of a shade's style hold its type. Only the range from BSS_HDIP to
    // BSS_VBUMP is a line; any other shade counts as a frame.
    bool IsLine() const {
      const uint32_t shade = style & 0x0F;
      return kind == ControlKind::Shade && shade >= sys::BSS_HDIP && shade <= sys::BSS_VBUMP;
    }
    bool IsFrame() const { return (kind == ControlKind::Shade && !IsLine()) || kind == ControlKind::GroupBox; }
  };

  // Panels and group frames lie beneath every other control, the lines drawn in them too;
  // lowered in template order, a divider listed after its frame would go beneath it.
  void StackFrames() const {
    // lower() sends a widget to the very bottom, so the pass that runs last ends up lowest: first
    // the lines go under the controls, then the frames go under the lines.
    for (const Entry& entry : entries)
      if (entry.IsLine()) entry.widget->lower();
    for (const Entry& entry : entries)
      if (entry.IsFrame()) entry.widget->lower();
  }

  Dialog* dialog = nullptr;
  sys::DialogTemplate tmpl;
  QFont font;
  detail::BaseUnits units;
  // In template order. The click handlers keep indexes into this vector, so entries must not be
  // removed or reordered once Build has made them.
  std::vector<Entry> entries;
  // True only while Execute is running. EndDialog reads it to choose between ending the modal loop
  // and destroying the window.
  bool modal = false;

  // An id of -1 never matches, so controls carrying it cannot be reached by id. With duplicate ids
  // the first in template order wins.
  const Entry* Find(int id) const {
    for (const Entry& entry : entries)
      if (entry.id == id && id != -1) return &entry;
    return nullptr;
  }
  // Descendants count too, because the focus can sit on an inner widget such as the line edit of
  // an editable combo box. The result is -1 when the focus is on none of the controls.
  int IndexOfWidget(const QWidget* widget) const {
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].widget && (entries[i].widget == widget || entries[i].widget->isAncestorOf(widget)))
        return static_cast<int>(i);
    return -1;
  }
  // isHidden looks at the control's own state and not at whether its window is on screen, which
  // lets SetupWindow ask before the dialog is first mapped.
  bool CanFocus(const Entry& entry) const {
    return IsFocusable(entry.kind) && entry.widget && entry.widget->isEnabled() &&
           !entry.widget->isHidden();
  }
  // A single-line edit has its text selected on arrival, so typing replaces it. Multi-line edits
  // keep their selection.
  void FocusEntry(const Entry& entry) {
    entry.window->SetFocus();
    if (entry.kind == ControlKind::Edit) static_cast<Edit*>(entry.window)->SelectAll();
  }

  // Auto radio buttons uncheck the other radio buttons of their group.
  void RadioChecked(const Entry& checked) {
    // setChecked does not emit clicked, so unchecking the others neither comes back into Clicked
    // nor sends BN_CLICKED for them.
    for (const Entry& entry : entries)
      if (&entry != &checked && entry.group == checked.group &&
          entry.kind == ControlKind::RadioButton)
        static_cast<ButtonControl*>(entry.widget)->setChecked(false);
  }

  // Reached by mouse clicks and by the click() calls of the keyboard code alike. The group is
  // brought up to date before the parent is notified, so a BN_CLICKED handler already sees the
  // final checks.
  void Clicked(size_t index) {
    const Entry& entry = entries[index];
    auto* button = static_cast<ButtonControl*>(entry.widget);
    if (entry.kind == ControlKind::RadioButton && button->IsAuto() && button->isChecked())
      RadioChecked(entry);
    entry.window->NotifyParent(BN_CLICKED);
  }

  // Walks the table from the entry after or before from, wrapping at the ends, to the next enabled
  // and visible tab stop. A from of -1 going forward begins at entry 0. If nothing qualifies, the
  // focus stays where it is.
  void MoveTab(int from, bool forward) {
    const int count = static_cast<int>(entries.size());
    for (int step = 1; step <= count; ++step) {
      // Adding count before the second remainder keeps the index from going negative. With 5
      // entries, stepping back once from 0 gives (-1 % 5 + 5) % 5 = 4.
      const int i = ((from + (forward ? step : -step)) % count + count) % count;
      const Entry& entry = entries[i];
      if (!(entry.style & sys::WS_TABSTOP) || !CanFocus(entry)) continue;
      // A radio group is one stop: leaving it skips its own buttons.
      if (from >= 0 && entries[from].kind == ControlKind::RadioButton &&
          entry.kind == ControlKind::RadioButton && entry.group == entries[from].group)
        continue;
      // Tabbing into a radio group lands on its checked button.
      if (entry.kind == ControlKind::RadioButton) {
        // The checked button is taken even if it has no WS_TABSTOP itself. When none is checked,
        // or the checked one cannot take focus, the stop that was found gets the focus.
        for (const Entry& other : entries)
          if (other.group == entry.group && other.kind == ControlKind::RadioButton &&
              static_cast<ButtonControl*>(other.widget)->isChecked() && CanFocus(other)) {
            FocusEntry(other);
            return;
          }
      }
      FocusEntry(entry);
      return;
    }
  }

  // Moves the focus to the next or previous member of the current group, wrapping around. from
  // must be a valid index; the event filter calls this only with a button focused.
  void MoveInGroup(int from, bool forward) {
    const Entry& current = entries[from];
    std::vector<int> members;
    for (size_t i = 0; i < entries.size(); ++i) {
      const Entry& entry = entries[i];
      if (entry.group != current.group || !CanFocus(entry)) continue;
      // From a radio button the arrows go to the radio buttons of its group only.
      if (current.kind == ControlKind::RadioButton && entry.kind != ControlKind::RadioButton)
        continue;
      members.push_back(static_cast<int>(i));
    }
    // Nothing moves when the group offers no second control, or when the current one cannot take
    // focus and so is not in the list.
    auto at = std::find(members.begin(), members.end(), from);
    if (members.size() < 2 || at == members.end()) return;
    const int pos = static_cast<int>(at - members.begin());
    const int size = static_cast<int>(members.size());
    // Adding size keeps the step back from going below zero. In a group with members 3, 4 and 5,
    // going forward from 5 gives (2 + 1 + 3) % 3 = 0, so entry 3 is next.
    const Entry& next = entries[members[(pos + (forward ? 1 : -1) + size) % size]];
    FocusEntry(next);
    auto* button = static_cast<ButtonControl*>(next.widget);
    // Arriving on an auto radio button also selects it. click() is used instead of setChecked so
    // that Clicked runs, unchecks the rest and notifies the parent.
    if (next.kind == ControlKind::RadioButton && button->IsAuto()) button->click();
  }

  // Looks for a control with this letter, which the caller has put in lower case. True means the
  // key is used up, even if no control could take the focus.
  bool Mnemonic(QChar letter, int from) {
    const int count = static_cast<int>(entries.size());
    for (int step = 1; step <= count; ++step) {
      // The search begins after the focused entry and reaches that entry last, so repeating a
      // letter shared by several controls goes through them in turn. Without focus it begins at
      // entry 0.
      const int i = ((from < 0 ? -1 : from) + step + count) % count;
      const Entry& entry = entries[i];
      // A hidden or disabled label is skipped as well, so its letter does not lead to the control
      // behind it.
      if (entry.widget && (!entry.widget->isEnabled() || entry.widget->isHidden())) continue;
      QString text;
      if (entry.kind == ControlKind::Shade)
        text = static_cast<ShadeControl*>(entry.widget)->Text();
      else if (entry.kind == ControlKind::Static && !(entry.style & sys::SS_NOPREFIX))
        text = static_cast<StaticControl*>(entry.widget)->Text();
      else if (entry.kind == ControlKind::PushButton || entry.kind == ControlKind::CheckBox ||
               entry.kind == ControlKind::RadioButton)
        text = static_cast<ButtonControl*>(entry.widget)->Text();
      if (detail::MnemonicOf(text) != letter) continue;
      if (entry.kind == ControlKind::Shade || entry.kind == ControlKind::Static) {
        // A label's letter goes to the control after it.
        for (int k = 1; k < count; ++k) {
          const Entry& target = entries[(i + k) % count];
          if (CanFocus(target)) {
            FocusEntry(target);
            return true;
          }
        }
        // The letter belonged to a label but nothing can take the focus. The key still counts as
        // handled and does not go on to the focused control.
        return true;
      }
      FocusEntry(entry);
      static_cast<ButtonControl*>(entry.widget)->click();
      return true;
    }
    return false;
  }

  // Enter presses the focused push button first, then the first push button marked as default, and
  // sends IDOK when there is neither. Focus on a check box or radio button does not count as a
  // push button.
  void PressDefault(int focusIndex) {
    if (focusIndex >= 0 && entries[focusIndex].kind == ControlKind::PushButton) {
      static_cast<ButtonControl*>(entries[focusIndex].widget)->click();
      return;
    }
    for (const Entry& entry : entries) {
      if (entry.kind != ControlKind::PushButton ||
          !static_cast<ButtonControl*>(entry.widget)->IsDefault())
        continue;
      // A disabled default button stops the search with a beep. Going on would send IDOK and
      // bypass the button the dialog has disabled.
      if (!entry.widget->isEnabled()) {
        MessageBeep(0);
        return;
      }
      static_cast<ButtonControl*>(entry.widget)->click();
      return;
    }
    dialog->DispatchCommand(IDOK);
  }

  // Installed on the application, so it sees events of other windows too and has to let them
  // through by returning false. Returning true stops the event before its receiver gets it.
  bool eventFilter(QObject* object, QEvent* event) override {
    // spontaneous() is true for a close that comes from the window system. A close made by the
    // program itself is not turned into a cancel.
    if (event->type() == QEvent::Close && object == native::Outer(*dialog) &&
        event->spontaneous()) {
      // The system menu's Close is Cancel.
      event->ignore();
      dialog->DispatchCommand(IDCANCEL);
      return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(object);
    // Several dialogs can be open, each with its own filter; a key is handled only by the one
    // whose window it was sent to.
    if (!widget || widget->window() != native::Outer(*dialog)->window()) return false;
    // Qt offers a key that the focus widget ignores to its parents in turn. Parents between the
    // focus widget and the window are skipped so the key is not handled again for each of them.
    if (!widget->isWindow() && QApplication::focusWidget() != widget) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const int focus = IndexOfWidget(QApplication::focusWidget());
    // Arrow and Enter keys of the number pad carry the keypad flag. Left in, it would make the
    // arrows fail the test for no modifiers below.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const bool onButton = focus >= 0 && (entries[focus].kind == ControlKind::PushButton ||
                                         entries[focus].kind == ControlKind::CheckBox ||
                                         entries[focus].kind == ControlKind::RadioButton);
    switch (key->key()) {
      case Qt::Key_Tab:
        if (mods & (Qt::ControlModifier | Qt::AltModifier)) return false;
        MoveTab(focus, !(mods & Qt::ShiftModifier));
        return true;
      // Qt reports Shift+Tab as this separate key, so it means backwards without looking at the
      // modifiers.
      case Qt::Key_Backtab:
        MoveTab(focus, false);
        return true;
      case Qt::Key_Escape:
        dialog->DispatchCommand(IDCANCEL);
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // While the drop-down list is open, Enter is left to the combo box and does not press the
        // default button.
        if (focus >= 0 && entries[focus].kind == ControlKind::ComboBox &&
            static_cast<ComboBoxControl*>(entries[focus].widget)->view()->isVisible())
          return false;
        PressDefault(focus);
        return true;
      case Qt::Key_Up:
      case Qt::Key_Left:
      case Qt::Key_Down:
      case Qt::Key_Right:
        // Edits, lists and combo boxes keep the arrows for their own caret or selection.
        if (!onButton || mods != Qt::NoModifier) return false;
        MoveInGroup(focus, key->key() == Qt::Key_Down || key->key() == Qt::Key_Right);
        return true;
      default: break;
    }
    // Alt with a letter works from any control. On a button the plain letter is enough, with or
    // without Shift, since nothing is being typed there; in an edit it remains text.
    const QString text = key->text();
    if (text.size() == 1 && text[0].isPrint() &&
        (mods == Qt::AltModifier || (onButton && (mods & ~Qt::ShiftModifier) == 0))) {
      if (Mnemonic(text[0].toLower(), focus)) return true;
    }
    return false;
  }
};

Dialog::Dialog(Window* parent, int resourceId)
    : Dialog(parent, sys::FindDialog(resourceId) ? *sys::FindDialog(resourceId) : EmptyTemplate()) {}

// The template is copied, so the caller's may go away and the references returned by GetTemplate
// and GetClassName hold for the life of the dialog. The back pointer is set before Build because
// the filter installed there uses it.
Dialog::Dialog(Window* parent, const sys::DialogTemplate& dialogTemplate)
    : Window(parent, sys::Utf8ToAnsi(dialogTemplate.caption), WindowKind::Popup),
      items(std::make_unique<Items>()) {
  EnableDialogLook();
  items->dialog = this;
  items->tmpl = dialogTemplate;
  Build();
}

// The filter goes first, so no key or close event reaches it while the dialog's members and its
// base are being destroyed.
Dialog::~Dialog() { qApp->removeEventFilter(items.get()); }

// Runs once, from the constructor. Font and units come first because every MapDialogRect call
// depends on them, and the event filter comes last, when the table is complete.
void Dialog::Build() {
  const sys::DialogTemplate& t = items->tmpl;
  items->font = detail::DialogFont(t.fontName, t.fontSize);
  items->units = detail::DialogBaseUnits(items->font);
  SetStyle(t.style);
  SetBackgroundColor(RGB(0xC0, 0xC0, 0xC0));

  QWidget* client = native::Widget(*this);
  client->setFont(items->font);
  client->setAutoFillBackground(true);
  const Rect size = MapDialogRect(Rect::FromSize(0, 0, t.cx, t.cy));
  client->setFixedSize(size.Width(), size.Height());
  QWidget* outer = native::Outer(*this);
  // CustomizeWindowHint turns off the default title bar hints, so the window gets only the buttons
  // added here for the styles of the template.
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (t.style & sys::WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  // Qt::Dialog includes the bit of Qt::Window, so clearing it removes both and Window has to be
  // put back. A dialog without a parent becomes an ordinary top-level window, and only such a one
  // can have a minimize button.
  if (!GetParent()) flags = (flags & ~Qt::Dialog) | Qt::Window;
  if ((t.style & sys::WS_MINIMIZEBOX) && !GetParent()) flags |= Qt::WindowMinimizeButtonHint;
  outer->setWindowFlags(flags);
  detail::SetDialogFrame(outer, !(flags & Qt::WindowMinimizeButtonHint));
  // A dialog keeps the size its template gives unless the template asks for a sizing frame.
  if (!(t.style & sys::WS_THICKFRAME)) outer->layout()->setSizeConstraint(QLayout::SetFixedSize);
  outer->setObjectName(QString::fromStdString(t.className));
  const Rect place = MapDialogRect(Rect::FromSize(t.x, t.y, 0, 0));
  Point origin{place.left, place.top};
  // The template position counts from the parent's client area, while move() on the outer window
  // wants screen coordinates. Without a parent it is used as it stands.
  if (GetParent()) origin = GetParent()->ClientToScreen(origin);
  outer->move(origin.x, origin.y);
  if (t.menuId != 0) AssignMenu(t.menuId);

  int group = 0;
  for (size_t i = 0; i < t.controls.size(); ++i) {
    const sys::DialogControl& c = t.controls[i];
    Items::Entry entry;
    entry.id = c.id;
    entry.kind = detail::KindOf(c);
    entry.style = c.style | sys::WS_CHILD | sys::WS_VISIBLE;
    // A control with WS_GROUP opens a new group that lasts until the next one. With the flag on
    // controls 0 and 3 of five, the groups are 0, 0, 0, 1, 1.
    if (i > 0 && (c.style & sys::WS_GROUP)) ++group;
    entry.group = group;
    const QString text = TemplateText(c.text);
    Rect rect = MapDialogRect(Rect::FromSize(c.x, c.y, c.cx, c.cy));
    // An Edit is a framework window already, so it needs no DialogItem around it and its entry is
    // completed here.
    if (entry.kind == ControlKind::Edit) {
      auto* edit = new Edit(this, c.id, sys::Utf8ToAnsi(c.text), rect);
      edit->SetStyle(entry.style);
      edit->SetAutoHScroll(c.style & sys::ES_AUTOHSCROLL);
      edit->SetBorder(c.style & sys::WS_BORDER);
      edit->SetReadOnly(c.style & sys::ES_READONLY);
      entry.window = edit;
      entry.widget = native::Widget(*edit);
      if (c.style & sys::ES_READONLY) detail::ShowReadOnlyAsDisabled(entry.widget);
      items->entries.push_back(entry);
      continue;
    }
    auto* item = new DialogItem(this, c.id, entry.style);
    // Taken before the entry is added, so it is the place the entry will get. The click handler
    // keeps this number and not a pointer, which would dangle when the vector grows.
    const size_t index = items->entries.size();
    Items* owner = items.get();
    auto notify = [item](int, int code) { item->NotifyParent(code); };
    QWidget* widget = nullptr;
    switch (entry.kind) {
      case ControlKind::Shade: widget = new ShadeControl(nullptr, c.style, text); break;
      case ControlKind::Icon: {
        auto* icon = new StaticControl(nullptr, c.style, {});
        // For an icon the text of the template is the number of the icon resource. The size comes
        // from the picture, or is 32 by 32 if there is none, and the template's size is ignored.
        const QPixmap pixmap = detail::IconPixmap(std::atoi(c.text.c_str()));
        icon->SetPixmap(pixmap);
        const int w = pixmap.isNull() ? 32 : pixmap.width();
        const int h = pixmap.isNull() ? 32 : pixmap.height();
        rect = Rect::FromSize(rect.left, rect.top, w, h);
        widget = icon;
        break;
      }
      case ControlKind::PushButton:
      case ControlKind::CheckBox:
      case ControlKind::RadioButton:
      case ControlKind::GroupBox: {
        auto* button = new ButtonControl(nullptr, c.id, entry.kind, c.style, text);
        QObject::connect(button, &QAbstractButton::clicked, owner,
                         [owner, index] { owner->Clicked(index); });
        widget = button;
        break;
      }
      case ControlKind::MultiLineEdit: {
        auto* edit = new MultiLineEditControl(nullptr, c.style);
        edit->setPlainText(text);
        // Connected after the first text is set, so filling in the template's text sends no
        // EN_CHANGE. The limit is read at each change, which lets LimitText set it later; zero or
        // less means no limit.
        QObject::connect(edit, &QPlainTextEdit::textChanged, owner, [item, edit] {
          if (edit->limit > 0 && edit->toPlainText().size() > edit->limit) {
            edit->undo();
            MessageBeep(0);
            return;
          }
          item->NotifyParent(EN_CHANGE);
        });
        widget = edit;
        break;
      }
      case ControlKind::ListBox:
        widget = new ListBoxControl(nullptr, c.id, c.style, notify);
        break;
      case ControlKind::ComboBox: {
        auto* combo = new ComboBoxControl(nullptr, c.id, c.style, notify);
        combo->setFont(items->font);
        // The template height of a combo box includes its dropped list. With units.cy of 16 the
        // closed box is 24 high, and a height of 120 leaves (120 - 24) / 16 = 6 visible rows. At
        // least one row is kept, and the control itself gets only the closed height.
        const int closed = items->units.cy + 8;
        combo->setMaxVisibleItems(std::max(1, (rect.Height() - closed) / items->units.cy));
        rect.bottom = rect.top + closed;
        widget = combo;
        break;
      }
      default: widget = new StaticControl(nullptr, c.style, text); break;
    }
    native::SetWidget(*item, widget);
    widget->setFont(items->font);
    item->MoveWindow(rect, false);
    entry.window = item;
    entry.widget = widget;
    items->entries.push_back(entry);
  }
  items->StackFrames();
  qApp->installEventFilter(items.get());
}

// Shows the dialog modally and returns the value given to EndDialog. Without an application object
// it returns IDCANCEL and shows nothing. The dialog object must outlive the call, as the flag is
// reset afterwards.
int Dialog::Execute() {
  Application* app = GetApplication();
  if (!app) return IDCANCEL;
  items->modal = true;
  const int result = app->ExecDialog(*this);
  items->modal = false;
  return result;
}

// For a modeless dialog the result is dropped, because no Execute call is waiting for it.
void Dialog::EndDialog(int result) {
  if (items->modal)
    EndModal(result);
  else
    Destroy();
}

// CanClose can refuse, and the dialog then stays open. Cancel does not ask.
void Dialog::Ok() {
  if (CanClose()) EndDialog(IDOK);
}

void Dialog::Cancel() { EndDialog(IDCANCEL); }

// Gives IDOK and IDCANCEL their meaning here, whether they come from a button, from Enter or
// Escape, or from the system menu's Close.
bool Dialog::DefaultCommand(int id) {
  if (id == IDOK) {
    Ok();
    return true;
  }
  if (id == IDCANCEL) {
    Cancel();
    return true;
  }
  return Window::DefaultCommand(id);
}

void Dialog::SetupWindow() {
  Window::SetupWindow();
  // The fixed size is set before the window first maps: window managers read it then.
  native::Outer(*this)->layout()->activate();
  items->StackFrames();
  // The first focus goes to the first usable tab stop in template order. If there is none, the
  // focus is left alone.
  for (const Items::Entry& entry : items->entries) {
    if ((entry.style & sys::WS_TABSTOP) && items->CanFocus(entry)) {
      items->FocusEntry(entry);
      break;
    }
  }
}

const sys::DialogTemplate& Dialog::GetTemplate() const { return items->tmpl; }

Rect Dialog::MapDialogRect(const Rect& du) const {
  const QRect r =
      detail::MapDialogRect(items->units, du.left, du.top, du.Width(), du.Height());
  return Rect::FromSize(r.x(), r.y(), r.width(), r.height());
}

const std::string& Dialog::GetClassName() const { return items->tmpl.className; }

// An icon that cannot be found leaves the present one in place.
void Dialog::SetIcon(int iconResourceId) {
  const QPixmap pixmap = detail::IconPixmap(iconResourceId);
  if (!pixmap.isNull()) native::Outer(*this)->setWindowIcon(QIcon(pixmap));
}

Window* Dialog::GetItem(int id) const {
  const Items::Entry* entry = items->Find(id);
  return entry ? entry->window : nullptr;
}

// Returns the text in the ANSI code page. An unknown id and a kind without text, such as a list
// box or an icon, both give an empty string.
std::string Dialog::GetDlgItemText(int id, size_t maxLen) const {
  const Items::Entry* entry = items->Find(id);
  if (!entry) return {};
  std::string text;
  switch (entry->kind) {
    case ControlKind::Edit: text = static_cast<Edit*>(entry->window)->GetText(); break;
    case ControlKind::MultiLineEdit: {
      QString plain = static_cast<MultiLineEditControl*>(entry->widget)->toPlainText();
      // Qt separates lines with a single newline. The pairs are made before the length is cut, so
      // each line break counts as two characters towards maxLen.
      plain.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
      text = detail::ToAnsi(plain);
      break;
    }
    case ControlKind::Shade: text = detail::ToAnsi(static_cast<ShadeControl*>(entry->widget)->Text()); break;
    case ControlKind::Static: text = detail::ToAnsi(static_cast<StaticControl*>(entry->widget)->Text()); break;
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::GroupBox:
      text = detail::ToAnsi(static_cast<ButtonControl*>(entry->widget)->Text());
      break;
    case ControlKind::ComboBox:
      text = detail::ToAnsi(static_cast<ComboBoxControl*>(entry->widget)->currentText());
      break;
    default: break;
  }
  // maxLen counts a terminating zero as a C buffer would: 5 lets through 4 characters. Zero means
  // no limit.
  if (maxLen > 0 && text.size() > maxLen - 1) text.resize(maxLen - 1);
  return text;
}

void Dialog::SetDlgItemText(int id, const std::string& text) {
  const Items::Entry* entry = items->Find(id);
  if (!entry) return;
  const QString qtext = detail::FromAnsi(text);
  switch (entry->kind) {
    // The Edit takes the ANSI string directly; the Qt controls below get the converted text.
    case ControlKind::Edit: static_cast<Edit*>(entry->window)->SetText(text); break;
    case ControlKind::MultiLineEdit:
      static_cast<MultiLineEditControl*>(entry->widget)->setPlainText(qtext);
      break;
    case ControlKind::Shade: static_cast<ShadeControl*>(entry->widget)->SetText(qtext); break;
    case ControlKind::Static: static_cast<StaticControl*>(entry->widget)->SetText(qtext); break;
    case ControlKind::PushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::GroupBox: static_cast<ButtonControl*>(entry->widget)->SetText(qtext); break;
    case ControlKind::ComboBox: {
      auto* combo = static_cast<ComboBoxControl*>(entry->widget);
      // Only an editable combo box has free text. For a plain drop-down list the call does
      // nothing.
      if (combo->isEditable()) combo->setEditText(qtext);
      break;
    }
    default: break;
  }
}

// Sets this one button and sends no BN_CLICKED. As Clicked does not run, the other radio buttons
// of the group are not unchecked by it; CheckRadioButton does that for a range of ids.
void Dialog::CheckDlgButton(int id, unsigned check) {
  const Items::Entry* entry = items->Find(id);
  if (entry && (entry->kind == ControlKind::CheckBox || entry->kind == ControlKind::RadioButton))
    static_cast<ButtonControl*>(entry->widget)->setChecked(check != BST_UNCHECKED);
}

unsigned Dialog::IsDlgButtonChecked(int id) const {
  const Items::Entry* entry = items->Find(id);
  if (entry && (entry->kind == ControlKind::CheckBox || entry->kind == ControlKind::RadioButton))
    return static_cast<ButtonControl*>(entry->widget)->isChecked() ? BST_CHECKED : BST_UNCHECKED;
  return BST_UNCHECKED;
}

void Dialog::CheckRadioButton(int firstId, int lastId, int checkId) {
  // Both ends are included. For ids 10 to 12 with 11 to check, the values passed are 0, 1, 0. Ids
  // in the range that are no check box or radio button are passed over.
  for (int id = firstId; id <= lastId; ++id) CheckDlgButton(id, id == checkId);
}

void Dialog::EnableDlgItem(int id, bool enable) {
  if (Window* item = GetItem(id)) item->EnableWindow(enable);
}

bool Dialog::IsDlgItemEnabled(int id) const {
  Window* item = GetItem(id);
  return item && item->IsWindowEnabled();
}

void Dialog::FocusDlgItem(int id) {
  if (const Items::Entry* entry = items->Find(id)) items->FocusEntry(*entry);
}

void Dialog::LimitText(int id, int limit) {
  const Items::Entry* entry = items->Find(id);
  if (!entry) return;
  if (entry->kind == ControlKind::Edit) static_cast<Edit*>(entry->window)->LimitText(limit);
  if (entry->kind == ControlKind::MultiLineEdit)
    static_cast<MultiLineEditControl*>(entry->widget)->limit = limit;
  if (entry->kind == ControlKind::ComboBox) {
    auto* combo = static_cast<ComboBoxControl*>(entry->widget);
    // A limit of zero or less goes back to 32767, the default of QLineEdit. A combo box that is
    // not editable has no line edit and is left alone.
    if (combo->lineEdit()) combo->lineEdit()->setMaxLength(limit > 0 ? limit : 32767);
  }
}

// Returns what the control's own AddString gives. LB_ERR stands for an unknown id or the wrong
// kind, for combo boxes too.
int Dialog::AddString(int id, const std::string& text) {
  const Items::Entry* entry = items->Find(id);
  if (!entry) return LB_ERR;
  if (entry->kind == ControlKind::ListBox)
    return static_cast<ListBoxControl*>(entry->widget)->AddString(detail::FromAnsi(text));
  if (entry->kind == ControlKind::ComboBox)
    return static_cast<ComboBoxControl*>(entry->widget)->AddString(detail::FromAnsi(text));
  return LB_ERR;
}

int Dialog::InsertString(int id, int index, const std::string& text) {
  const Items::Entry* entry = items->Find(id);
  if (!entry) return LB_ERR;
  if (entry->kind == ControlKind::ListBox)
    return static_cast<ListBoxControl*>(entry->widget)->InsertString(index, detail::FromAnsi(text));
  if (entry->kind == ControlKind::ComboBox)
    return static_cast<ComboBoxControl*>(entry->widget)->InsertString(index, detail::FromAnsi(text));
  return LB_ERR;
}

void Dialog::ResetContent(int id) {
  const Items::Entry* entry = items->Find(id);
  if (!entry) return;
  if (entry->kind == ControlKind::ListBox) {
    auto* list = static_cast<ListBoxControl*>(entry->widget);
    // Clearing can change the current item. The blocker holds the list's Qt signals back until the
    // end of the block, so slots connected to them do not run.
    const QSignalBlocker quiet(list);
    list->clear();
  }
  if (entry->kind == ControlKind::ComboBox) {
    auto* combo = static_cast<ComboBoxControl*>(entry->widget);
    const QSignalBlocker quiet(combo);
    combo->clear();
  }
}

int Dialog::GetCount(int id) const {
  const Items::Entry* entry = items->Find(id);
  if (!entry) return LB_ERR;
  if (entry->kind == ControlKind::ListBox) return static_cast<ListBoxControl*>(entry->widget)->count();
  if (entry->kind == ControlKind::ComboBox) return static_cast<ComboBoxControl*>(entry->widget)->count();
  return LB_ERR;
}

// An index outside the list gives an empty string, the same as an unknown id, so compare with
// GetCount where the difference matters.
std::string Dialog::GetString(int id, int index) const {
  const Items::Entry* entry = items->Find(id);
  if (!entry || index < 0) return {};
  if (entry->kind == ControlKind::ListBox) {
    auto* list = static_cast<ListBoxControl*>(entry->widget);
    return index < list->count() ? detail::ToAnsi(list->Text(index)) : std::string();
  }
  if (entry->kind == ControlKind::ComboBox) {
    auto* combo = static_cast<ComboBoxControl*>(entry->widget);
    return index < combo->count() ? detail::ToAnsi(combo->itemText(index)) : std::string();
  }
  return {};
}

// LB_ERR means an unknown id or a control that is neither a list box nor a combo box; otherwise
// the control's own CurSel answers.
int Dialog::GetCurSel(int id) const {
  const Items::Entry* entry = items->Find(id);
  if (!entry) return LB_ERR;
  if (entry->kind == ControlKind::ListBox) return static_cast<ListBoxControl*>(entry->widget)->CurSel();
  if (entry->kind == ControlKind::ComboBox) return static_cast<ComboBoxControl*>(entry->widget)->CurSel();
  return LB_ERR;
}

void Dialog::SetCurSel(int id, int index) {
  const Items::Entry* entry = items->Find(id);
  if (!entry) return;
  if (entry->kind == ControlKind::ListBox) static_cast<ListBoxControl*>(entry->widget)->SetCurSel(index);
  if (entry->kind == ControlKind::ComboBox) static_cast<ComboBoxControl*>(entry->widget)->SetCurSel(index);
}

}  // namespace gui
