#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/system/CodePage.h"

// The code page a table's character fields and field names are stored in.
namespace quillet {

/// The page a .cpg file names, as GDAL and shapelib write them ("UTF-8", "1252", "ISO-8859-1",
/// "850", "CP437", "ANSI 1250", ...; case and blanks around it do not matter); nothing for a
/// page the suite has no table for.
std::optional<sys::TextPage> TextPageFromCpg(const std::string& text);

/// The page of a header's language-driver byte (29), as the dBase documentation assigns them;
/// nothing for 0 and for a page the suite has no table for.
std::optional<sys::TextPage> TextPageFromLanguageDriver(uint8_t driver);

/// The .cpg file beside a table: its directory and base name with the extension ".CPG".
std::string CpgFileName(const std::string& table);

/// The page the table `name` declares: its .cpg file wins, else the language-driver byte;
/// nothing when it declares none.
std::optional<sys::TextPage> DeclaredTextPage(const std::string& name, uint8_t languageDriver);

/// True when `text` holds a byte of 0x80 or above and every such byte belongs to a well-formed
/// UTF-8 sequence of a character from U+00A0 on (C1 controls are no text). Text in code page 850 (German umlauts are lone bytes 0x81-0x9A, ß a lead
/// byte without its followers) practically never is.
bool LooksLikeUtf8(const char* text, size_t count);

/// True when `text` reads as Windows-1252 and not as 850: every byte of 0x80 or above is a
/// letter in 1252, and one of them, next to a letter, is none in 850 (Müller in 1252 reads
/// M³ller in 850). Text in 850 with its umlauts (ü ä ö are no letters in 1252) never is.
bool LooksLikeAnsi(const char* text, size_t count);

}  // namespace quillet
