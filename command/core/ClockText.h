#pragma once

#include <string>

#include "platform/dos/DosDateTime.h"

// Dates and times as DATE and TIME show and read them (German order).
namespace command {

/// "Mo 20.12.2026".
std::string DateText(const dos::DateTime& dt);
/// "9:05:03,00".
std::string TimeText(const dos::DateTime& dt);

/// TT.MM.JJ or TT.MM.JJJJ ('.', '-' or '/' between); two-digit years 80-99 are 19xx, the
/// others 20xx; 1980 to 2099 and real days only.
bool ParseDate(const std::string& text, dos::DateTime& dt);
/// HH[:MM[:SS[,hh]]] ('.' allowed instead of ':'), 0-23, 0-59, 0-59, 0-99.
bool ParseTime(const std::string& text, dos::DateTime& dt);

}  // namespace command
