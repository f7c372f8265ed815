/*
 * Turns the class names and style bits of Windows dialog templates into Qt widgets that look and
 * act like the old controls. KindOf sorts an entry into a ControlKind, and each widget's
 * constructor then reads the style bits it needs. Shades, statics and buttons paint themselves
 * from their stored text and state, so a setter stores the new value and asks for a repaint. Edits
 * enforce their rules through validators. List and combo boxes report id and code through a
 * NotifyFn, and their quiet flag keeps changes made by program calls from being reported as the
 * user's selection.
 */
#include "platform/gui/dialogs/DialogControls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QValidator>
#include <vector>

#include "platform/gui/dialogs/BorStyle.h"
#include "platform/gui/dialogs/Glyphs.h"
#include "platform/system/CodePage.h"

namespace gui::detail {

namespace {

// Notification codes (Windows values).
constexpr int kBnClicked = 0;
// The two sets are numbered differently, so a code means something only together with the kind of
// control: 4 is the list box gaining focus but the combo box losing it.
constexpr int kLbnSelChange = 1, kLbnDblClk = 2, kLbnSetFocus = 4, kLbnKillFocus = 5;
constexpr int kCbnSelChange = 1, kCbnKillFocus = 4;

// The low bits of a style hold one type number, not separate flags, so the code masks them out and
// compares the whole value. A static style of 0x5000000C gives 0x5000000C & 0x1F = 0xC, the
// no-wrap type; testing single bits would confuse types that share bits.
constexpr uint32_t kButtonTypeMask = 0x0F;
constexpr uint32_t kStaticTypeMask = 0x1F;
constexpr uint32_t kSsLeftNoWordWrap = 0xC, kSsSimple = 0xB;
constexpr int kGlyphSize = 16;
constexpr int kIndicatorSize = 13;

// Strict "comes before" test that ignores case. "pear" and "PEAR" are equal here, neither being
// less than the other, and the sorted inserts rely on that to place equal entries.
bool LessAnsi(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

// The pointer array borrows the strings of the image, which must stay alive until the QPixmap
// constructor has parsed them; the array itself can go afterwards. A missing or empty image gives
// a null pixmap, which callers test with isNull.
QPixmap PixmapFromXpm(const sys::ImageResource* image) {
  if (!image || image->xpm.empty()) return {};
  std::vector<const char*> lines;
  lines.reserve(image->xpm.size());
  for (const std::string& line : image->xpm) lines.push_back(line.c_str());
  return QPixmap(lines.data());
}

}  // namespace

// Both directions go by way of UTF-8, the form shared by the code page helpers and QString's
// std::string conversions.
QString FromAnsi(const std::string& ansi) {
  return QString::fromStdString(sys::AnsiToUtf8(ansi));
}

std::string ToAnsi(const QString& text) { return sys::Utf8ToAnsi(text.toStdString()); }

// Both lookups parse the XPM lines again on each call and keep no copy here, so a caller that
// needs the pixmap often has to hold on to it.
QPixmap IconPixmap(int resourceId) { return PixmapFromXpm(sys::FindIcon(resourceId)); }
QPixmap BitmapPixmap(int resourceId) { return PixmapFromXpm(sys::FindBitmap(resourceId)); }

// The class name is compared in upper case, so its spelling in the template does not matter. For
// BORRADIO and BORCHECK the class alone decides, whatever the type bits say; BORBTN and BUTTON are
// told apart by type, and a type not listed becomes a push button. An unknown class ends as
// Static.
ControlKind KindOf(const sys::DialogControl& control) {
  const std::string cls = sys::AnsiUpper(control.className);
  const uint32_t type = control.style & kButtonTypeMask;
  if (cls == "BORSHADE") return ControlKind::Shade;
  if (cls == "STATIC")
    return (control.style & kStaticTypeMask) == sys::SS_ICON ? ControlKind::Icon
                                                             : ControlKind::Static;
  if (cls == "EDIT")
    return control.style & sys::ES_MULTILINE ? ControlKind::MultiLineEdit : ControlKind::Edit;
  if (cls == "LISTBOX") return ControlKind::ListBox;
  if (cls == "COMBOBOX") return ControlKind::ComboBox;
  if (cls == "BORRADIO") return ControlKind::RadioButton;
  if (cls == "BORCHECK") return ControlKind::CheckBox;
  if (cls == "BORBTN" || cls == "BUTTON") {
    if (type == sys::BS_CHECKBOX || type == sys::BS_AUTOCHECKBOX) return ControlKind::CheckBox;
    if (type == sys::BS_RADIOBUTTON || type == sys::BS_AUTORADIOBUTTON)
      return ControlKind::RadioButton;
    if (type == sys::BS_GROUPBOX) return ControlKind::GroupBox;
    return ControlKind::PushButton;
  }
  return ControlKind::Static;
}

// A doubled ampersand stands for a literal one, so the pair is skipped as a whole. In "A&&B&C" the
// loop meets the pair at 1, jumps to 3, finds the single mark at 4 and answers 'c'. An ampersand
// at the very end marks nothing, because the loop needs a character after it. The answer is in
// lower case, so the typed key must be lowered before comparing.
QChar MnemonicOf(const QString& text) {
  for (int i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    if (text[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    return text[i + 1].toLower();
  }
  return QChar();
}

// ---------------------------------------------------------------- ShadeControl

ShadeControl::ShadeControl(QWidget* parent, uint32_t style, const QString& text)
    : QWidget(parent), kind(style & 0x0F), text(text) {
  setFocusPolicy(Qt::NoFocus);
}

// The repaint is only scheduled by update(), so several changes in a row are drawn once.
void ShadeControl::SetText(const QString& newText) {
  text = newText;
  update();
}

void ShadeControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect r = rect();
  switch (kind) {
    case sys::BSS_HDIP:
    case sys::BSS_HBUMP: {
      // A dip and a bump are the same two lines with the colours swapped: dark before light looks
      // sunken, light before dark looks raised.
      const bool dip = kind == sys::BSS_HDIP;
      // Centres the pair of lines: a height of 10 puts them at 4 and 5, a height of 2 at 0 and 1.
      // The qMax keeps the first line visible when the control is only one pixel high, where 1 / 2
      // - 1 would give -1.
      const int y = qMax(0, r.height() / 2 - 1);
      painter.setPen(dip ? ShadowColor() : HighlightEdgeColor());
      painter.drawLine(0, y, r.width() - 1, y);
      painter.setPen(dip ? HighlightEdgeColor() : ShadowColor());
      painter.drawLine(0, y + 1, r.width() - 1, y + 1);
      break;
    }
    case sys::BSS_VDIP:
    case sys::BSS_VBUMP: {
      const bool dip = kind == sys::BSS_VDIP;
      const int x = qMax(0, r.width() / 2 - 1);
      painter.setPen(dip ? ShadowColor() : HighlightEdgeColor());
      painter.drawLine(x, 0, x, r.height() - 1);
      painter.setPen(dip ? HighlightEdgeColor() : ShadowColor());
      painter.drawLine(x + 1, 0, x + 1, r.height() - 1);
      break;
    }
    default: {
      // A recessed panel: dark edge above and left, a lighter well inside.
      painter.fillRect(r.adjusted(1, 1, -1, -1), QColor(0xC8, 0xC8, 0xC8));
      // The fill has to come first, since the inner of these two nested frames runs along the
      // outermost pixels of the filled area.
      DrawChiselRect(painter, r, true);
      DrawChiselRect(painter, r.adjusted(1, 1, -1, -1), true);
      if (!text.isEmpty()) {
        painter.setPen(isEnabled() ? Qt::black : ShadowColor());
        painter.setFont(font());
        painter.drawText(r.adjusted(5, 3, -4, -2), Qt::AlignLeft | Qt::AlignTop |
                                                       Qt::TextShowMnemonic | Qt::TextSingleLine,
                         text);
      }
      break;
    }
  }
}

// ---------------------------------------------------------------- StaticControl

StaticControl::StaticControl(QWidget* parent, uint32_t style, const QString& text)
    : QWidget(parent), style(style), text(text) {
  setFocusPolicy(Qt::NoFocus);
}

void StaticControl::SetText(const QString& newText) {
  text = newText;
  update();
}

void StaticControl::SetPixmap(const QPixmap& newPixmap) {
  pixmap = newPixmap;
  update();
}

void StaticControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A pixmap takes the place of the text altogether, drawn unscaled from the top left corner.
  if (!pixmap.isNull()) {
    painter.drawPixmap(0, 0, pixmap);
    return;
  }
  int flags = Qt::AlignTop;
  const uint32_t type = style & kStaticTypeMask;
  if (type == sys::SS_CENTER)
    flags |= Qt::AlignHCenter;
  else if (type == sys::SS_RIGHT)
    flags |= Qt::AlignRight;
  else
    flags |= Qt::AlignLeft;
  // These two types stay on one line; with Qt::TextSingleLine a line break in the text is drawn as
  // a space.
  if (type == kSsLeftNoWordWrap || type == kSsSimple)
    flags |= Qt::TextSingleLine;
  else
    flags |= Qt::TextWordWrap;
  // With SS_NOPREFIX an ampersand is drawn as it stands; otherwise it underlines the next
  // character.
  if (!(style & sys::SS_NOPREFIX)) flags |= Qt::TextShowMnemonic;
  // The replacements work on a copy, so Text() still answers exactly what was set. A tab becomes
  // four spaces wherever it stands, without lining up to tab stops.
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\t'), QStringLiteral("    "));
  painter.setPen(isEnabled() ? palette().color(QPalette::WindowText) : ShadowColor());
  painter.setFont(font());
  painter.drawText(rect(), flags, shown);
}

// ---------------------------------------------------------------- ButtonControl

ButtonControl::ButtonControl(QWidget* parent, int id, ControlKind kind, uint32_t style,
                             const QString& text)
    : QAbstractButton(parent), id(id), kind(kind), style(style), label(text) {
  // An automatic button changes its own check state when clicked; the others wait for the program
  // to do it, see nextCheckState.
  const uint32_t type = style & kButtonTypeMask;
  automatic = type == sys::BS_AUTOCHECKBOX || type == sys::BS_AUTORADIOBUTTON;
  // A BorRadio or BorCheck of plain push-button type still behaves as its class says.
  if (kind == ControlKind::RadioButton && type == sys::BS_PUSHBUTTON) automatic = false;
  isDefault = kind == ControlKind::PushButton && type == sys::BS_DEFPUSHBUTTON;
  // Must agree with nextCheckState: setChecked has no effect on a button that is not checkable.
  setCheckable(kind == ControlKind::CheckBox || kind == ControlKind::RadioButton);
  // Qt is not to uncheck sibling buttons. It would treat all exclusive buttons of one parent as a
  // single group, while a dialog can hold several radio groups under the same parent.
  setAutoExclusive(false);
  setFocusPolicy(kind == ControlKind::GroupBox ? Qt::NoFocus : Qt::StrongFocus);
  // The dialog handles mnemonics itself, so Qt's own shortcut from the text is never made.
  setAccessibleName(QString(text).remove(QLatin1Char('&')));
}

void ButtonControl::SetDefault(bool on) {
  if (isDefault == on) return;
  isDefault = on;
  update();
}

// Keeps the text in label and leaves QAbstractButton::setText alone, because that would turn the
// ampersand into a Qt shortcut.
void ButtonControl::SetText(const QString& text) {
  label = text;
  setAccessibleName(QString(text).remove(QLatin1Char('&')));
  update();
}

// Qt calls this during a click, before clicked() is emitted, so a handler already sees the new
// state of an automatic button. One that is not automatic keeps its state until the program sets
// it. An automatic radio button is only ever switched on here, so clicking a checked one leaves it
// checked; unchecking the rest of its group is not done here.
void ButtonControl::nextCheckState() {
  if (!automatic) return;
  if (kind == ControlKind::RadioButton)
    setChecked(true);
  else
    setChecked(!isChecked());
}

// Qt asks this before it accepts a mouse press. A group box answers false everywhere, so it cannot
// be pressed although it is built on a button class.
bool ButtonControl::hitButton(const QPoint& pos) const {
  return kind != ControlKind::GroupBox && rect().contains(pos);
}

void ButtonControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(font());
  switch (kind) {
    case ControlKind::PushButton: PaintPush(painter); break;
    case ControlKind::GroupBox: PaintGroupBox(painter); break;
    default: PaintIndicator(painter); break;
  }
}

// Answers whether a bitmap was drawn; on false PaintPush goes on with glyph and label. Button 1
// held down looks for bitmap 2001, falls back to 1001 when there is none, and gives up when that
// is missing too. Being pressed counts before having the focus.
bool ButtonControl::PaintFace(QPainter& painter) {
  // Bitmap faces by the custom-control rule: control id + 1000 * state (1 normal, 2 pressed,
  // 3 focused).
  const int state = isDown() ? 2 : (hasFocus() ? 3 : 1);
  QPixmap face = BitmapPixmap(id + 1000 * state);
  if (face.isNull()) face = BitmapPixmap(id + 1000);
  if (face.isNull()) return false;
  // Leaves three pixels on each side for the frame. A larger bitmap is scaled down to fit with its
  // proportions kept; a smaller one is centred at its own size.
  const QRect inner = rect().adjusted(3, 3, -3, -3);
  if (face.width() > inner.width() || face.height() > inner.height())
    face = face.scaled(inner.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QRect target(QPoint(0, 0), face.size());
  target.moveCenter(rect().center());
  if (isDown()) target.translate(1, 1);
  painter.drawPixmap(target, face);
  return true;
}

void ButtonControl::PaintPush(QPainter& painter) {
  QRect r = rect();
  const bool down = isDown();
  painter.fillRect(r, SurfaceColor());
  // Outer black frame; the default button gets a second one.
  painter.setPen(Qt::black);
  // QPainter::drawRect with a one-pixel pen covers one pixel more than the given width and height,
  // hence the -1 here and at the other frames. After each frame r shrinks by a pixel, so what
  // follows is drawn inside it.
  painter.drawRect(r.adjusted(0, 0, -1, -1));
  r.adjust(1, 1, -1, -1);
  if (isDefault) {
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }
  if (down) {
    painter.setPen(ShadowColor());
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
  } else {
    DrawChiselRect(painter, r.adjusted(0, 0, -1, -1), false);
    DrawChiselRect(painter, r, false);
    painter.setPen(ShadowColor());
    painter.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    painter.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
  }
  const QPoint shift = down ? QPoint(1, 1) : QPoint(0, 0);
  // A bitmap face replaces glyph, label and focus rectangle alike, so nothing more is drawn after
  // it.
  if (PaintFace(painter)) return;

  const QColor textColor = isEnabled() ? Qt::black : ShadowColor();
  const QFontMetrics metrics(font());
  // A glyph tied to the button's id goes before one guessed from its label.
  const Glyph glyph = GlyphForButtonId(id) != Glyph::None ? GlyphForButtonId(id)
                                                          : GlyphForButtonText(label);
  const int textHeight = metrics.height();
  // Measured without the ampersands, which are not drawn and would make the text seem too wide.
  const int textWidth = metrics.horizontalAdvance(QString(label).remove(QLatin1Char('&')));
  const QRect inner = r.adjusted(2, 2, -2, -2);
  QRect textRect = inner;
  QPixmap glyphPixmap;
  if (glyph != Glyph::None) glyphPixmap = GlyphPixmap(glyph, kGlyphSize);
  // SourceIn keeps the glyph's transparency and replaces its colours, so a disabled button shows
  // the glyph as a flat grey shape.
  if (!glyphPixmap.isNull() && !isEnabled()) {
    QPainter dim(&glyphPixmap);
    dim.setCompositionMode(QPainter::CompositionMode_SourceIn);
    dim.fillRect(glyphPixmap.rect(), ShadowColor());
  }
  const QRect tall = r.adjusted(1, 1, -1, -1);
  // The height left for a glyph above the text, which may overlap the text line by two pixels.
  // With a text height of 13, a room of 30 gives min(16, 19) = 16, the full glyph; 25 gives 14, a
  // scaled one; 20 gives 9, under the limit of 12, so the glyph has to go beside the text.
  const int aboveSize = qMin(kGlyphSize, tall.height() - textHeight + 2);
  if (!glyphPixmap.isNull() && aboveSize >= 12) {
    // Room for the glyph above the text, as on the large buttons of the old look.
    if (aboveSize < kGlyphSize)
      glyphPixmap = glyphPixmap.scaled(aboveSize, aboveSize, Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation);
    // Glyph and text are centred as one block, counting the overlap once: 16 + 13 - 2 = 27, which
    // in a room of 30 starts one pixel down.
    const int total = aboveSize + textHeight - 2;
    const int top = tall.top() + (tall.height() - total) / 2;
    painter.drawPixmap(tall.left() + (tall.width() - aboveSize) / 2 + shift.x(),
                       top + shift.y(), glyphPixmap);
    textRect = QRect(inner.left(), top + aboveSize - 2, inner.width(), textHeight);
  } else if (!glyphPixmap.isNull() && inner.width() >= kGlyphSize + 3 + textWidth) {
    // Glyph, a gap of three pixels and the text, centred together: a text 40 wide makes 59. When
    // not even this fits, neither branch runs, the glyph is dropped and the label is centred in
    // the whole inner area.
    const int total = kGlyphSize + 3 + textWidth;
    const int left = inner.left() + (inner.width() - total) / 2;
    painter.drawPixmap(left + shift.x(), inner.top() + (inner.height() - kGlyphSize) / 2 + shift.y(),
                       glyphPixmap);
    textRect = QRect(left + kGlyphSize + 3, inner.top(), textWidth + 1, inner.height());
  }
  painter.setPen(textColor);
  const QRect drawn = textRect.translated(shift);
  painter.drawText(drawn, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, label);
  if (hasFocus()) {
    QRect focusRect = metrics.boundingRect(drawn, Qt::AlignCenter | Qt::TextSingleLine,
                                           QString(label).remove(QLatin1Char('&')));
    focusRect = focusRect.adjusted(-2, 0, 2, 0).intersected(inner);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(focusRect.adjusted(0, 0, -1, -1));
  }
}

void ButtonControl::PaintIndicator(QPainter& painter) {
  const QRect r = rect();
  // A control lower than 13 pixels gets a smaller indicator instead of a clipped one.
  const int size = qMin(kIndicatorSize, r.height());
  const bool leftText = style & sys::BS_LEFTTEXT;
  // QRect::right() is the last pixel inside, one less than the width, so the + 1 puts the
  // indicator flush with the edge. At width 100 and size 13 it starts at 99 - 13 + 1 = 87, and the
  // text gets 100 - 13 - 4 = 83 pixels, which leaves a gap of four.
  const int indicatorX = leftText ? r.right() - size + 1 : 0;
  const QRect indicator(indicatorX, (r.height() - size) / 2, size, size);
  if (kind == ControlKind::RadioButton)
    DrawDiamond(painter, indicator, isChecked(), isEnabled());
  else
    DrawCheckBox(painter, indicator, isChecked(), isEnabled());
  const QRect textRect = leftText ? QRect(0, 0, r.width() - size - 4, r.height())
                                  : QRect(size + 4, 0, r.width() - size - 4, r.height());
  painter.setPen(isEnabled() ? Qt::black : ShadowColor());
  const int flags = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic | Qt::TextSingleLine;
  painter.drawText(textRect, flags, label);
  if (hasFocus()) {
    const QFontMetrics metrics(font());
    // The ampersands are already removed from the measured text, so the mnemonic flag is taken out
    // as well. The result is cut to the control, since a long label can measure wider than its
    // room.
    QRect focusRect = metrics.boundingRect(textRect, flags & ~Qt::TextShowMnemonic,
                                           QString(label).remove(QLatin1Char('&')));
    focusRect = focusRect.adjusted(-1, 0, 1, 0).intersected(r);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(focusRect.adjusted(0, 0, -1, -1));
  }
}

void ButtonControl::PaintGroupBox(QPainter& painter) {
  const QFontMetrics metrics(font());
  // The frame starts at half the text height, so that its top line runs behind the middle of the
  // label.
  const int top = metrics.height() / 2;
  const QRect frame = rect().adjusted(0, top, -1, -1);
  painter.setPen(ShadowColor());
  // A dark rectangle and a light one shifted by a pixel make the etched line. The frame was cut by
  // one pixel at the right and bottom so that the shifted one still lies inside the control.
  painter.drawRect(frame.adjusted(0, 0, -1, -1));
  painter.setPen(HighlightEdgeColor());
  painter.drawRect(frame.adjusted(1, 1, 0, 0));
  if (!label.isEmpty()) {
    const QString bare = QString(label).remove(QLatin1Char('&'));
    const QRect textRect(8, 0, metrics.horizontalAdvance(bare) + 4, metrics.height());
    // Wipes out the frame behind the label, so it must come after both rectangles and before the
    // text.
    painter.fillRect(textRect, SurfaceColor());
    painter.setPen(isEnabled() ? Qt::black : ShadowColor());
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, label);
  }
}

// ---------------------------------------------------------------- EditControl

namespace {

// Rejects any change that makes the text wider than the field.
class WidthValidator : public QValidator {
 public:
  // The edit is also the parent of the validator, so Qt deletes the validator together with it and
  // the pointer stays valid for the validator's lifetime.
  explicit WidthValidator(EditControl* edit) : QValidator(edit), edit(edit) {}
  // Invalid makes the line edit refuse what the user typed or pasted as a whole; nothing is cut to
  // fit. The beep is the only sign of the refusal.
  State validate(QString& input, int&) const override {
    if (edit->FitsWidth(input)) return Acceptable;
    QApplication::beep();
    return Invalid;
  }

 private:
  EditControl* edit;
};

class UpperValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // A validator may rewrite its input, and the line edit takes over the changed text. No input is
  // refused, so typing "ab" simply leaves "AB".
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

}  // namespace

// A read-only field of a dialog looks like a disabled one (grey, dimmed text) while it can still
// be scrolled, selected and copied from.
void ShowReadOnlyAsDisabled(QWidget* edit) {
  QPalette palette = edit->palette();
  // The Disabled group already has the wanted colours and serves as the source; only the two
  // groups used by an enabled widget are overwritten.
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Base, palette.color(QPalette::Disabled, QPalette::Base));
    palette.setColor(group, QPalette::Text, palette.color(QPalette::Disabled, QPalette::Text));
  }
  edit->setPalette(palette);
}

EditControl::EditControl(QWidget* parent, uint32_t style)
    : QLineEdit(parent), autoScroll(style & sys::ES_AUTOHSCROLL) {
  setFrame(true);
  setReadOnly(style & sys::ES_READONLY);
  if (style & sys::ES_READONLY) ShowReadOnlyAsDisabled(this);
  setTextMargins(1, 0, 1, 0);
  if (!autoScroll)
    setValidator(new WidthValidator(this));
  else if (style & sys::ES_UPPERCASE)
    setValidator(new UpperValidator(this));
}

bool EditControl::FitsWidth(const QString& text) const {
  // The room the line edit leaves for text: its contents less the frame and margins.
  const QMargins margins = textMargins();
  const int frame = hasFrame() ? 2 * 2 : 0;
  // With the frame and the margins set in the constructor, a field 100 wide leaves 100 - 4 - 1 - 1
  // - 2 = 92 pixels, and text of exactly 92 still fits. The current width and font are read on
  // each call, so the limit follows a resize.
  const int room = width() - frame - margins.left() - margins.right() - 2;
  return fontMetrics().horizontalAdvance(text) <= room;
}

MultiLineEditControl::MultiLineEditControl(QWidget* parent, uint32_t style)
    : QPlainTextEdit(parent) {
  setReadOnly(style & sys::ES_READONLY);
  if (style & sys::ES_READONLY) ShowReadOnlyAsDisabled(this);
  // Without automatic horizontal scrolling the lines wrap at the width of the control.
  setLineWrapMode(style & sys::ES_AUTOHSCROLL ? QPlainTextEdit::NoWrap
                                               : QPlainTextEdit::WidgetWidth);
  setVerticalScrollBarPolicy(style & sys::WS_VSCROLL ? Qt::ScrollBarAsNeeded
                                                     : Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(style & sys::WS_HSCROLL ? Qt::ScrollBarAsNeeded
                                                       : Qt::ScrollBarAlwaysOff);
  // Tab has to leave the field as it does elsewhere in a dialog; by default Qt would insert a tab
  // character.
  setTabChangesFocus(true);
  document()->setDocumentMargin(2);
}

// ---------------------------------------------------------------- ListBoxControl

ListBoxControl::ListBoxControl(QWidget* parent, int id, uint32_t style, NotifyFn notify)
    : QListWidget(parent),
      id(id),
      sorted(style & sys::LBS_SORT),
      notifies(style & sys::LBS_NOTIFY),
      notify(std::move(notify)) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setVerticalScrollBarPolicy(style & sys::WS_VSCROLL ? Qt::ScrollBarAsNeeded
                                                     : Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUniformItemSizes(true);
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Sunken);
  setLineWidth(1);
  // The handler goes through this-> because the constructor's parameter of the same name hides the
  // member and has already been moved from. A change to no row (-1) skips the selection step but
  // is still reported unless quiet is set.
  connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
    // The current item and the selection move together, as in a single-selection list box.
    if (row >= 0 && !item(row)->isSelected()) item(row)->setSelected(true);
    if (!quiet && notifies && this->notify) this->notify(this->id, kLbnSelChange);
  });
}

// The scan goes on past equal entries, so a duplicate lands after those already there: adding
// "PEAR" to "apple", "Pear" gives index 2. It compares the texts as put in, not as shown, and
// needs the list to be in order already.
int ListBoxControl::AddString(const QString& text) {
  int index = count();
  if (sorted) {
    index = 0;
    while (index < count() && !LessAnsi(text, Text(index))) ++index;
  }
  return InsertString(index, text);
}

QString ListBoxControl::Shown(const QString& text) {
  // A row is one line: a newline or another control character in a name shows as '?'.
  QString shown = text;
  for (QChar& c : shown)
    if (c.category() == QChar::Other_Control) c = QLatin1Char('?');
  return shown;
}

int ListBoxControl::TextRoom() const {
  // The room beside a vertical scroll bar, whether it shows yet or not, so that names do not
  // change their look when the list grows long enough for one.
  const int bar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                      ? 0
                      : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  // The margin a style leaves at each side of an item's text, which is why it is subtracted twice.
  // With a width of 120, a frame of 1, a bar of 16 and a margin of 3 the room is 120 - 2 - 16 - 6
  // = 96.
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  return width() - 2 * frameWidth() - bar - 2 * margin;
}

// Works with the width and font the list has when the entry is inserted, and nothing here fits it
// again later. The list should therefore have its final size and font before it is filled.
void ListBoxControl::FitShortName(QListWidgetItem* entry) const {
  // An 8.3 name (twelve characters at most) is never cut: where the font is too wide for the
  // column, that row is written narrower. Longer host names may end in an ellipsis.
  constexpr int kShortName = 12;
  constexpr int kNarrowestStretch = 60;
  const QString shown = entry->text();
  if (shown.size() > kShortName) return;
  const int room = TextRoom();
  QFont narrow = font();
  int needed = QFontMetrics(narrow).horizontalAdvance(shown);
  // Tries stretches of 95 down to 60 percent in steps of 5 and stops at the first that fits; below
  // 80 the letters also move closer together. A room of zero or less, as in a list without a real
  // size yet, leaves the font alone.
  for (int stretch = 95; needed > room && room > 0 && stretch >= kNarrowestStretch; stretch -= 5) {
    narrow.setStretch(stretch);
    narrow.setLetterSpacing(QFont::PercentageSpacing, stretch < 80 ? 95 : 100);
    needed = QFontMetrics(narrow).horizontalAdvance(shown);
  }
  // Last resort when the narrowest stretch is still too wide: the size drops a pixel at a time,
  // down to 6. QFontInfo supplies the real size, because pixelSize() answers -1 for a font that
  // was set in points.
  while (needed > room && room > 0 && narrow.pixelSize() != 1 && QFontInfo(narrow).pixelSize() > 6) {
    narrow.setPixelSize(QFontInfo(narrow).pixelSize() - 1);
    needed = QFontMetrics(narrow).horizontalAdvance(shown);
  }
  // An entry that fits gets no font of its own and so keeps following the font of the list.
  if (narrow != font()) entry->setFont(narrow);
}

// Prefers the original kept under Qt::UserRole, since the visible text may have '?' in place of
// control characters. A row out of range gives an empty string.
QString ListBoxControl::Text(int row) const {
  const QListWidgetItem* entry = item(row);
  if (!entry) return {};
  const QVariant stored = entry->data(Qt::UserRole);
  return stored.isValid() ? stored.toString() : entry->text();
}

int ListBoxControl::InsertString(int index, const QString& text) {
  // Anything out of range, -1 included, means the end. The index is otherwise taken as given even
  // in a sorted list; finding the sorted place is the work of AddString.
  if (index < 0 || index > count()) index = count();
  // Any row change Qt signals while the entry goes in must not reach the program as a selection by
  // the user.
  quiet = true;
  auto* entry = new QListWidgetItem(Shown(text));
  entry->setData(Qt::UserRole, text);
  FitShortName(entry);
  // From here on the list owns the entry and deletes it. Text and font are set before this, so the
  // row is complete when it first appears.
  insertItem(index, entry);
  quiet = false;
  return index;
}

void ListBoxControl::SetCurSel(int index) {
  quiet = true;
  // Selection and current row are separate in Qt, so both are cleared; otherwise a row could stay
  // current without being selected.
  if (index < 0 || index >= count()) {
    clearSelection();
    setCurrentRow(-1);
  } else {
    setCurrentRow(index);
    scrollToItem(item(index));
  }
  quiet = false;
}

// Asks the selection rather than the current row, because Qt can have a current row that is not
// selected.
int ListBoxControl::CurSel() const {
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.first());
}

// The base class runs first and the callback comes last, so the widget has finished its own work
// when the program reacts. Both focus codes are sent without looking at notifies, unlike the
// selection and double-click codes.
void ListBoxControl::focusInEvent(QFocusEvent* event) {
  QListWidget::focusInEvent(event);
  if (notify) notify(id, kLbnSetFocus);
}

void ListBoxControl::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  if (notify) notify(id, kLbnKillFocus);
}

void ListBoxControl::mouseDoubleClickEvent(QMouseEvent* event) {
  QListWidget::mouseDoubleClickEvent(event);
  // A double click on the empty area below the last row finds no item and is not reported.
  if (itemAt(event->position().toPoint()) && notifies && notify) notify(id, kLbnDblClk);
}

// ---------------------------------------------------------------- ComboBoxControl

ComboBoxControl::ComboBoxControl(QWidget* parent, int id, uint32_t style, NotifyFn notify)
    : QComboBox(parent), id(id), sorted(style & sys::CBS_SORT), notify(std::move(notify)) {
  const uint32_t type = style & 0x3;
  // The drop-down and simple types have a text field; the remaining type only lets the user pick
  // from the list.
  setEditable(type == sys::CBS_DROPDOWN || type == sys::CBS_SIMPLE);
  // Without this, pressing Enter in the text field would add the typed text to the list.
  setInsertPolicy(QComboBox::NoInsert);
  connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
    if (!quiet && this->notify) this->notify(this->id, kCbnSelChange);
  });
}

// Follows the same rule as the list box: the new text goes before the first entry that is greater,
// and so after its equals.
int ComboBoxControl::AddString(const QString& text) {
  if (!sorted) return InsertString(count(), text);
  int index = 0;
  while (index < count() && !LessAnsi(text, itemText(index))) ++index;
  return InsertString(index, text);
}

int ComboBoxControl::InsertString(int index, const QString& text) {
  if (index < 0 || index > count()) index = count();
  // Qt by itself makes the first entry of an empty, non-editable box the current one. A count of 1
  // after the insertion shows that this was the first entry, and the choice is then undone. Both
  // changes fall within the quiet span, so the program hears of neither.
  quiet = true;
  insertItem(index, text);
  // A drop-down list shows no selection until one is made, as the old control did.
  if (count() == 1 && !isEditable()) setCurrentIndex(-1);
  quiet = false;
  return index;
}

void ComboBoxControl::SetCurSel(int index) {
  quiet = true;
  // An index out of range removes the selection instead of being ignored, as in the list box.
  setCurrentIndex(index >= 0 && index < count() ? index : -1);
  quiet = false;
}

void ComboBoxControl::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  if (notify) notify(id, kCbnKillFocus);
}

}  // namespace gui::detail
