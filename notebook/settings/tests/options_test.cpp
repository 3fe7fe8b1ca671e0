/*
 * Checks the round trip between stored settings and the options dialog's fields:
 * OptionsFromSettings splits a Settings into fields, ApplyOptions folds the edited fields back
 * into it, and UnstorableOptionsCharacter names a character the settings file cannot hold. Some
 * fields are derived, so an empty capture program shows as the built-in capture and one port
 * string becomes a port and a speed.
 */
#include "notebook/options.h"

#include <gtest/gtest.h>

namespace notebook {
namespace {

TEST(Options, OpeningShowsTheSettings) {
  Settings s;
  EXPECT_EQ(OptionsFromSettings(s),
            (OptionsFields{"Notepad.exe", "SOUNDREC.EXE", "", true, false, "COM1", "2400", true}));
  s.dial_prefix = "ATDP";
  s.capture = "/usr/bin/shot";
  s.port = "/dev/ttyUSB0:9600";
  s.schedule_check = false;
  EXPECT_EQ(OptionsFromSettings(s), (OptionsFields{"Notepad.exe", "SOUNDREC.EXE", "/usr/bin/shot", false, true,
                                                   "/dev/ttyUSB0", "9600", false}));
  s.dial_prefix = "atdp";  // a file of the old form
  EXPECT_TRUE(OptionsFromSettings(s).pulse);
  s.dial_prefix = "ATD";  // never confirmed: tone
  EXPECT_FALSE(OptionsFromSettings(s).pulse);
}

TEST(Options, OkStoresTheBoxesAndReopensThem) {
  Settings s;
  EXPECT_EQ(s.dial_prefix, "ATD");  // until the dialog is confirmed once
  OptionsFields f = OptionsFromSettings(s);
  // Even untouched fields change the settings: pulse is false, so "ATD" becomes "ATDT".
  ApplyOptions(f, s);
  EXPECT_EQ(s.dial_prefix, "ATDT");
  EXPECT_EQ(s.port, "COM1:2400");
  EXPECT_EQ(s.capture, "");

  f.pulse = true;
  f.port = "/dev/ttyACM0";
  f.speed = "19200";
  f.builtin_capture = false;
  f.capture = "/usr/bin/grab";
  ApplyOptions(f, s);
  EXPECT_EQ(s.dial_prefix, "ATDP");
  EXPECT_EQ(s.port, "/dev/ttyACM0:19200");
  EXPECT_EQ(s.capture, "/usr/bin/grab");
  EXPECT_EQ(OptionsFromSettings(s), f);  // "ﾊﾟﾙｽ" is selected again on reopening

  f.builtin_capture = true;  // the program box's text is not kept with the built-in capture
  ApplyOptions(f, s);
  EXPECT_EQ(s.capture, "");
  EXPECT_EQ(ParseSettings(SettingsBytes(s), Settings{}).capture, "");
}

TEST(Options, TextTheSettingsFileCannotStoreIsNamed) {
  OptionsFields f = OptionsFromSettings(Settings{});
  EXPECT_EQ(UnstorableOptionsCharacter(f), "");
  // Japanese text has CP932 codes and passes; the emoji put into capture below has none, so it is
  // returned.
  f.sound = "/home/user/録音";
  EXPECT_EQ(UnstorableOptionsCharacter(f), "");
  f.capture = "/opt/😀/grab";
  EXPECT_EQ(UnstorableOptionsCharacter(f), "😀");
}

}  // namespace
}  // namespace notebook
