#include <cstring>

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

}  // namespace

DayEntries ReadDayRange(const fs::path& data_file, fh::Date first, int count) {
  DayEntries result{first, {}};
  if (count <= 0) return result;
  result.days.resize(static_cast<std::size_t>(count));
  std::vector<DayKeys> keys;
  for (int i = 0; i < count; ++i) keys.emplace_back(fh::AddDays(first, i));
  const std::string& m1 = keys.front().month;
  const std::string& m2 = keys.back().month;

  const detail::Content content(data_file);
  const fh::Encoding encoding = content.encoding();
  detail::EachLine(content.lines(), [&](std::string_view line) {
    // The token is at most 8 bytes, so the first space must lie within 9 bytes.
    const void* sp = std::memchr(line.data(), ' ', std::min<std::size_t>(line.size(), 9));
    if (!sp) return;
    const std::size_t n = static_cast<std::size_t>(static_cast<const char*>(sp) - line.data());
    char padded[8];
    const std::size_t len = PadInto(line.data(), n, padded);
    if (len == 8 || len == 5) {
      const char* key = len == 8 ? padded + 3 : padded;
      const bool month_ok = (key[0] == m1[0] && key[1] == m1[1]) || (key[0] == m2[0] && key[1] == m2[1]);
      if (!month_ok) return;
    } else if (len != 2) {
      return;
    }
    const std::string_view token(padded, len);
    std::string text;
    bool decoded = false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (!keys[i].Matches(token)) continue;
      if (!decoded) {
        text = fh::Decode(line.substr(n + 1), encoding);
        decoded = true;
      }
      result.days[i].push_back(text);
    }
  });
  return result;
}

}  // namespace schedule
