// The format of a notebook: which lines are headers, what title and stamp are.
#include <gtest/gtest.h>

#include "formshost/codepage.h"
#include "notebook/memo_format.h"

using namespace notebook;
using namespace std::string_literals;

// A header has "[" as its first byte, "] " somewhere after it, and both a "/" and a ":". It does
// not matter whether these form a date: in "[10:30] meeting 4/1" the colon stands in the title and
// the slash in the stamp.
TEST(HeaderRule, Table) {
  const struct {
    std::string line;  // UTF-8, stored as CP932
    bool header;
  } cases[] = {
      {"[買い物] 96/04/01 10:00", true},
      {"[] 96/04/01 10:00", true},                      // an empty title
      {"[01:] 01/03:45", true},                         // a CD track
      {"[10:30] meeting 4/1", true},                    // a pasted time-stamped line is a header
      {"[ログ 96/04/01 12:00:01] 起動しました", true},  // ... of whatever kind
      {"x[a] 96/04/01 10:00", false},                   // "[" not first
      {"[a]96/04/01 10:00", false},                     // no "] "
      {"[a] 96-04-01 10-00", false},                    // no "/" nor ":"
      {"[a] 96/04/01", false},                          // no ":"
      {"[a] 10:00", false},                             // no "/"
      {"", false},
      {"[", false},
  };
  // The rule works on stored bytes, so the line is converted first; a failure prints the readable
  // UTF-8 form.
  for (const auto& c : cases) EXPECT_EQ(IsHeaderLine(fh::ToCp932(c.line)), c.header) << c.line;
}

TEST(HeaderRule, ABracketInsideADoubleByteCharacterIsNoBracket) {
  // "ソ" is 0x83 0x5C and "‐" (0x81 0x5D) ends in the byte of "]".
  const std::string dash = fh::ToCp932("‐");
  // Pins the bytes of the dash. With a conversion that did not end in 0x5D, the checks below would
  // pass without testing anything.
  ASSERT_EQ(dash, "\x81\x5D");
  // Here the dash's second byte is followed by a space, so a search byte by byte would take the
  // two for "] " and call the line a header.
  EXPECT_FALSE(IsHeaderLine("[a" + dash + " 96/04/01 10:00"));
  EXPECT_TRUE(IsHeaderLine("[a" + dash + "] 96/04/01 10:00"));
  EXPECT_EQ(HeaderTitle("[a" + dash + "] 96/04/01 10:00"), "a" + dash);
}

// The title ends at the first "]" and the stamp begins after exactly one more character, of one
// byte or two. The odd tails " ] :" and "] :" supply the "] " and the ":" that keep those lines
// headers although no space follows their first "]". Blanks at the end of a stamp are kept.
TEST(HeaderRule, TitleAndStamp) {
  const struct {
    std::string header, title, stamp;
  } cases[] = {
      {"[買い物] 96/04/01 10:00", "買い物", "96/04/01 10:00"},
      {"[01:] 01/03:45", "01:", "01/03:45"},
      {"[a] b] 96/04/01 10:00", "a", "b] 96/04/01 10:00"},    // the first "]"
      {"[a]x96/04/01 10:00 ] :", "a", "96/04/01 10:00 ] :"},  // one character after "]", whatever it is
      {"[a]あ96/04/01] :", "a", "96/04/01] :"},               // a double-byte one too
      {"[〆会議] 96/04/02 15:00  ", "〆会議", "96/04/02 15:00  "},
  };
  for (const auto& c : cases) {
    const std::string raw = fh::ToCp932(c.header);
    EXPECT_EQ(fh::FromCp932(HeaderTitle(raw)), c.title) << c.header;
    EXPECT_EQ(fh::FromCp932(HeaderStamp(raw)), c.stamp) << c.header;
  }
}

TEST(Scan, PreambleMemosAndLineEnds) {
  // Mixes both line ends and leaves the last line open. The preamble takes 15 bytes, "[a]" begins
  // at 15, "[b]" at 41, and the file ends at 64.
  const std::string bytes = "preamble\r\nmore\n[a] 96/04/01 10:00\r\nt1\r\n\r\n[b] 96/04/02 10:00\nlast";
  const Layout l = ScanNotebook(bytes);
  EXPECT_EQ(bytes.substr(0, l.preamble_end), "preamble\r\nmore\n");
  ASSERT_EQ(l.memos.size(), 2u);
  EXPECT_EQ(HeaderLine(bytes, l.memos[0]), "[a] 96/04/01 10:00");
  // The empty line before the next header belongs to this memo's text, so a rewrite that copies
  // the memo keeps it.
  EXPECT_EQ(TextLines(bytes, l.memos[0]), (std::vector<std::string_view>{"t1", ""}));
  EXPECT_EQ(HeaderLine(bytes, l.memos[1]), "[b] 96/04/02 10:00");
  EXPECT_EQ(TextLines(bytes, l.memos[1]), std::vector<std::string_view>{"last"});
  EXPECT_EQ(l.memos[1].end, bytes.size());

  // With a limit of one memo the scan must still find the next header, since that is where the
  // first memo ends: at 41, and not at the end of the file.
  const Layout first = ScanNotebook(bytes, 1);
  ASSERT_EQ(first.memos.size(), 1u);
  EXPECT_EQ(first.memos[0].end, l.memos[1].begin);

  // Without a header the whole file is preamble: 9 bytes, CR LF and 6 more make 17.
  const Layout none = ScanNotebook("no header\r\nat all");
  EXPECT_TRUE(none.memos.empty());
  EXPECT_EQ(none.preamble_end, 17u);
}

// The kind comes from the first character of the title, so a mark at the end leaves a text memo.
// Stamps keep two digits of the year and pad each field with a zero, as in 2001 giving "01".
TEST(Memo, KindsStampsAndTitles) {
  EXPECT_EQ(KindOfTitle("♪録音"), MemoKind::kSound);
  EXPECT_EQ(KindOfTitle("☆"), MemoKind::kAnything);
  EXPECT_EQ(KindOfTitle("★目次"), MemoKind::kHyper);
  EXPECT_EQ(KindOfTitle("≡絵"), MemoKind::kDrawing);
  EXPECT_EQ(KindOfTitle("〆会議"), MemoKind::kSchedule);
  EXPECT_EQ(KindOfTitle("会議〆"), MemoKind::kText);
  EXPECT_EQ(FormatStamp(2001, 2, 3, 4, 5), "01/02/03 04:05");
  EXPECT_EQ(FormatStamp(1999, 12, 31, 23, 59), "99/12/31 23:59");
  EXPECT_EQ(TitleFromText("  first line  \r\nsecond"), "first line");
  EXPECT_EQ(TitleFromText("only"), "only");
  EXPECT_TRUE(IsCdTrackStamp("01/03:45"));
  EXPECT_FALSE(IsCdTrackStamp("96/04/01 10:00"));
  // Differs from the accepted "01/03:45" only in what stands before the slash.
  EXPECT_FALSE(IsCdTrackStamp("あ/03:45"));
}

#include "notebook/memo_action.h"

// In these cases only the first line of the text counts, with its outer blanks removed. A
// program's file is the first word, while its command line keeps the arguments; a relative name is
// joined to the application folder, and the extension comes back in upper case.
TEST(MemoAction, ByKind) {
  const std::filesystem::path app = "/app";
  const struct {
    std::string title, stamp, text;
    MemoAction::Kind kind;
    std::string file, command_line, extension;
  } cases[] = {
      {"♪録音", "26/04/01 10:00", "26040101.WAV", MemoAction::kPlaySound, "/app/26040101.WAV", "", ""},
      {"♪", "26/04/01 10:00", "/home/u/a.WAV\r\n", MemoAction::kPlaySound, "/home/u/a.WAV", "", ""},
      {"♪", "26/04/01 10:00", "no sound", MemoAction::kNothing, "", "", ""},
      {"☆", "26/04/01 10:00", "/usr/bin/tool.exe -x file\r\n", MemoAction::kRunProgram, "/usr/bin/tool.exe",
       "/usr/bin/tool.exe -x file", "EXE"},
      {"☆表", "26/04/01 10:00", "  run.bat  \r\nmore", MemoAction::kRunProgram, "/app/run.bat", "run.bat", "BAT"},
      {"☆", "26/04/01 10:00", "/home/u/doc.txt\r\n", MemoAction::kOpenDocument, "/home/u/doc.txt", "", "TXT"},
      {"≡絵", "26/04/01 10:00", "26040101.BMP", MemoAction::kOpenDocument, "/app/26040101.BMP", "", "BMP"},
      {"☆", "26/04/01 10:00", "no extension", MemoAction::kNothing, "", "", ""},
      {"メモ", "26/04/01 10:00", "a.exe", MemoAction::kNothing, "", "", ""},
  };
  for (const auto& c : cases) {
    const MemoAction a = ActionOf(c.title, c.stamp, c.text, app, app);
    EXPECT_EQ(a.kind, c.kind) << c.text;
    // A memo without an action has no file to compare, so the remaining fields are left unchecked.
    if (c.kind == MemoAction::kNothing) continue;
    EXPECT_EQ(a.file, std::filesystem::path(c.file)) << c.text;
    EXPECT_EQ(a.command_line, c.command_line) << c.text;
    EXPECT_EQ(a.extension, c.extension) << c.text;
  }
  const MemoAction hyper = ActionOf("★目次", "26/04/01 10:00", "<HPQ> 1,1,ＭＳ 明朝, 12", app, app);
  EXPECT_EQ(hyper.kind, MemoAction::kShowHyperNote);
  // The caption is the title without its kind mark.
  EXPECT_EQ(hyper.caption, "目次");
  const MemoAction schedule = ActionOf("〆会議", "26/04/02 15:00", "資料", app, app);
  EXPECT_EQ(schedule.kind, MemoAction::kStartSchedule);
  // The date is the part of the stamp before the space.
  EXPECT_EQ(schedule.date, "26/04/02");
}

#include "notebook_bytes.h"

TEST(Fingerprint, AnySplitOfTheSameBytesHashesAlike) {
  std::string bytes;
  // 7 is odd, so the first 256 steps give every byte value once, zero and those above 0x7F
  // included.
  for (int i = 0; i < 300; ++i) bytes += static_cast<char>(i * 7);
  const auto whole = notebook::detail::FingerprintOf(bytes);
  // The first cut falls just below, on and just above 32, and the second piece may be empty. With
  // both at 0, two empty pieces come before the whole text, and they must not change the result.
  for (std::size_t a : {0u, 1u, 7u, 31u, 32u, 33u, 100u}) {
    for (std::size_t b : {0u, 5u, 64u, 150u}) {
      notebook::detail::Hasher h;
      // Keeps both cuts inside the string, because substr throws when its start lies past the end.
      // The largest cut is 100 + 150 = 250 of 300 bytes.
      const std::size_t cut1 = std::min(a, bytes.size()), cut2 = std::min(cut1 + b, bytes.size());
      h.Add(std::string_view(bytes).substr(0, cut1));
      h.Add(std::string_view(bytes).substr(cut1, cut2 - cut1));
      h.Add(std::string_view(bytes).substr(cut2));
      EXPECT_EQ(h.Result(), whole) << a << " " << b;
    }
  }
  EXPECT_NE(notebook::detail::FingerprintOf(bytes.substr(1)), whole);
  std::string changed = bytes;
  // Flips a single bit and keeps the length, so the content alone has to change the fingerprint.
  changed[200] ^= 1;
  EXPECT_NE(notebook::detail::FingerprintOf(changed), whole);
}
