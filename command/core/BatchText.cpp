/*
 * Turns the raw text of batch files into pieces the interpreter can act on. SplitBatchFile makes
 * the lines whose indexes FindLabel returns, ExpandBatchLine fills in parameters and variables,
 * and ParseIf and ParseFor cut a command tail into clauses. The parsers walk the tail with one
 * index that NextWord moves forward, and return early with `ok` still false on a syntax error.
 * Nothing here keeps state between calls or prints; callers check `ok` or -1 and report the
 * failure.
 */
#include "command/core/BatchText.h"

#include "command/core/LineParser.h"
#include "platform/system/OemUnicode.h"

namespace command {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsSetSeparator(char c) { return IsBlank(c) || c == ',' || c == ';'; }

size_t SkipBlanks(const std::string& s, size_t i) {
  while (i < s.size() && IsBlank(s[i])) ++i;
  return i;
}

// The next blank-separated word from `i`; `i` moves past it.
std::string NextWord(const std::string& s, size_t& i) {
  i = SkipBlanks(s, i);
  const size_t begin = i;
  while (i < s.size() && !IsBlank(s[i])) ++i;
  return s.substr(begin, i - begin);
}

}  // namespace

std::string ExpandBatchLine(const std::string& line, const std::vector<std::string>& params, size_t shift,
                            const Environment& env) {
  std::string out;
  out.reserve(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c != '%') {
      out += c;
      continue;
    }
    if (i + 1 >= line.size()) break;
    const char next = line[i + 1];
    if (next == '%') {
      out += '%';
      ++i;
    } else if (next >= '0' && next <= '9') {
      // The shift applies to %0 as well: with shift 1, %0 gives params[1] and %1 gives params[2].
      // An index past the end expands to nothing.
      const size_t index = shift + size_t(next - '0');
      if (index < params.size()) out += params[index];
      ++i;
    } else {
      const size_t close = line.find('%', i + 1);
      if (close == std::string::npos) continue;  // a lone % is dropped
      const std::string name = line.substr(i + 1, close - i - 1);
      // A blank before the closing % means this is no variable name. Just the first % is dropped;
      // the scan goes on with the text after it, and the second % may still open a name of its
      // own.
      if (name.empty() || name.find_first_of(" \t") != std::string::npos) continue;
      if (const auto value = env.Get(name)) out += *value;
      i = close;
    }
  }
  return out;
}

// The name ends at a blank or one of + = ; , so ":ENDE rest" defines ENDE. A blank right after the
// colon leaves the name empty, which counts as no label.
std::string LabelOf(const std::string& line) {
  size_t i = SkipBlanks(line, 0);
  if (i >= line.size() || line[i] != ':') return {};
  ++i;
  // "::" starts a comment, never a label.
  if (i < line.size() && line[i] == ':') return {};
  size_t end = i;
  while (end < line.size() && !IsBlank(line[end]) && line[end] != '+' && line[end] != '=' && line[end] != ';' &&
         line[end] != ',')
    ++end;
  return OemUpper(line.substr(i, end - i));
}

int FindLabel(const std::vector<std::string>& lines, const std::string& label) {
  // DOS told labels apart by their first eight characters.
  constexpr size_t kSignificant = 8;
  std::string wanted = OemUpper(Trim(label));
  if (!wanted.empty() && wanted[0] == ':') wanted.erase(0, 1);
  if (wanted.empty()) return -1;
  // Both sides are cut to eight characters, so GOTO LONGLABEL1 also finds :LONGLABEL2. The search
  // starts at the top, and the first match wins.
  wanted = wanted.substr(0, kSignificant);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string defined = LabelOf(lines[i]);
    if (!defined.empty() && defined.substr(0, kSignificant) == wanted) return static_cast<int>(i);
  }
  return -1;
}

IfClause ParseIf(const std::string& tail) {
  IfClause clause;
  size_t i = 0;
  // `mark` remembers where the condition begins, because NextWord has already moved `i` past its
  // first word when it turns out to be a comparison.
  size_t mark = i;
  std::string word = NextWord(tail, i);
  if (OemUpper(word) == "NOT") {
    clause.negated = true;
    mark = i;
    word = NextWord(tail, i);
  }
  const std::string upper = OemUpper(word);
  if (upper == "ERRORLEVEL" || upper == "EXIST") {
    const std::string operand = NextWord(tail, i);
    if (operand.empty()) return clause;
    if (upper == "ERRORLEVEL") {
      clause.kind = IfClause::Kind::ErrorLevel;
      // At most three digits get through, so std::stoi can neither throw nor overflow.
      if (operand.size() > 3 || operand.find_first_not_of("0123456789") != std::string::npos) return clause;
      clause.level = std::stoi(operand);
    } else {
      clause.kind = IfClause::Kind::Exist;
      clause.left = operand;
    }
  } else {
    // string1==string2: the strings end at a blank or at the "==".
    i = SkipBlanks(tail, mark);
    // The first "==" splits the strings. " NOT a==b DIR" gives left "a", right "b" and command
    // "DIR"; "a==b==c DIR" gives right "b==c".
    const size_t eq = tail.find("==", i);
    if (eq == std::string::npos) return clause;
    clause.left = Trim(tail.substr(i, eq - i));
    if (clause.left.empty() || clause.left.find_first_of(" \t") != std::string::npos) return clause;
    i = SkipBlanks(tail, eq + 2);
    const size_t begin = i;
    while (i < tail.size() && !IsBlank(tail[i])) ++i;
    clause.right = tail.substr(begin, i - begin);
    if (clause.right.empty()) return clause;
    clause.kind = IfClause::Kind::Compare;
  }
  clause.command = Trim(tail.substr(i));
  clause.ok = !clause.command.empty();
  return clause;
}

// "IN" must be followed by a blank, while "DO" may touch the closing parenthesis. An empty set is
// still valid and yields no items.
ForClause ParseFor(const std::string& tail) {
  ForClause clause;
  size_t i = 0;
  const std::string var = NextWord(tail, i);
  if (var.size() != 2 || var[0] != '%' || IsBlank(var[1]) || var[1] == '%') return clause;
  if (OemUpper(NextWord(tail, i)) != "IN") return clause;
  i = SkipBlanks(tail, i);
  if (i >= tail.size() || tail[i] != '(') return clause;
  const size_t close = tail.find(')', i);
  if (close == std::string::npos) return clause;
  const std::string set = tail.substr(i + 1, close - i - 1);
  std::string item;
  for (char c : set) {
    if (IsSetSeparator(c)) {
      if (!item.empty()) clause.set.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  if (!item.empty()) clause.set.push_back(item);
  i = close + 1;
  if (OemUpper(NextWord(tail, i)) != "DO") return clause;
  clause.command = Trim(tail.substr(i));
  if (clause.command.empty()) return clause;
  clause.variable = var[1];
  clause.ok = true;
  return clause;
}

// The letter matches in either case and the value is not scanned again. With variable f and value
// A.TXT, "COPY %f %F.BAK" becomes "COPY A.TXT A.TXT.BAK".
std::string SubstituteForVariable(const std::string& command, char variable, const std::string& value) {
  std::string out;
  const char upper = OemUpperChar(variable);
  for (size_t i = 0; i < command.size(); ++i) {
    if (command[i] == '%' && i + 1 < command.size() && OemUpperChar(command[i + 1]) == upper) {
      out += value;
      ++i;
    } else {
      out += command[i];
    }
  }
  return out;
}

std::vector<std::string> SplitBatchFile(const std::string& bytes) {
  std::string text = bytes.substr(0, bytes.find('\x1A'));
  // The byte order mark goes first, or it would become part of the first line's command.
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  if (sys::LooksLikeUtf8(text)) text = sys::Utf8ToOem(text);
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      // CR LF counts as one line end; without this step each such pair would add an empty line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace command
