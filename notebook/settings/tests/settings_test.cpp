/*
 * Pins down the settings file byte for byte: how a Settings is written, what is read back, and
 * what becomes of values that cannot be used. Many tests build CP932 bytes with File, parse them
 * with Read over the defaults for one fixed screen, and compare whole Settings objects, so a field
 * changed by mistake shows too. Lines left out when writing are filled in from those same defaults
 * when reading, which makes the round trips exact. The SettingsFile fixture works on disk in a
 * folder of its own, where one test breaks off writes part way.
 */
#include "notebook/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "formshost/codepage.h"
#include "formshost/textfile.h"

namespace notebook {
namespace {

namespace fs = std::filesystem;

// Twips at 15 to the pixel: 1024 * 15 = 15360 and 768 * 15 = 11520.
constexpr int kScreenW = 15360, kScreenH = 11520;  // 1024 x 768 pixels

// UTF-8 lines as the CP932 file with CR LF.
std::string File(std::initializer_list<std::string> lines) {
  std::string out;
  for (const auto& l : lines) out += fh::ToCp932(l) + "\r\n";
  return out;
}

Settings Read(const std::string& bytes) { return ParseSettings(bytes, DefaultSettings(kScreenW, kScreenH)); }

TEST(Settings, DefaultsAreWrittenWithTheAlwaysPresentLinesOnly) {
  const Settings d = DefaultSettings(kScreenW, kScreenH);
  EXPECT_EQ(d.left, 2955);
  EXPECT_EQ(d.top, 2865);
  // A number that is not negative gets a blank where the minus would stand, "Left= 2955" against
  // "Left=-60"; the uneven blanks before the equals signs are part of the expected bytes too.
  EXPECT_EQ(SettingsBytes(d), File({"[Fenko]", "Left= 2955", "Top= 2865", "Width= 8745", "Height= 4800", "TimeStamp=",
                                    "Editor=Notepad.exe", "Sound =SOUNDREC.EXE", "COM =COM1:2400", "ATD =ATD"}));
}

TEST(Settings, EveryKeyIsWrittenInOrderAndReadsBackByteForByte) {
  Settings s = DefaultSettings(kScreenW, kScreenH);
  s.left = -60;
  s.top = 0;
  s.width = 9000;
  s.height = 5100;
  s.time_stamp = TimeStampMode::kYes;
  s.editor = "/usr/bin/gedit";
  s.sound = "Audacity --new";
  s.capture = "/opt/Shot/スクショ";
  s.port = "/dev/ttyUSB0:9600";
  s.dial_prefix = "ATDP";
  s.auto_indent = false;
  s.schedule_check = false;
  s.title_font = TextFont{.name = "ＭＳ ゴシック", .size = 13.5, .color = 0xFF, .bold = true, .underline = true};
  s.memo_font = TextFont{.name = "IPAGothic", .size = 9, .color = 0, .italic = true, .strikethrough = true};
  s.desktop_colours = true;
  s.utf8_notebooks = true;

  // Capture, Indent, Schedule, the fonts, Colors and NewNotebooks get a line only because their
  // fields were moved off the defaults above. A font line holds the colour in hex and the styles
  // as letters: 0xFF with bold and underline ends in "FF,BU".
  const std::string bytes = SettingsBytes(s);
  EXPECT_EQ(bytes, File({"[Fenko]", "Left=-60", "Top= 0", "Width= 9000", "Height= 5100", "TimeStamp=Yes",
                         "Editor=/usr/bin/gedit", "Sound =Audacity --new", "Capture =/opt/Shot/スクショ",
                         "COM =/dev/ttyUSB0:9600", "ATD =ATDP", "Indent = No", "Schedule = No",
                         "TFont =ＭＳ ゴシック, 13.5,FF,BU", "MFont =IPAGothic, 9,0,IS", "Colors = Desktop",
                         "NewNotebooks = UTF-8"}));
  const Settings back = Read(bytes);
  EXPECT_EQ(back, s);
  EXPECT_EQ(SettingsBytes(back), bytes);
}

TEST(Settings, EachTimeStampModeRoundTrips) {
  // kUnset is written as an empty "TimeStamp=", which changes nothing on reading; it comes back
  // only because Read's defaults are unset too.
  for (const auto mode : {TimeStampMode::kUnset, TimeStampMode::kNo, TimeStampMode::kN1, TimeStampMode::kN2,
                          TimeStampMode::kMid, TimeStampMode::kYes}) {
    Settings s = DefaultSettings(kScreenW, kScreenH);
    s.time_stamp = mode;
    EXPECT_EQ(Read(SettingsBytes(s)).time_stamp, mode) << TimeStampText(mode);
  }
}

TEST(Settings, AFileOfTheOldFormKeepsItsUpperCaseValues) {
  // The old program upper-cased every value it read and wrote them back so.
  const Settings s = Read(File({"[Fenko]", "Left= 1200", "Top= 900", "Width= 8745", "Height= 4800", "TimeStamp=MID",
                                "Editor=NOTEPAD.EXE", "Sound =C:\\WINDOWS\\SOUNDREC.EXE", "COM =COM2:9600", "ATD =ATDT",
                                "TFont =ＭＳ 明朝, 12,80000008,B", "MFont =ＭＳ ゴシック, 10,FF,"}));
  EXPECT_EQ(s.left, 1200);
  EXPECT_EQ(s.top, 900);
  EXPECT_EQ(s.time_stamp, TimeStampMode::kMid);
  EXPECT_EQ(s.editor, "NOTEPAD.EXE");
  EXPECT_EQ(s.sound, "C:\\WINDOWS\\SOUNDREC.EXE");
  EXPECT_EQ(s.capture, "");
  EXPECT_EQ(s.port, "COM2:9600");
  EXPECT_EQ(s.dial_prefix, "ATDT");
  EXPECT_TRUE(s.title_font.bold);
  EXPECT_EQ(s.memo_font, (TextFont{.name = "ＭＳ ゴシック", .size = 10, .color = 0xFF}));
  EXPECT_TRUE(s.auto_indent);
  EXPECT_TRUE(s.schedule_check);
  EXPECT_FALSE(s.desktop_colours);  // the classic colours unless chosen
  EXPECT_FALSE(s.utf8_notebooks);   // new notebooks CP932 unless chosen
}

TEST(Settings, KeysInAnyCaseValuesAsWritten) {
  // No [Fenko] line is given, so keys count without their section header. Free text such as "atdt"
  // keeps its case, while words and style letters with a fixed meaning (n2, no, bi) match in
  // either case.
  const Settings s = Read(File({"editor=/usr/bin/Kate", "SOUND =Rec", "timestamp=n2", "indent = no", "SCHEDULE=NO",
                                "com =/dev/ttyACM0:115200", "atd =atdt", "tfont =Noto Sans, 11,ff0000,bi"}));
  EXPECT_EQ(s.editor, "/usr/bin/Kate");
  EXPECT_EQ(s.sound, "Rec");
  EXPECT_EQ(s.time_stamp, TimeStampMode::kN2);
  EXPECT_FALSE(s.auto_indent);
  EXPECT_FALSE(s.schedule_check);
  EXPECT_EQ(s.port, "/dev/ttyACM0:115200");
  EXPECT_EQ(s.dial_prefix, "atdt");
  EXPECT_EQ(s.title_font, (TextFont{.name = "Noto Sans", .size = 11, .color = 0xFF0000, .bold = true, .italic = true}));
}

TEST(Settings, EdgeCasesOfTheFile) {
  // The built-in capture writes no "Capture =" line, and reading leaves it empty.
  Settings s = DefaultSettings(kScreenW, kScreenH);
  EXPECT_EQ(SettingsBytes(s).find("Capture"), std::string::npos);
  EXPECT_EQ(Read(SettingsBytes(s)).capture, "");
  // An empty "TimeStamp=" changes nothing; the dial prefix stays "ATD" until confirmed.
  s.time_stamp = TimeStampMode::kN1;
  EXPECT_EQ(ParseSettings(File({"TimeStamp="}), s).time_stamp, TimeStampMode::kN1);
  EXPECT_EQ(Read(File({"[Fenko]", "Left= 5"})).dial_prefix, "ATD");
  // "Indent = Yes" leaves auto indent on; a font line equal to the default is not written.
  EXPECT_TRUE(Read(File({"Indent = Yes"})).auto_indent);
  EXPECT_EQ(SettingsBytes(Read(File({"TFont =ＭＳ 明朝, 12,80000008,"}))).find("TFont"), std::string::npos);
  // Later lines win.
  EXPECT_EQ(Read(File({"Editor=a", "Editor=b"})).editor, "b");
}

TEST(Settings, WhatCannotBeUsedKeepsItsDefault) {
  const Settings d = DefaultSettings(kScreenW, kScreenH);
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::string long_value(100000, 'A');
  // An unusable value must leave the default, not a clipped or partly read number: "12x" is not
  // 12, and 4294967296, which is 2 to the 32nd, must not wrap to 0. In the CP932 case 0x82 0xA0 is
  // a valid character, yet not one the dial prefix accepts. In the font junk 123456789 has nine
  // hex digits, one more than 32 bits take.
  const Case cases[] = {
      {"no number", File({"Left=abc", "Top=", "Width= 12x", "Height=--3"})},
      {"huge numbers", File({"Left=99999999999999999999999", "Top= 1000001", "Width= 4294967296"})},
      {"negative sizes", File({"Width=-8745", "Height= 0"})},
      {"missing =", File({"Editor gedit", "Left 5", "COM"})},
      {"very long value", "Editor=" + long_value + "\r\nCOM =" + long_value + "\r\n"},
      {"control characters", std::string("Editor=ged\0it\r\nSound =a\x1b[2J\r\nCOM =COM1\r:9600\r\n", 43)},
      {"bytes that are no CP932", "Editor=\x81\r\nSound =\xA0\xFF\r\nATD =AT\x82\xA0\r\n"},
      {"font junk", File({"TFont =,,zz,", "MFont =", "TFont =, 0,123456789,"})},
      {"only a key", File({"=", "==", "ATD =", "ATD = AT DT"})},
      {"LF only and no final line end", "Editor=\nCOM =\n\nLeft= x"},
  };
  for (const auto& c : cases) {
    const Settings s = Read(c.bytes);
    Settings want = d;
    // Lines still split at LF alone, and an empty Editor or COM replaces the default, whereas an
    // empty ATD or Top in the cases above does not.
    if (std::string(c.name) == "LF only and no final line end") {  // empty values are values as written
      want.editor = "";
      want.port = "";
    }
    EXPECT_EQ(s, want) << c.name;
  }
}

TEST(Settings, TextFontPartsThatCannotBeUsedKeepTheirFallback) {
  const TextFont base{.name = "Base", .size = 10, .color = 0x123};
  // Each part stands or falls alone: size -3 and colour GGG fall back to the base, B is taken and
  // X is skipped.
  EXPECT_EQ(ParseTextFont("Arial, -3,GGG,BX", base),
            (TextFont{.name = "Arial", .size = 10, .color = 0x123, .bold = true}));
  EXPECT_EQ(ParseTextFont("Arial", base), (TextFont{.name = "Arial", .size = 10, .color = 0x123}));
  // A blank name and the size 1e9 fall back, while FFFFFFFF, the largest 32-bit colour, is
  // accepted.
  EXPECT_EQ(ParseTextFont(" , 1e9,FFFFFFFF,", base), (TextFont{.name = "Base", .size = 10, .color = 0xFFFFFFFF}));
  EXPECT_EQ(ParseTextFont("X, 7.25,0,suib", base), (TextFont{.name = "X",
                                                             .size = 7.25,
                                                             .color = 0,
                                                             .bold = true,
                                                             .italic = true,
                                                             .underline = true,
                                                             .strikethrough = true}));
  // With no style set the closing comma still stays, so the written line has all four parts.
  EXPECT_EQ((TextFont{.name = "X", .size = 7.25, .color = 0xABC}).Text(), "X, 7.25,ABC,");
}

TEST(Settings, BinaryJunkNeverCrashesAndWritesBackReadably) {
  std::string junk;
  unsigned seed = 12345;
  for (int i = 0; i < 200000; ++i) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated; unsigned
    // arithmetic wraps by rule. The byte is taken from bit 16 up because the low bits of such a
    // generator repeat quickly.
    seed = seed * 1103515245 + 12345;
    junk += static_cast<char>(seed >> 16);
    // Starting a line with a known key every 997 bytes makes the junk reach the value checks
    // instead of ending as unknown keys.
    if (i % 997 == 0) junk += "\r\nEditor=";
  }
  const Settings s = Read(junk);
  // Whatever the parser accepted must also be storable: a value kept here but replaced on writing
  // would make the two differ.
  EXPECT_EQ(Read(SettingsBytes(s)), s);
}

TEST(Settings, FitToScreen) {
  struct Case {
    int left, top, width, height;
    int want_left, want_top, want_width, want_height;
  };
  // An axis that runs off the screen is centred and the other left alone: 9000 + 8745 = 17745 is
  // past 15360, so left becomes (15360 - 8745) / 2 = 3307 with the half dropped; 8000 + 4800 =
  // 12800 is past 11520, so top becomes (11520 - 4800) / 2 = 3360.
  const Case cases[] = {
      {100, 200, 9000, 5000, 100, 200, 9000, 5000},         // fits
      {100, 200, 4214, 2599, 100, 200, 8745, 4800},         // too small: default size
      {100, 200, -500, -1, 100, 200, 8745, 4800},           // negative
      {9000, 200, 8745, 4800, 3307, 200, 8745, 4800},       // off the right: centred
      {100, 8000, 8745, 4800, 100, 3360, 8745, 4800},       // off the bottom
      {-20000, -9000, 8745, 4800, 3307, 3360, 8745, 4800},  // off the left and top
  };
  for (const auto& c : cases) {
    Settings s;
    s.left = c.left, s.top = c.top, s.width = c.width, s.height = c.height;
    FitToScreen(s, kScreenW, kScreenH);
    // The inner parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::array{s.left, s.top, s.width, s.height}),
              (std::array{c.want_left, c.want_top, c.want_width, c.want_height}))
        << c.left << "," << c.top << "," << c.width << "," << c.height;
  }
}

// Gives each test an empty folder named after the process and the test, so parallel runs do not
// share files; leftovers of an earlier process with the same number are removed first.
class SettingsFile : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) / ("fenko_ini_" + std::to_string(::getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // The hook captures locals of a test body by reference, so it must not survive a test that
    // leaves early.
    fh::SetFaultHook({});
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(SettingsFile, WrittenAtExitReadAtStart) {
  const fs::path file = SettingsFilePath(dir_);
  EXPECT_EQ(file, dir_ / "Fenko.ini");
  const Settings d = DefaultSettings(kScreenW, kScreenH);
  EXPECT_EQ(ReadSettings(file, d), d);  // no file: defaults
  Settings s = d;
  s.editor = "/usr/bin/mousepad";
  WriteSettings(file, s);
  EXPECT_EQ(fh::ReadFileBytes(file), SettingsBytes(s));
  EXPECT_EQ(ReadSettings(file, d), s);
}

TEST_F(SettingsFile, AFileOfAnyCaseIsFoundAndAFolderReadsAsDefaults) {
  std::ofstream(dir_ / "FENKO.INI", std::ios::binary) << "Editor=vi\r\n";
  // An existing file decides the spelling; "Fenko.ini" is the answer when there is none, as the
  // test above shows.
  EXPECT_EQ(SettingsFilePath(dir_), dir_ / "FENKO.INI");
  EXPECT_EQ(ReadSettings(SettingsFilePath(dir_), Settings{}).editor, "vi");
  fs::create_directories(dir_ / "sub" / "Fenko.ini");
  EXPECT_EQ(ReadSettings(dir_ / "sub" / "Fenko.ini", Settings{}), Settings{});
}

TEST_F(SettingsFile, AnUnstorableValueIsWrittenAsItsDefault) {
  Settings s;
  // CP932 has no emoji. The editor falls back to its default name; the capture default is empty
  // and the memo font equals its default again, so neither gets a line.
  s.editor = "/home/😀/edit";
  s.capture = "😀";
  s.memo_font.name = "😀";
  const std::string bytes = SettingsBytes(s);
  EXPECT_NE(bytes.find("Editor=Notepad.exe\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("Capture"), std::string::npos);
  EXPECT_EQ(bytes.find("MFont"), std::string::npos);
}

TEST_F(SettingsFile, ACrashAtAnyStepOfTheWriteLeavesTheOldOrTheNewFileWhole) {
  const fs::path file = dir_ / "Fenko.ini";
  Settings old_settings, new_settings;
  new_settings.editor = "kate";
  const std::string old_bytes = SettingsBytes(old_settings), new_bytes = SettingsBytes(new_settings);
  // Each round lets the write pass one more fault point before it throws. If a write had three
  // points, rounds 1 to 3 would break off and round 4 would run through, find the new bytes and
  // leave the loop.
  for (int stop_at = 1;; ++stop_at) {
    // Restores the old file with no hook set, since the round before may already have put the new
    // one in place.
    WriteSettings(file, old_settings);
    int point = 0;
    fh::SetFaultHook([&](std::string_view) {
      if (++point == stop_at) throw std::runtime_error("crash");
    });
    bool crashed = false;
    try {
      WriteSettings(file, new_settings);
    } catch (const std::runtime_error&) {
      crashed = true;
    }
    // Cleared before the next round, whose plain write would otherwise run into this hook.
    fh::SetFaultHook({});
    const std::string now = fh::ReadFileBytes(file);
    EXPECT_TRUE(now == old_bytes || now == new_bytes) << "stopped at point " << stop_at;
    if (!crashed) {
      EXPECT_EQ(now, new_bytes);
      break;
    }
    // Reached only after a broken-off round; it bounds the loop should no write ever come through.
    ASSERT_LT(stop_at, 20);
  }
}

}  // namespace
}  // namespace notebook
