/*
 * Builds message boxes from string resources, with a small printf-like formatter for those that
 * take arguments. FormatMessageBox loads a format, runs it through FormatText and shows the
 * result, while ResourceMessageBox shows the loaded text as it stands. FormatArg remembers which
 * kind of value it holds, so the conversion letter only asks for a view of it.
 */
#include "common/MessageBoxes.h"

#include <cctype>

#include "platform/gui/Application.h"
#include "platform/system/Resources.h"

namespace common {

namespace {

// Buffer sizes of the message routines, each holding one character less.
constexpr size_t kFormatBuffer = 80;
constexpr size_t kMessageBuffer = 202;
constexpr size_t kCaptionBuffer = 80;
constexpr size_t kResourceText = 100;
constexpr size_t kResourceCaption = 50;

constexpr unsigned kOutOfMemoryStyle = gui::MB_ICONEXCLAMATION | gui::MB_OK;

std::string Digits(unsigned long v, unsigned base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string s;
  // Runs at least once so that 0 gives "0". The lowest digit comes first and later ones go in
  // front: 26 in base 16 gives "a", then "1a".
  do {
    s.insert(s.begin(), digits[v % base]);
    v /= base;
  } while (v != 0);
  return s;
}

}  // namespace

long FormatArg::AsLong() const {
  if (auto* l = std::get_if<long>(&value)) return *l;
  if (auto* u = std::get_if<unsigned long>(&value)) return long(*u);
  return 0;
}

// A negative number wraps: with a 64-bit long, -1 under %x shows sixteen f's. A text counts as 0.
unsigned long FormatArg::AsUnsigned() const {
  if (auto* u = std::get_if<unsigned long>(&value)) return *u;
  if (auto* l = std::get_if<long>(&value)) return (unsigned long)(*l);
  return 0;
}

std::string FormatArg::AsText() const {
  if (auto* s = std::get_if<std::string>(&value)) return *s;
  return {};
}

std::string FormatText(const std::string& format, std::initializer_list<FormatArg> args,
                       size_t maxLength) {
  std::string out;
  auto next = args.begin();
  const FormatArg none(0);
  // Hands out the arguments strictly in order, and stays at the end once they are used up.
  auto take = [&]() -> const FormatArg& { return next != args.end() ? *next++ : none; };
  auto append = [&](const std::string& piece) {
    // Cuts a piece to the room left: with a limit of 10 and 8 characters written, "12345" adds
    // only "12".
    if (out.size() < maxLength) out.append(piece, 0, maxLength - out.size());
  };
  for (size_t i = 0; i < format.size() && out.size() < maxLength; ++i) {
    if (format[i] != '%') {
      out.push_back(format[i]);
      continue;
    }
    size_t j = i + 1;
    bool left = false, zero = false;
    for (; j < format.size() && (format[j] == '-' || format[j] == '0' || format[j] == '#'); ++j) {
      if (format[j] == '-') left = true;
      if (format[j] == '0') zero = true;
    }
    size_t width = 0;
    // Capped at every digit, so a long run of digits cannot overflow: %999d goes 9, 99, 202.
    for (; j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])); ++j)
      width = std::min<size_t>(width * 10 + size_t(format[j] - '0'), kMessageBuffer);
    bool hasPrecision = false;
    size_t precision = 0;
    if (j < format.size() && format[j] == '.') {
      hasPrecision = true;
      for (++j; j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])); ++j)
        precision = std::min<size_t>(precision * 10 + size_t(format[j] - '0'), kMessageBuffer);
    }
    // The size letter is skipped, because the argument itself knows its type.
    if (j < format.size() && (format[j] == 'l' || format[j] == 'h')) ++j;
    // The format ended inside a conversion; what there is of it is shown, so "50%" keeps its
    // percent sign.
    if (j >= format.size()) {
      append(format.substr(i));
      break;
    }
    std::string piece;
    bool numeric = true;
    switch (format[j]) {
      case 'd':
      case 'i': {
        const long v = take().AsLong();
        // Negated as unsigned, because the lowest long has no positive counterpart.
        piece = (v < 0 ? "-" : "") + Digits(v < 0 ? 0UL - (unsigned long)(v) : (unsigned long)(v), 10, false);
        break;
      }
      case 'u': piece = Digits(take().AsUnsigned(), 10, false); break;
      case 'x': piece = Digits(take().AsUnsigned(), 16, false); break;
      case 'X': piece = Digits(take().AsUnsigned(), 16, true); break;
      case 'c': piece = std::string(1, char(take().AsLong())); numeric = false; break;
      case 's':
        piece = take().AsText();
        if (hasPrecision && piece.size() > precision) piece.resize(precision);
        numeric = false;
        break;
      case '%': piece = "%"; numeric = false; break;
      default:
        // Not a conversion: shown as written.
        piece = format.substr(i, j - i + 1);
        numeric = false;
        // A width read on the way must not pad this text: %5q appears as those three characters
        // and uses up no argument.
        width = 0;
        break;
    }
    if (piece.size() < width) {
      const size_t pad = width - piece.size();
      // Zeros go behind the sign: -42 under %05d lacks two characters and becomes "-0042". With
      // "-" the blanks go to the right and "0" has no effect, and texts are filled with blanks
      // even when "0" is given.
      if (left) piece.append(pad, ' ');
      else if (zero && numeric) piece.insert(piece[0] == '-' ? 1 : 0, pad, '0');
      else piece.insert(0, pad, ' ');
    }
    append(piece);
    // j stands on the conversion letter, and the loop's own step moves past it.
    i = j;
  }
  return out;
}

int FormatMessageBox(gui::Window* owner, int textId, int captionId, unsigned style,
                     std::initializer_list<FormatArg> args) {
  const std::string format = sys::LoadString(textId, kFormatBuffer);
  const std::string text = FormatText(format, args, kMessageBuffer - 1);
  const std::string caption = sys::LoadString(captionId, kCaptionBuffer);
  return gui::MessageBox(owner, text, caption, style);
}

void ResourceMessageBox(gui::Window* owner, int textId, int captionId) {
  ResourceMessageBox(owner, textId, captionId, gui::MB_ICONEXCLAMATION | gui::MB_OK);
}

int ResourceMessageBox(gui::Window* owner, int textId, int captionId, unsigned style) {
  const std::string text = sys::LoadString(textId, kResourceText);
  if (captionId == 0) return gui::MessageBox(owner, text, nullptr, style);
  return gui::MessageBox(owner, text, sys::LoadString(captionId, kResourceCaption), style);
}

void OutOfMemoryMessage() {
  gui::MessageBox(gui::GetFocus(), "Zuwenig Speicherplatz!", nullptr, kOutOfMemoryStyle);
}

}  // namespace common
