#pragma once

#include <cstdint>
#include <string>

// The value rules of the in-place editor and the display forms of the grid, free of any window.
namespace quillet {

/// Longest field text drawn, and the cap on a column's width in characters.
constexpr int MaxShownLength = 100;

bool IsLeapYear(int year);
/// 28..31.
int DaysInMonth(int year, int month);

/// Checks a date typed as day.month.year and turns it into the stored form YYYYMMDD; an empty
/// text becomes eight blanks. False leaves `stored` alone.
bool ParseDate(const std::string& text, std::string& stored);

/// The stored date YYYYMMDD as DD.MM.YYYY; trailing blanks dropped, an empty date stays empty.
std::string DateDisplayForm(const std::string& stored);

/// Checks the text of a numeric cell; on success `stored` is the text without trailing blanks.
bool CheckNumeric(const std::string& text, std::string& stored);

/// A checked numeric text as dBase writes it into a field of `length` and `decimals`: in
/// fixed-point form with exactly `decimals` places, right-aligned with leading blanks
/// ("12.5" -> "   12.50" in N(8,2), "1.5e2" -> "  150.00"), so that every reader reads the
/// same value. An empty text stays empty (the field becomes all blanks). False for a number
/// with more decimal places than the field has, or one that then does not fit.
bool FormatNumber(const std::string& text, int length, int decimals, std::string& stored);

/// Checks the text of a logical cell; on success `stored` is the one character as typed, or a
/// blank for an empty text.
bool CheckLogical(const std::string& text, std::string& stored);

/// Reads a whole text as an integer the way the old runtime did: leading blanks, an optional
/// sign, decimal digits or "$" and hexadecimal digits, nothing after. Values outside 32 bits
/// are refused.
bool ReadInteger(const std::string& text, int32_t& value);

/// Pixel width of a field's column.
int ColumnWidth(char fieldType, int length, const std::string& name, int charWidth,
                int digitWidth);

}  // namespace quillet
