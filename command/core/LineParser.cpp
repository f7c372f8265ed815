/*
 * Cuts command lines into the pieces the interpreter works with. A line is first split at its
 * pipes and redirections; the text of each part is then divided into command word and tail, and
 * the tail into arguments by the rules of whoever receives it: internal commands, programs or
 * batch files. Quotes stay in the text of a part, because the later steps still need them to
 * protect blanks and separators, and are dropped when words are cut out. The functions keep no
 * state between calls; syntax errors are returned as a flag and left to the caller to report.
 */
#include "command/core/LineParser.h"

#include <algorithm>

#include "platform/system/CodePage.h"

namespace command {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsArgumentSeparator(char c) { return IsBlank(c) || c == ',' || c == ';' || c == '='; }

}  // namespace

char OemUpperChar(char c) {
  if (c >= 'a' && c <= 'z') return char(c - 'a' + 'A');
  if (static_cast<unsigned char>(c) < 0x80) return c;
  // Through ANSI, where the case tables live; only when the round trip is exact.
  const char ansi = sys::OemToAnsiChar(c);
  const char upper = sys::AnsiToOemChar(sys::AnsiUpperChar(ansi));
  // The capital is used if the character survives OEM to ANSI and back and its capital does too.
  // Otherwise the character stays as it is, instead of turning into a lookalike from an inexact
  // conversion.
  return sys::OemToAnsiChar(upper) == sys::AnsiUpperChar(ansi) && sys::AnsiToOemChar(ansi) == c ? upper : c;
}

// Replaces byte for byte, so the length stays the same and positions found in the result also fit
// the original text.
std::string OemUpper(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = OemUpperChar(c);
  return out;
}

std::string Trim(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Scans once from left to right. "TYPE A>B|SORT" gives two parts: "TYPE A" with an output
// redirection to B, and "SORT". Errors do not stop the scan, so the caller must test the flag
// before it uses the parts.
ParsedLine ParseLine(const std::string& line) {
  ParsedLine parsed;
  SimpleCommand current;
  bool quoted = false;
  size_t i = 0;
  // Blanks at the end stay (SET keeps them) unless a redirection stood there.
  auto finish = [&](bool last) {
    // For a blank text find_first_not_of answers npos; min brings that down to the size, so substr
    // yields an empty text instead of throwing.
    current.text = current.redirections.empty() && last ? current.text.substr(std::min(current.text.size(),
                                                                                 current.text.find_first_not_of(" \t")))
                                                : Trim(current.text);
    parsed.pipeline.push_back(std::move(current));
    current = SimpleCommand();
  };
  while (i < line.size()) {
    const char c = line[i];
    // Between quotes '|', '<' and '>' are plain text. A quote left open protects the rest of the
    // line.
    if (c == '"') {
      quoted = !quoted;
      current.text += c;
      ++i;
    } else if (!quoted && c == '|') {
      finish(false);
      ++i;
    } else if (!quoted && (c == '<' || c == '>')) {
      Redirection r;
      if (c == '<') {
        r.kind = Redirection::Kind::In;
        ++i;
      } else if (i + 1 < line.size() && line[i + 1] == '>') {
        r.kind = Redirection::Kind::Append;
        i += 2;
      } else {
        r.kind = Redirection::Kind::Out;
        ++i;
      }
      while (i < line.size() && IsBlank(line[i])) ++i;
      // The target has its own quote state, and its quotes are dropped: >"A B".TXT names the file
      // A B.TXT.
      bool targetQuoted = false;
      while (i < line.size()) {
        const char t = line[i];
        if (t == '"') {
          targetQuoted = !targetQuoted;
        } else if (!targetQuoted && (IsBlank(t) || t == '<' || t == '>' || t == '|')) {
          break;
        } else {
          r.target += t;
        }
        ++i;
      }
      if (r.target.empty()) parsed.error = true;
      current.redirections.push_back(std::move(r));
      // The command goes on after the target as if the redirection were a blank.
      current.text += ' ';
    } else {
      current.text += c;
      ++i;
    }
  }
  // The text after the last '|' has no sign to end it. The call also ensures at least one part,
  // even for an empty line.
  finish(true);
  for (const SimpleCommand& c : parsed.pipeline) {
    // An empty part is an error beside others, as in "DIR|", or when it has a redirection, as in
    // ">F". A blank line alone is accepted.
    if (Trim(c.text).empty() && (parsed.pipeline.size() > 1 || !c.redirections.empty())) parsed.error = true;
  }
  return parsed;
}

// Separates the command from its tail, which keeps its leading blanks and separators: "DIR/W"
// gives "DIR" and "/W". The word keeps the case it was typed in.
CommandWord SplitCommandWord(const std::string& text, const std::vector<std::string>& internalNames) {
  CommandWord result;
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  // A quoted word may hold blanks and is taken whole, without the search for a glued internal
  // name.
  if (i < text.size() && text[i] == '"') {
    const size_t close = text.find('"', i + 1);
    const size_t end = close == std::string::npos ? text.size() : close;
    result.word = text.substr(i + 1, end - i - 1);
    result.tail = close == std::string::npos ? std::string() : text.substr(close + 1);
    return result;
  }
  size_t end = i;
  while (end < text.size() && !IsBlank(text[end]) && text[end] != '/' && text[end] != ',' &&
         text[end] != ';' && text[end] != '=' && text[end] != '+' && text[end] != '"')
    ++end;
  result.word = text.substr(i, end - i);
  result.tail = text.substr(end);
  const std::string upper = OemUpper(result.word);
  // A complete internal name is settled before the search for glued ones.
  if (std::find(internalNames.begin(), internalNames.end(), upper) != internalNames.end()) return result;
  // "CD..", "CD\DOS", "ECHO.": an internal name glued to a path or a dot.
  for (const std::string& name : internalNames) {
    if (upper.size() > name.size() && upper.compare(0, name.size(), name) == 0 &&
        (upper[name.size()] == '.' || upper[name.size()] == '\\')) {
      // The tail must be built first, while the word is still whole: "CD.." gives the tail ".."
      // and then the word "CD".
      result.tail = result.word.substr(name.size()) + result.tail;
      result.word = result.word.substr(0, name.size());
      return result;
    }
  }
  return result;
}

// For internal commands: a '/' outside quotes starts a new argument even without a blank, so
// "A/P/W" gives "A", "/P" and "/W".
std::vector<std::string> SplitArguments(const std::string& tail) {
  std::vector<std::string> args;
  std::string word;
  bool inWord = false, quoted = false;
  auto flush = [&] {
    // Tests inWord and not the text, so that a pair of quotes with nothing between them still
    // counts as an argument.
    if (inWord) args.push_back(word);
    word.clear();
    inWord = false;
  };
  for (char c : tail) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && IsArgumentSeparator(c)) {
      flush();
    } else if (!quoted && c == '/') {
      flush();
      word = "/";
      inWord = true;
    } else {
      word += c;
      inWord = true;
    }
  }
  flush();
  return args;
}

namespace {

// Unlike SplitArguments it treats '/' as an ordinary character, so paths and switches glued to a
// word stay in one piece.
std::vector<std::string> SplitWords(const std::string& tail, bool (*separator)(char)) {
  std::vector<std::string> args;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : tail) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && separator(c)) {
      if (inWord) args.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) args.push_back(word);
  return args;
}

}  // namespace

// Only blanks separate here: "A=B,C" reaches a program as one argument, where SplitBatchParameters
// makes three of it.
std::vector<std::string> SplitProgramArguments(const std::string& tail) { return SplitWords(tail, IsBlank); }

std::vector<std::string> SplitBatchParameters(const std::string& tail) {
  return SplitWords(tail, IsArgumentSeparator);
}

// Reads one argument as a switch: "/-P" gives the letter P, negated; "/O:N" and "/ON" both give
// the letter O with the value "N".
bool ParseSwitch(const std::string& argument, Switch& result) {
  if (argument.size() < 2 || argument[0] != '/') return false;
  result = Switch();
  size_t i = 1;
  if (argument[i] == '-') {
    result.negated = true;
    ++i;
  }
  // A bare "/-" has no letter. The result has already been reset by then, so callers should use it
  // only after true.
  if (i >= argument.size()) return false;
  result.letter = OemUpperChar(argument[i]);
  std::string value = argument.substr(i + 1);
  if (!value.empty() && value[0] == ':') value.erase(0, 1);
  result.value = OemUpper(value);
  return true;
}

}  // namespace command
