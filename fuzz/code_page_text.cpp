// Text in the code pages tables declare: .cpg names of any content, the guess of an undeclared
// table's page, stored text of any bytes in
// every page, ANSI text written back within a byte limit (UTF-8 never cut inside a character,
// and read back as the text that fitted).
#include <cstdint>
#include <string>

#include "platform/system/CodePage.h"
#include "quillet/engine/TableCodePage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  (void)quillet::TextPageFromCpg(bytes);
  const bool utf8 = quillet::LooksLikeUtf8(bytes.data(), bytes.size());
  const bool ansi1252 = quillet::LooksLikeAnsi(bytes.data(), bytes.size());
  // The guess of an undeclared table: UTF-8 first, then the letters, else 850; text without a
  // byte from 0x80 is evidence for no page.
  const sys::TextPage guess = quillet::GuessTextPage(bytes);
  const sys::TextPage wanted = utf8 ? sys::TextPage::Utf8
                               : ansi1252 ? sys::TextPage::Cp1252 : sys::TextPage::Cp850;
  if (guess != wanted) __builtin_trap();
  bool high = false;
  for (char c : bytes) high = high || static_cast<unsigned char>(c) >= 0x80;
  if (!high && guess != sys::TextPage::Cp850) __builtin_trap();
  const size_t limit = size > 0 ? data[0] : 0;
  for (sys::TextPage page : {sys::TextPage::Cp850, sys::TextPage::Cp437, sys::TextPage::Cp852,
                             sys::TextPage::Cp1250, sys::TextPage::Cp1252, sys::TextPage::Latin1,
                             sys::TextPage::Utf8}) {
    const std::string ansi = sys::TextToAnsi(page, bytes.data(), bytes.size());
    if (page != sys::TextPage::Utf8 && ansi.size() != bytes.size()) __builtin_trap();
    const std::string stored = sys::AnsiToText(page, bytes, limit);
    if (stored.size() > limit) __builtin_trap();
    if (page == sys::TextPage::Utf8) {
      const std::string back = sys::TextToAnsi(page, stored.data(), stored.size());
      if (back != bytes.substr(0, back.size())) __builtin_trap();
    }
  }
  return 0;
}
