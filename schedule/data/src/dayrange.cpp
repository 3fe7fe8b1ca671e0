/*
 * Collects the entry texts for a run of consecutive days in one pass over the file. ReadDayRange
 * builds the keys of each day, has DayLines scan the pieces in parallel, and joins what they found
 * day by day. The threads share the keys read-only. Within DayLines the cheap tests on the token
 * come first, so that a line is decoded only once it has matched a day.
 */
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "content.h"
#include "formshost/codepage.h"
#include "schedule/datafile.h"
#include "schedule/datetoken.h"

namespace schedule {

bool DayEntries::Marked(std::size_t i) const {
  for (const auto& e : days.at(i))
    if (e.find('*') != std::string::npos) return true;
  return false;
}

namespace {

// Pads a token of at most 8 bytes into `out`; returns the padded length (8, 5 or
// 2), or 0 for a token that can never match. Same rules as PadToken with hyphens.
std::size_t PadInto(const char* t, std::size_t n, char* out) {
  // Zeros are placed by length and slash position without checking for digits: "5F" passes through
  // unchanged and then equals no day's key.
  switch (n) {
    case 1:
      out[0] = '0';
      out[1] = t[0];
      return 2;
    case 2:
      std::memcpy(out, t, 2);
      return 2;
    case 3:
      out[0] = '0';
      out[1] = t[0];
      out[2] = t[1];
      out[3] = '0';
      out[4] = t[2];
      return 5;
    case 4:
      // The slash tells which part is short: "4/15" becomes "04/15", "12/5" becomes "12/05".
      if (t[1] == '/') {
        out[0] = '0';
        std::memcpy(out + 1, t, 4);
      } else {
        std::memcpy(out, t, 3);
        out[3] = '0';
        out[4] = t[3];
      }
      return 5;
    case 5:
      std::memcpy(out, t, 5);
      return 5;
    case 6:
      std::memcpy(out, t, 3);
      out[3] = '0';
      out[4] = t[3];
      out[5] = t[4];
      out[6] = '0';
      out[7] = t[5];
      return 8;
    case 7:
      // With a one-digit month the second slash is at index 4: "96/4/15" becomes "96/04/15", while
      // "96/12/5" becomes "96/12/05".
      if (t[4] == '/') {
        std::memcpy(out, t, 3);
        out[3] = '0';
        std::memcpy(out + 4, t + 3, 4);
      } else {
        std::memcpy(out, t, 6);
        out[6] = '0';
        out[7] = t[6];
      }
      return 8;
    case 8:
      std::memcpy(out, t, 8);
      if (out[2] == '-') out[2] = '/';
      if (out[5] == '-') out[5] = '/';
      return 8;
    default:
      return 0;
  }
}

// The lines of `bytes` whose token falls on one of the days of `keys`,
// decoded, in file order, for each day.
std::vector<std::vector<std::string>> DayLines(std::string_view bytes, const std::vector<DayKeys>& keys,
                                               fh::Encoding encoding) {
  std::vector<std::vector<std::string>> days(keys.size());
  // Only the months of the first and last day are compared below, so a run must not reach into a
  // third month; two weeks never do. `keys` must not be empty.
  const std::string& m1 = keys.front().month;
  const std::string& m2 = keys.back().month;
  detail::EachLine(bytes, [&](std::string_view line) {
    // The token is at most 8 bytes, so the first space must lie within 9 bytes.
    const void* sp = std::memchr(line.data(), ' ', std::min<std::size_t>(line.size(), 9));
    if (!sp) return;
    const std::size_t n = static_cast<std::size_t>(static_cast<const char*>(sp) - line.data());
    char padded[8];
    const std::size_t len = PadInto(line.data(), n, padded);
    if (len == 8 || len == 5) {
      // The month starts at index 3 of "YY/MM/DD" and at 0 of "MM/DD". A bare "DD" has none and
      // goes straight to the day keys.
      const char* key = len == 8 ? padded + 3 : padded;
      const bool month_ok = (key[0] == m1[0] && key[1] == m1[1]) || (key[0] == m2[0] && key[1] == m2[1]);
      if (!month_ok) return;
    } else if (len != 2) {
      return;
    }
    const std::string_view token(padded, len);
    std::string text;
    bool decoded = false;
    // The loop goes on after a match, since one token can name several days: "05" falls on both
    // ends of a run from 5 April to 5 May.
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (!keys[i].Matches(token)) continue;
      if (!decoded) {
        text = fh::Decode(line.substr(n + 1), encoding);
        decoded = true;
      }
      days[i].push_back(text);
    }
  });
  return days;
}

}  // namespace

DayEntries ReadDayRange(const fs::path& data_file, fh::Date first, int count) {
  DayEntries result{first, {}};
  // Returning here also guarantees DayLines at least one key.
  if (count <= 0) return result;
  std::vector<DayKeys> keys;
  for (int i = 0; i < count; ++i) keys.emplace_back(fh::AddDays(first, i));

  const detail::Content content(data_file);
  const fh::Encoding encoding = content.encoding();
  const std::vector<std::string_view> pieces = detail::PiecesToRead(content.lines());
  std::vector<std::vector<std::vector<std::string>>> found(pieces.size());
  // Each piece fills its own element, sized beforehand, so no lock is needed.
  detail::ReadPieces(pieces.size(), [&](std::size_t i) { found[i] = DayLines(pieces[i], keys, encoding); });
  result.days.resize(keys.size());
  // Taking the pieces in index order keeps each day's entries in file order.
  for (auto& piece : found)
    for (std::size_t day = 0; day < keys.size(); ++day)
      std::move(piece[day].begin(), piece[day].end(), std::back_inserter(result.days[day]));
  return result;
}

}  // namespace schedule
