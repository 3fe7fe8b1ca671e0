// Telephone numbers in memo texts and what of them reaches the modem.
#pragma once

#include <string>
#include <string_view>

namespace notebook {

// The number a memo text offers for dialling (UTF-8 text; any bytes are safe):
// - after the first "℡" (one space or ideographic space after it skipped): the
//   following digits, "-", "(" and ")", at most 15;
// - else the first "-" (or, with no "-" in the text, ")") that is followed by four
//   digits and then neither a digit nor "-", taken with the digits, "-", "(" and
//   ")" before it, up to the end of the four digits.
// "" when there is none.
std::string FindPhoneNumber(std::string_view text);

// The characters a modem is given: digits, "*", "#", "+", ",", "-", "(", ")",
// "W", "P" and spaces. Full-width forms of these become their ASCII forms and
// "w", "p" become upper case; every other character is left out, so no line
// break or command of its own can reach the modem.
std::string DialCharacters(std::string_view text);

// A selected text as dialled: DialCharacters without spaces.
std::string SelectionToDial(std::string_view selection);

// The bytes of the dial command (prefix + number + CR LF) and of the hang-up.
std::string DialCommand(std::string_view prefix, std::string_view number);
inline constexpr std::string_view kHangUpCommand = "ath\r\n";
// The command every Hayes modem answers: whether one is there.
inline constexpr std::string_view kModemCheckCommand = "AT\r\n";

}  // namespace notebook
