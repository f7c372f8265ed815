// The typed-value rules of the cell editor and the search dialog on any text: integers
// (decimal and $hex, as record numbers and date parts), dates, numbers, logicals and the search
// comparisons, each against a reading of the rule worked out here on its own.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "fuzz/FuzzSupport.h"
#include "quillet/ui/CellValues.h"
#include "quillet/engine/TableFile.h"
#include "quillet/ui/RecordMatch.h"

namespace {

using fuzzing::Check;

// Compares against ASCII directly, so no locale matters and a byte above 0x7F, negative where char
// is signed, is simply not a digit.
bool Digit(char c) { return c >= '0' && c <= '9'; }

// Returns -1 for a character that is no hex digit; Integer relies on that negative value to refuse
// the text.
int Hex(char c) {
  if (Digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Blanks, a sign, decimal digits or '$' and hex digits, nothing else, in 32 bits.
std::optional<int32_t> Integer(const std::string& t) {
  // Only leading spaces are skipped. A tab, or a space after the digits, reaches the digit loop
  // and is refused there.
  size_t i = t.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  int sign = 1;
  // The increment sits inside the comparison, so either sign uses up one character. The sign comes
  // before the '$': "-$10" reads as -16, while "$-10" is refused.
  if (t[i] == '+' || t[i] == '-') sign = t[i++] == '-' ? -1 : 1;
  const bool hex = i < t.size() && t[i] == '$';
  if (hex) ++i;
  // A lone sign or a lone '$' has no digits and is refused; without this test it would read as 0.
  if (i == t.size()) return std::nullopt;
  __int128 v = 0;
  for (; i < t.size(); ++i) {
    const int d = hex ? Hex(t[i]) : Digit(t[i]) ? t[i] - '0' : -1;
    if (d < 0) return std::nullopt;
    v = v * (hex ? 16 : 10) + d;
    // The cap keeps a digit string of any length from overflowing while the loop goes on looking
    // for a bad character. 2^40 lies outside 32 bits and each further digit multiplies by at least
    // 10, so a capped value stays capped and is refused below.
    if (v > (__int128{1} << 40)) v = __int128{1} << 40;
  }
  // The sign goes in before the range test, so "-2147483648" is accepted and "2147483648" is not.
  // "$FFFFFFFF" is 4294967295 and is refused, not wrapped to -1.
  v *= sign;
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(v);
}

// Holds two functions to the same rule: both must accept exactly the texts that Integer accepts
// and give its value. What they leave in the variable after a refusal is not checked.
void CheckIntegers(const std::string& text) {
  int32_t value = 12345;
  const std::optional<int32_t> want = Integer(text);
  Check(quillet::ReadInteger(text, value) == want.has_value(), "integer accepted or refused");
  if (want) Check(value == *want, "integer value");
  int32_t jump = 0;
  Check(quillet::ParseNumberText(text, jump) == want.has_value() && (!want || jump == *want),
        "record numbers read as integers");
}

// D.M.Y of integers; a year of 0 ... 99 gets its century (00-79: 2000s), others must lie in
// 1582 ... 2399; the day must exist.
std::optional<std::string> Date(const std::string& t) {
  // The text is split at the first two points. A third one stays in the year part, where Integer
  // refuses it. Each part follows the whole integer rule, so "$1F.12.99" is 31 December 1999.
  const size_t a = t.find('.');
  if (a == std::string::npos) return std::nullopt;
  const size_t b = t.find('.', a + 1);
  if (b == std::string::npos) return std::nullopt;
  auto d = Integer(t.substr(0, a)), m = Integer(t.substr(a + 1, b - a - 1)),
       y = Integer(t.substr(b + 1));
  if (!d || !m || !y) return std::nullopt;
  int year = *y;
  // The year goes by value, not by digit count: 79 becomes 2079, 80 becomes 1980, and "0005"
  // becomes 2005. A negative year falls through to the second test and is refused.
  if (year >= 0 && year <= 99)
    year += year < 80 ? 2000 : 1900;
  else if (year < 1582 || year > 2399)
    return std::nullopt;
  // The ranges are tested before the chrono types are built, because those need only hold values
  // up to 255 and a larger one could turn into a valid month or day.
  if (*m < 1 || *m > 12 || *d < 1 || *d > 31) return std::nullopt;
  const std::chrono::year_month_day day{std::chrono::year(year),
                                        std::chrono::month(static_cast<unsigned>(*m)),
                                        std::chrono::day(static_cast<unsigned>(*d))};
  // Catches days that the plain range lets through: 31.4 in any year, and 29.2.1900, while 29.2.00
  // means the year 2000 and passes.
  if (!day.ok()) return std::nullopt;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", year, *m, *d);
  return std::string(buffer);
}

void CheckDates(const std::string& text) {
  std::string stored = "unchanged";
  // Only a text of no characters clears the date, stored as eight blanks. A single space goes to
  // Date and is refused for want of points.
  const std::optional<std::string> want = text.empty() ? std::string(8, ' ') : Date(text);
  Check(quillet::ParseDate(text, stored) == want.has_value(), "date accepted or refused");
  // The marker text shows that a refused date leaves the stored one alone.
  Check(stored == want.value_or("unchanged"), "stored date");
  if (want && !text.empty()) {
    std::string again;
    // The display form has to keep the century: 1.1.1905 shown with the year 05 would read back as
    // 2005 and fail here.
    Check(quillet::ParseDate(quillet::DateDisplayForm(stored), again) && again == stored,
          "a shown date reads back as itself");
  }
}

// Blanks, a sign, digits, a fraction with digits, an exponent of at most 63, trailing blanks;
// magnitude at most 1.7e38.
bool Number(const std::string& t) {
  const size_t end = t.find_last_not_of(' ');
  if (end == std::string::npos) return true;
  size_t i = t.find_first_not_of(' ');
  const size_t start = i;
  // Moves the shared position i past a run of digits and returns its length, so a result of 0
  // means that digits are missing where the rule needs them.
  auto digits = [&] {
    size_t n = 0;
    while (i <= end && Digit(t[i])) ++i, ++n;
    return n;
  };
  if (t[i] == '+' || t[i] == '-') ++i;
  // Digits are required on both sides of the point: ".5" stops here and "5." at the fraction.
  if (digits() == 0) return false;
  if (i <= end && t[i] == '.') {
    ++i;
    if (digits() == 0) return false;
  }
  if (i <= end && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i <= end && (t[i] == '+' || t[i] == '-')) ++i;
    const size_t from = i;
    if (digits() == 0) return false;
    // Leading zeros of the exponent do not count, so "1e0063" passes. The length is tested before
    // atoi, which thus sees two digits at most. The exponent's sign is already behind, so -64 is
    // refused like 64. An exponent of zeros alone puts first at or beyond i and skips the limit.
    const size_t first = t.find_first_not_of('0', from);
    if (first < i && (i - first > 2 || std::atoi(t.substr(first, i - first).c_str()) > 63))
      return false;
  }
  if (i != end + 1) return false;
  // The syntax alone does not bound the value: "1e63" gets this far and fails on magnitude, and a
  // very long run of digits may come back as infinity.
  const long double v = std::strtold(t.substr(start, end + 1 - start).c_str(), nullptr);
  return std::isfinite(v) && std::fabs(v) <= 1.7e38L;
}

void CheckNumbers(const std::string& text) {
  std::string stored = "unchanged";
  const bool want = Number(text);
  Check(quillet::CheckNumeric(text, stored) == want, "number accepted or refused");
  if (!want) {
    Check(stored == "unchanged", "a refused number stores nothing");
    return;
  }
  const size_t end = text.find_last_not_of(' ');
  // Trailing blanks are dropped but leading ones are kept, so "  12 " stores "  12". A blank text
  // stores an empty one.
  Check(stored == (end == std::string::npos ? "" : text.substr(0, end + 1)), "stored number");
  // As a field of each size holds it: right-aligned, exactly its decimal places, never rounded.
  const long double value = std::strtold(stored.c_str(), nullptr);
  for (const auto& [length, decimals] : {std::pair{8, 2}, {5, 0}, {1, 0}, {19, 5}, {10, 3}}) {
    std::string field = "unchanged";
    // A refusal to fit the number is accepted as it is; the checks below bind only the results
    // that FormatNumber does return.
    if (!quillet::FormatNumber(stored, length, decimals, field)) continue;
    if (stored.find_first_not_of(' ') == std::string::npos) {
      Check(field.empty(), "an empty number stays empty");
      continue;
    }
    Check(field.size() == size_t(length), "a number fills its field");
    const size_t point = field.find('.');
    // If the point is missing, npos wraps and the count comes out as the field's whole size. No
    // pair here has decimals equal to its length, so that fails too.
    Check(decimals == 0 ? point == std::string::npos : field.size() - point - 1 == size_t(decimals),
          "exactly the field's decimal places");
    std::string again;
    Check(quillet::CheckNumeric(field, again), "a stored number is a number");
    const long double back = std::strtold(field.c_str(), nullptr);
    // The tolerance covers only floating-point noise. Rounding 12.345 to two places would be off
    // by about 4e-4 of the value and fail; a zero must come back exactly.
    Check(std::fabs(back - value) <= std::fabs(value) * 1e-15L, "a stored number keeps its value");
    Check(quillet::FormatNumber(field, length, decimals, again) && again == field,
          "a stored number stores as itself");
  }
}

void CheckLogicals(const std::string& text) {
  std::string stored = "unchanged";
  // One character at most, and its case is kept: "y" is stored as "y". An empty text is stored as
  // a blank.
  const bool want =
      text.empty() || (text.size() == 1 && std::string(" FJNTYfjnty").find(text[0]) != std::string::npos);
  Check(quillet::CheckLogical(text, stored) == want, "logical accepted or refused");
  Check(stored == (!want ? "unchanged" : text.empty() ? " " : text), "stored logical");
}

// Folds only ASCII letters; other bytes keep their value.
std::string Fold(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

void CheckSearch(uint8_t flags, const std::string& value, const std::string& field) {
  // The low two bits choose the field type and the next one the case rule: flags 5 gives a
  // case-sensitive N field.
  const char type = "CNDL"[flags & 3];
  const bool caseSensitive = (flags & 4) != 0;
  bool result[7];
  for (int16_t c = 0; c < 7; ++c) {
    quillet::SearchSpec spec;
    spec.Comparison = c;
    spec.CaseSensitive = caseSensitive;
    spec.Value = value;
    result[c] = quillet::RecordMatcher(spec, type).Matches(field);
  }
  using namespace quillet;
  if (type == 'L') {
    // Only the first character decides. The last test is needed because strchr also finds the
    // terminating zero, which would make a leading zero byte count as true.
    auto truth = [](const std::string& s) { return !s.empty() && std::strchr("JTYjty", s[0]) && s[0]; };
    Check(result[CompareEqual] == (truth(value) == truth(field)), "logical equal");
    Check(result[CompareNotEqual] == !result[CompareEqual], "logical not equal");
    return;
  }
  const std::string a = caseSensitive ? field : Fold(field);
  const std::string b = caseSensitive ? value : Fold(value);
  // memcmp compares unsigned bytes, so those above 0x7F sort after ASCII. When the common part is
  // equal, the shorter text comes first: "AB" is less than "ABC". The field is the left operand,
  // so greater means field above value.
  const int order = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  const int c = order != 0 ? order : a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
  Check(result[CompareGreater] == (c > 0) && result[CompareGreaterEqual] == (c >= 0) &&
            result[CompareEqual] == (c == 0) && result[CompareLessEqual] == (c <= 0) &&
            result[CompareLess] == (c < 0) && result[CompareNotEqual] == (c != 0),
        "comparison order");
  // An empty value is contained in every field.
  Check(result[CompareContains] == (a.find(b) != std::string::npos), "contains");
}

// The comparison in place over a field's stored bytes answers what the comparison of the text
// made from them answers, in every code page a table may have.
void CheckStoredSearch(uint8_t flags, const std::string& value, const std::string& stored) {
  constexpr sys::TextPage kPages[] = {sys::TextPage::Cp850,  sys::TextPage::Cp437,
                                      sys::TextPage::Cp852,  sys::TextPage::Cp1250,
                                      sys::TextPage::Cp1252, sys::TextPage::Latin1,
                                      sys::TextPage::Utf8};
  quillet::FieldDescriptor field;
  field.FieldType = "CNDLM"[flags % 5];
  // The input limit of 256 bytes, less the flags and the 0xFF, leaves at most 254 here; the
  // minimum keeps the narrowing cast from wrapping should that limit grow.
  field.Length = static_cast<uint8_t>(std::min<size_t>(stored.size(), 255));
  const sys::TextPage page = kPages[(flags / 5) % 7];
  std::string text;
  quillet::StoredFieldText(page, field, stored.data(), text);
  for (int16_t c = 0; c < 7; ++c) {
    quillet::SearchSpec spec;
    spec.Comparison = c;
    spec.CaseSensitive = (flags & 0x80) != 0;
    spec.Value = value;
    const quillet::RecordMatcher matcher(spec, field, page);
    Check(matcher.MatchesStored(stored.data()) == matcher.Matches(text), "stored bytes in place");
    // A scan over a block finds the record that the records one by one find, either way: the
    // field, the field with its first byte changed, and the field again.
    if (stored.empty()) continue;
    std::string changed = stored;
    // Flipping 0x20 changes the case of an ASCII letter, so the middle record may still match when
    // case is ignored. Flipping 0x01 gives another character, 'b' to 'c'.
    changed[0] = static_cast<char>(changed[0] ^ (flags & 0x40 ? 0x20 : 0x01));
    // Each record is one blank and then the field. For "AB" the records start at 0, 3 and 6 and
    // the fields at 1, 4 and 7.
    const std::string block = ' ' + stored + ' ' + changed + ' ' + stored;
    const size_t length = stored.size() + 1;
    int32_t up = -1, down = -1;
    // The expected answers come from single comparisons: 0 up and 2 down if the field itself
    // matches, 1 both ways if only the changed one does, -1 if neither does.
    for (int32_t i = 0; i < 3 && up < 0; ++i)
      if (matcher.MatchesStored(block.data() + size_t(i) * length + 1)) up = i;
    for (int32_t i = 2; i >= 0 && down < 0; --i)
      if (matcher.MatchesStored(block.data() + size_t(i) * length + 1)) down = i;
    Check(matcher.FirstMatch(block.data(), length, 3, true) == up, "a block scanned up");
    Check(matcher.FirstMatch(block.data(), length, 3, false) == down, "a block scanned down");
  }
}

}  // namespace

// The same bytes serve twice: whole as typed text, then as a search. For example 04 'a' FF 'A'
// makes CheckSearch look for "a" in a case-sensitive C field that holds "A".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 256) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckIntegers(text);
  CheckDates(text);
  CheckNumbers(text);
  CheckLogicals(text);
  // A search: flags, then the searched value and the field text, parted by the first 0xFF.
  if (size > 0) {
    const std::string rest = text.substr(1);
    // Without an 0xFF the whole rest is the searched value and the field is empty.
    const size_t cut = rest.find('\xFF');
    const std::string field = cut == std::string::npos ? std::string() : rest.substr(cut + 1);
    CheckSearch(data[0], rest.substr(0, cut), field);
    CheckStoredSearch(data[0], rest.substr(0, cut), field);
  }
  return 0;
}
