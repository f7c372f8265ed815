#pragma once

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <string>
#include <vector>

// Windows-1252 texts at the boundary to the host's UTF-8 names. The DOS layer sits below the
// code page services of platform/system, so it keeps its own small conversion.
namespace dos {

/// Windows-1252 to UTF-8. The five code points 1252 leaves open map to the C1 controls.
std::string AnsiToUtf8(const std::string& ansi);
/// UTF-8 to Windows-1252; a character that ANSI cannot hold becomes '?', a byte that is not
/// valid UTF-8 is taken as a Latin-1 character.
std::string Utf8ToAnsi(const std::string& utf8);
/// The same with `unmapped` for a character that ANSI cannot hold.
std::string Utf8ToAnsi(const std::string& utf8, char unmapped);

char AnsiUpperChar(char c);
char AnsiLowerChar(char c);
std::string AnsiUpper(const std::string& s);
std::string AnsiLower(const std::string& s);
/// True when the text holds a lower-case letter (ANSI rules).
bool HasLowerCase(const std::string& s);
bool EqualNoCase(const std::string& a, const std::string& b);

/// The order of `count` names (the i-th is `name(i)`) without regard to case: each is put
/// through `fold` (AnsiUpper or AnsiLower) once, not in every comparison; names equal but for
/// case follow their bytes. The sort moves places, not names.
template <class NameAt, class Fold>
std::vector<size_t> OrderNoCase(size_t count, NameAt name, Fold fold) {
  std::vector<std::string> keys;
  keys.reserve(count);
  for (size_t i = 0; i < count; ++i) keys.push_back(fold(name(i)));
  std::vector<size_t> order(count);
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
    const int c = keys[x].compare(keys[y]);
    return c != 0 ? c < 0 : name(x) < name(y);
  });
  return order;
}

}  // namespace dos
