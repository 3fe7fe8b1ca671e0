// The shipped data files: the help notebook reads as a notebook, and the
// recording template is a short silent wave file.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "formshost/codepage.h"
#include "formshost/textfile.h"

namespace {

// The notebook's header rule: a line beginning with "[" that holds "/", "] " and ":".
bool IsHeader(const std::string& line) {
  return line.starts_with("[") && line.find('/') != std::string::npos && line.find("] ") != std::string::npos &&
         line.find(':') != std::string::npos;
}

// Empty text is refused, so a field holding only a space does not pass SpacedNumber.
bool Digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
// " " followed by digits.
bool SpacedNumber(std::string_view s) { return s.starts_with(' ') && Digits(s.substr(1)); }
// `s` in the shape of `pattern`, where '9' stands for any digit.
bool Shaped(std::string_view s, std::string_view pattern) {
  // Lengths are compared in bytes, and equal lengths keep the index below inside both texts.
  if (s.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (pattern[i] == '9' ? !Digits(s.substr(i, 1)) : s[i] != pattern[i]) return false;
  return true;
}
// The text after `prefix` cut at its first `commas` commas (the last field keeps
// any further commas); empty when `s` does not start with `prefix` or has fewer.
std::vector<std::string_view> Fields(std::string_view s, std::string_view prefix, std::size_t commas) {
  // The views point into the caller's text, which must outlive them. "<HPQ> 1, 2,text, 3" with 3
  // commas gives "1", " 2", "text" and " 3"; the spaces stay for SpacedNumber to check.
  if (!s.starts_with(prefix)) return {};
  s.remove_prefix(prefix.size());
  std::vector<std::string_view> fields;
  for (std::size_t i = 0; i < commas; ++i) {
    const std::size_t comma = s.find(',');
    if (comma == std::string_view::npos) return {};
    fields.push_back(s.substr(0, comma));
    s.remove_prefix(comma + 1);
  }
  fields.push_back(s);
  return fields;
}
// "<HPQ> 1, 2,text, 3"
bool IsHpqLine(std::string_view l) {
  const auto f = Fields(l, "<HPQ> ", 3);
  return f.size() == 4 && Digits(f[0]) && SpacedNumber(f[1]) && !f[2].empty() && SpacedNumber(f[3]);
}
// "<POP> 1, 2,text, 3BU,FF,content"
bool IsPopLine(std::string_view l) {
  const auto f = Fields(l, "<POP> ", 5);
  if (f.size() != 6) return false;
  std::string_view number = f[3];
  // Takes the trailing letters off, in any order and number: " 3BU" becomes " 3". With no digits,
  // " BU" shrinks to " " and is refused below.
  while (!number.empty() && std::string_view("BUIS").find(number.back()) != std::string_view::npos)
    number.remove_suffix(1);
  // Only upper case hex digits pass, and at least one is needed.
  const bool hex = !f[4].empty() && std::all_of(f[4].begin(), f[4].end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
  });
  return Digits(f[0]) && SpacedNumber(f[1]) && !f[2].empty() && SpacedNumber(number) && hex && !f[5].empty();
}
// "+12" or "-3"
bool IsSignedNumber(std::string_view s) { return (s.starts_with('+') || s.starts_with('-')) && Digits(s.substr(1)); }

struct Memo {
  std::string title, stamp;
  std::vector<std::string> lines;
};

// Splits the help file at its header lines; each other line belongs to the memo whose header came
// last.
std::vector<Memo> ReadHelp() {
  std::vector<Memo> memos;
  for (const auto& l : fh::ReadTextLines(HELP_NOTEBOOK)) {
    if (IsHeader(l)) {
      // IsHeader has found a "] " at or after this first bracket, so close + 2 cannot run past the
      // end of the line.
      const std::size_t close = l.find(']');
      memos.push_back({l.substr(1, close - 1), l.substr(close + 2), {}});
    } else {
      // The expectation does not stop the function, so the check below still has to keep back()
      // off an empty list.
      EXPECT_FALSE(memos.empty()) << "text before the first header: " << l;
      if (!memos.empty()) memos.back().lines.push_back(l);
    }
  }
  return memos;
}

TEST(HelpNotebook, EveryLineIsCp932WithCrLf) {
  const std::string bytes = fh::ReadFileBytes(HELP_NOTEBOOK);
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(bytes.ends_with("\r\n"));
  // The bytes can be scanned one by one because the second byte of a CP932 double-byte character
  // is never CR or LF.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "a line end without CR at byte " << i;
    }
    if (bytes[i] == '\r') {
      EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "a lone CR at byte " << i;
    }
  }
  for (const auto& line : fh::ReadLines(HELP_NOTEBOOK)) {
    const std::string text = line.text();
    EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos) << text;  // every byte decoded
    // CP932 has more than one code for some characters; such a byte pair decodes without error but
    // would be saved as different bytes.
    EXPECT_EQ(fh::TryToCp932(text), line.raw) << text;                // and encodes back the same
  }
}

TEST(HelpNotebook, EveryHeaderIsAMemoHeaderAndEveryMemoHasText) {
  const std::vector<Memo> memos = ReadHelp();
  // Fatal, because memos[0] is read at the end of the test.
  ASSERT_GE(memos.size(), 2u);
  EXPECT_LE(memos.size(), 100u);  // the list shows 100 rows
  for (const auto& m : memos) {
    EXPECT_FALSE(m.title.empty());
    EXPECT_EQ(m.title.find(']'), std::string::npos) << m.title;
    // Checks the shape only, 14 characters with nothing after them; it does not check that the
    // date exists.
    EXPECT_TRUE(Shaped(m.stamp, "99/99/99 99:99")) << m.title << ": " << m.stamp;
    EXPECT_FALSE(m.lines.empty()) << m.title;
  }
  // Every line that starts like a header is one.
  for (const auto& l : fh::ReadTextLines(HELP_NOTEBOOK)) {
    // A line that misses the header rule would otherwise pass unnoticed as text of the memo before
    // it.
    if (l.starts_with("[")) {
      EXPECT_TRUE(IsHeader(l)) << l;
    }
  }
  // Help opens row 0 and runs it: a hyper memo.
  EXPECT_TRUE(memos[0].title.starts_with("★"));
}

// For each memo whose title starts with the star, finds its first <HPQ> line and then checks every
// later line starting with "<" as an item, together with the line after it as the item's content.
TEST(HelpNotebook, HyperMemosPageInsideTheNotebookAndReturn) {
  const std::vector<Memo> memos = ReadHelp();
  int returns = 0;
  for (std::size_t row = 0; row < memos.size(); ++row) {
    const Memo& m = memos[row];
    if (!m.title.starts_with("★")) continue;
    std::size_t hpq = 0;
    while (hpq < m.lines.size() && !m.lines[hpq].starts_with("<HPQ>")) ++hpq;
    // Fatal, since the next line indexes with hpq.
    ASSERT_LT(hpq, m.lines.size()) << m.title << " has no <HPQ> line";
    EXPECT_TRUE(IsHpqLine(m.lines[hpq])) << m.lines[hpq];
    int items = 0;
    for (std::size_t i = hpq + 1; i < m.lines.size(); ++i) {
      const std::string& l = m.lines[i];
      // Text and content lines are passed over. Whatever starts with "<" counts as an item, so a
      // second <HPQ> line in the same memo fails the <POP> check.
      if (!l.starts_with("<")) continue;
      ++items;
      EXPECT_TRUE(IsPopLine(l)) << l;
      ASSERT_LT(i + 1, m.lines.size()) << l << " has no content";
      const std::string& content = m.lines[i + 1];
      // Has to come before the signed number check, which would take "+0" for a jump to the memo's
      // own row. Only the first two characters are compared, so "+05" counts as a return too.
      if (content.starts_with("+0") || content.starts_with("-0")) {
        ++returns;
      } else if (IsSignedNumber(content)) {
        // The jump is relative to the memo's own row: "+2" in row 3 leads to row 5, while "-4"
        // there gives -1 and fails.
        const long target = static_cast<long>(row) + std::stol(content);
        EXPECT_TRUE(target >= 0 && target < static_cast<long>(memos.size())) << m.title << ": " << content;
      }
    }
    EXPECT_LE(items, 15) << m.title;
    // Before the <HPQ> line no "<" may stand anywhere in a line, not just at its start.
    for (std::size_t i = 0; i < hpq; ++i) EXPECT_EQ(m.lines[i].find('<'), std::string::npos) << m.lines[i];
  }
  // One return in the whole notebook is enough; a single hyper memo may have none.
  EXPECT_GE(returns, 1);
}

TEST(RecordingTemplate, IsAShortSilentWaveFile) {
  // libsndfile wants the format field to be zero when a file is opened for reading.
  SF_INFO info{};
  SNDFILE* f = sf_open(RECORDING_TEMPLATE, SFM_READ, &info);
  ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
  // The mask leaves out the sample encoding and byte order, so any kind of WAV passes.
  EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_WAV);
  EXPECT_EQ(info.channels, 1);
  EXPECT_GT(info.frames, 0);
  EXPECT_LE(info.frames, info.samplerate);  // at most a second
  // One short per frame is enough because the file has one channel; sf_read_short counts single
  // samples, not frames.
  std::vector<short> samples(static_cast<std::size_t>(info.frames));
  EXPECT_EQ(sf_read_short(f, samples.data(), info.frames), info.frames);
  // Stops at the first sample that is not zero instead of reporting thousands.
  for (const short s : samples) ASSERT_EQ(s, 0);
  sf_close(f);
}

}  // namespace
