#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/system/CodePage.h"

// The code page a table's character fields and field names are stored in.
namespace quillet {

/// How a table's code page was decided.
enum class PageSource {
  Cpg,             // a .cpg file beside the table names it
  LanguageDriver,  // the header's language-driver byte (29) names it
  Guessed,         // the table declares none: guessed from its text
};

/// The page a .cpg file names, as GDAL and shapelib write them ("UTF-8", "1252", "ISO-8859-1",
/// "850", "CP437", "ANSI 1250", ...; case and blanks around it do not matter); nothing for a
/// page the suite has no table for.
std::optional<sys::TextPage> TextPageFromCpg(const std::string& text);

/// The page of a header's language-driver byte (29), as the dBase documentation assigns them;
/// nothing for 0 and for a page the suite has no table for.
std::optional<sys::TextPage> TextPageFromLanguageDriver(uint8_t driver);

/// The .cpg file beside a table: its directory and base name with the extension ".CPG".
std::string CpgFileName(const std::string& table);

/// The language-driver byte other programs read as `page` (0x02 for 850, 0x03 for 1252, ...);
/// 0 for UTF-8, which only a .cpg declares.
uint8_t LanguageDriverOf(sys::TextPage page);

/// The page the table `name` declares: its .cpg file wins, else the language-driver byte;
/// nothing when it declares none. `from` (when given) says which of the two declared it.
std::optional<sys::TextPage> DeclaredTextPage(const std::string& name, uint8_t languageDriver,
                                              PageSource* from = nullptr);

/// Writes a new .cpg file naming UTF-8 beside the table `name` (named with the case of the
/// table's host name); an existing .cpg is left as it is. False when none could be written.
bool WriteUtf8Cpg(const std::string& name);

/// True when `text` holds a byte of 0x80 or above and every such byte belongs to a well-formed
/// UTF-8 sequence of a character from U+00A0 on (C1 controls are no text). Text in code page 850 (German umlauts are lone bytes 0x81-0x9A, ß a lead
/// byte without its followers) practically never is.
bool LooksLikeUtf8(const char* text, size_t count);

/// True when the letters of `text` clearly say Windows-1252 rather than 850: bytes from 0x80
/// between two letters that are letters in 1252 and none in 850 (Müller in 1252 reads M³ller
/// in 850) are clearly more than those that are letters only in 850 (Müller in 850 has an
/// undefined byte in 1252). A byte that is a letter in both pages, or a symbol (° ² ³ ± £ × €
/// ’ „, the no-break space) or stands beside no letters ("25°C", "80m²") counts for no page.
bool LooksLikeAnsi(const char* text, size_t count);

/// The page of an undeclared table from samples of its character fields' text (each sample
/// from whole fields, so a sequence never runs across two): UTF-8 when every byte from 0x80 in
/// all of them is well-formed UTF-8 (and there is one), else 1252 when LooksLikeAnsi says so,
/// else 850.
sys::TextPage GuessTextPage(const std::string& text);

}  // namespace quillet
