#pragma once

#include <cstddef>
#include <string>

// OEM (code page 850) and ANSI (Windows-1252) texts, with best fit where there is no equivalent.
namespace sys {

char OemToAnsiChar(char c);
char AnsiToOemChar(char c);
std::string OemToAnsi(const std::string& oem);
std::string AnsiToOem(const std::string& ansi);
void OemToAnsiBuff(const char* src, char* dst, size_t count);
void AnsiToOemBuff(const char* src, char* dst, size_t count);

char AnsiUpperChar(char c);
char AnsiLowerChar(char c);
std::string AnsiUpper(const std::string& s);
std::string AnsiLower(const std::string& s);
void AnsiUpperBuff(char* s, size_t count);
bool IsCharAlphaNumeric(char c);
bool IsCharAlpha(char c);

/// Windows-1252 to UTF-8 and back; a character ANSI cannot hold becomes '?'.
std::string AnsiToUtf8(const std::string& ansi);
std::string Utf8ToAnsi(const std::string& utf8);

/// Code pages stored text may be in besides the OEM page 850: other DOS pages, Windows pages,
/// ISO-8859-1 and UTF-8.
enum class TextPage { Cp850, Cp437, Cp852, Cp1250, Cp1252, Latin1, Utf8 };

/// Stored text of `page` as ANSI, best fit (else '?') where ANSI has no equivalent; a UTF-8
/// character ANSI cannot hold, or a malformed sequence, becomes '?'.
std::string TextToAnsi(TextPage page, const char* text, size_t count);
/// As TextToAnsi, into `out`, whose room is used again.
void TextToAnsi(TextPage page, const char* text, size_t count, std::string& out);
/// The table that takes each byte of a single-byte page to its ANSI byte (the identity for
/// Windows-1252), as TextToAnsi converts; nullptr for UTF-8, where a character is several bytes.
const unsigned char* ToAnsiTable(TextPage page);
/// An ANSI text in `page`, at most `limit` bytes: a single-byte page takes the first `limit`
/// characters; UTF-8 is cut before the character that would not fit whole.
std::string AnsiToText(TextPage page, const std::string& ansi, size_t limit);

}  // namespace sys
