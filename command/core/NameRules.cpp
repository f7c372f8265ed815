/*
 * Checks, rewrites and converts file names for the file commands, and sorts a command's arguments
 * into names and switches. Patterns are applied separately to the base and the extension, each
 * through ApplyPart. The functions keep no state; ReadArguments fills an Arguments object, which
 * Has and Find then search.
 */
#include "command/core/NameRules.h"

#include "platform/dos/DosFileSystem.h"
#include "platform/system/CodePage.h"

namespace command {
namespace {

std::string ApplyPart(const std::string& source, const std::string& pattern) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '?') {
      if (i < source.size()) out += source[i];
    } else if (c == '*') {
      if (i < source.size()) out += source.substr(i);
      break;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

bool IsShortName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return !name.empty();
  if (name.find_first_of(" +,;=[]\"") != std::string::npos) return false;
  const size_t dot = name.find('.');
  if (dot == std::string::npos) return name.size() <= 8;
  if (name.find('.', dot + 1) != std::string::npos) return false;
  // With the dot at index 8 the base has its full eight characters. An empty extension passes, so
  // "NAME." counts as short.
  return dot >= 1 && dot <= 8 && name.size() - dot - 1 <= 3;
}

std::string ApplyNamePattern(const std::string& name, const std::string& pattern) {
  const size_t dot = name.rfind('.');
  // A dot in first place starts no extension: ".ABC" is all base.
  const std::string base = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  const std::string ext = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot + 1);
  const size_t pdot = pattern.rfind('.');
  // Without a dot the pattern has no extension part and the source's extension is dropped: "A.TXT"
  // with "B" gives "B".
  if (pdot == std::string::npos) return ApplyPart(base, pattern);
  std::string out = ApplyPart(base, pattern.substr(0, pdot));
  const std::string outExt = ApplyPart(ext, pattern.substr(pdot + 1));
  // The dot is added only before a real extension, so "README" with "*.*" stays "README".
  if (!outExt.empty()) out += "." + outExt;
  return out;
}

std::string WithThousandsDots(int64_t value) {
  const bool negative = value < 0;
  std::string digits = std::to_string(negative ? 0 : value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A dot goes in wherever a multiple of three digits is left: for 1234567 before index 1 (six
    // left) and index 4 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
    out += digits[i];
  }
  return out;
}

bool HasWildcards(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

std::string ToDos(const std::string& oem) { return sys::OemToAnsi(oem); }
std::string Shown(const std::string& ansi) { return sys::AnsiToOem(ansi); }

bool IsDirectory(const std::string& dosName) {
  uint8_t attr = 0;
  return dos::GetFileAttr(dosName, attr) == dos::kOk && (attr & dos::faDirectory);
}

std::string JoinDir(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir.back() == '\\' || dir.back() == ':') return dir + name;
  return dir + "\\" + name;
}

bool Arguments::Has(char letter) const { return Find(letter) != nullptr; }

// The first match wins when a switch is repeated. The pointer leads into `switches` and is valid
// only while that vector is unchanged.
const Switch* Arguments::Find(char letter) const {
  for (const Switch& s : switches) {
    if (s.letter == letter) return &s;
  }
  return nullptr;
}

bool ReadArguments(const std::string& tail, const std::string& allowed, Arguments& args, std::string& bad) {
  args = Arguments();
  for (const std::string& word : SplitArguments(tail)) {
    Switch s;
    if (!word.empty() && word[0] == '/') {
      // ParseSwitch delivers an upper-case letter, so `allowed` must hold upper-case letters too.
      // On a refusal `args` keeps what was read before it.
      if (!ParseSwitch(word, s) || allowed.find(s.letter) == std::string::npos) {
        bad = word;
        return false;
      }
      args.switches.push_back(s);
    } else {
      args.names.push_back(word);
    }
  }
  return true;
}

}  // namespace command
