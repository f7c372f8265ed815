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

}  // namespace sys
