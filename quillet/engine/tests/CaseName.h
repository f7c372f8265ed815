#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace quillet {

/// A text of a test case as a test name, so that a failing case says which one it is: letters
/// and digits stay, the other characters are spelt out ("1,5" -> "1Comma5", "$10" -> "Hex10",
/// "" -> "Empty").
inline std::string TestCaseName(std::string_view text) {
  if (text.empty()) return "Empty";
  std::string name;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      name += c;
    } else if (c == ' ') {
      name += "Blank";
    } else if (c == '.' || c == '\\' || c == '_') {
      name += '_';
    } else if (c == ',') {
      name += "Comma";
    } else if (c == '-') {
      name += "Minus";
    } else if (c == '+') {
      name += "Plus";
    } else if (c == '$') {
      name += "Hex";
    } else if (c == ':') {
      // A drive colon adds nothing readable.
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "x%02X", u);
      name += hex;
    }
  }
  return name;
}

}  // namespace quillet
