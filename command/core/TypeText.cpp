#include "command/core/TypeText.h"

#include <algorithm>

namespace command {
namespace {

// The length of `text` without a UTF-8 sequence that its end cuts short.
size_t WholeSequences(std::string_view text) {
  for (size_t back = 1; back <= std::min<size_t>(3, text.size()); ++back) {
    const auto b = static_cast<unsigned char>(text[text.size() - back]);
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    if (b < 0xC0) return text.size();
    const size_t needed = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
    return needed > back ? text.size() - back : text.size();
  }
  return text.size();
}

}  // namespace

std::string TypeText::Convert(std::string_view block, bool last) {
  if (kind == Kind::Undecided) {
    std::string text = std::move(held);
    held.clear();
    text.append(block);
    const bool high = std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (!high) return text;
    const size_t whole = last ? text.size() : WholeSequences(text);
    const std::string_view decided(text.data(), whole);
    if (std::none_of(decided.begin(), decided.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
      // The only high bytes are a cut sequence: the next block decides.
      held = text.substr(whole);
      return text.substr(0, whole);
    }
    kind = sys::LooksLikeUtf8(decided) ? Kind::Utf8 : Kind::Oem;
    if (kind == Kind::Oem) return text;
    std::string out = stream.Convert(text);
    if (last) out += stream.Finish();
    return out;
  }
  if (kind == Kind::Oem) return std::string(block);
  std::string out = stream.Convert(block);
  if (last) out += stream.Finish();
  return out;
}

}  // namespace command
