/*
 * Tests the about box without a display, on a headless front end whose clock the tests move with
 * advance(). Each test opens the box with ShowAbout, then steps the clock or sends input and looks
 * at the form's state. The faces are also checked pixel by pixel, without a form.
 */
#include "notebook/about.h"

#include <gtest/gtest.h>

#include <sstream>

#include "formshost/forms/headless.h"
#include "formshost/forms/user_input.h"

namespace notebook {
namespace {

// Stays shown while the box opens and closes.
struct Main : fh::Form {
  Main() : fh::Form("Main") {}
};

class AboutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fh::SetFrontEnd(&fe_);
    fh::TheForm<Main>().show();
  }
  void TearDown() override {
    fe_.setQuiet(true);
    // End comes while the front end is still set, and the front end is detached before fe_ is
    // destroyed.
    fh::End();
    fh::SetFrontEnd(nullptr);
  }
  // The picture in front after each step of the clock.
  std::string FrontsAfter(std::initializer_list<int> steps) {
    // One letter per step: O for the open face, W for the wink.
    std::string out;
    for (int ms : steps) {
      fe_.advance(ms);
      out += fh::TheForm<About>().Front().name() == "Image1" ? 'O' : 'W';
    }
    return out;
  }
  // Declared before fe_, which is constructed with it.
  std::ostringstream out_;
  fh::HeadlessFrontEnd fe_{out_};
};

TEST_F(AboutTest, TheFaceWinksAfter2000ThenAlternates300And1500) {
  ShowAbout();
  About& a = fh::TheForm<About>();
  EXPECT_EQ(a.Front().name(), "Image1");
  EXPECT_EQ(a.Timer1.interval(), 2000);
  //                   1999 2000 2299 2300 3799 3800 4099 4100
  EXPECT_EQ(FrontsAfter({1999, 1, 299, 1, 1499, 1, 299, 1}), "OWWOOWWO");
  // The swap at 4100 brought back the open face and with it the long interval.
  EXPECT_EQ(a.Timer1.interval(), 1500);
}

TEST_F(AboutTest, EveryOpeningStartsWithTheOpenFaceFor2000) {
  ShowAbout();
  // The wink came at 2000, so the box is closed in mid-wink with an interval of 300; the next
  // opening must not inherit either.
  fe_.advance(2100);
  EXPECT_EQ(fh::TheForm<About>().Front().name(), "Image2");
  fh::input::Click(fh::TheForm<About>().Command1);
  EXPECT_FALSE(fh::TheForm<About>().isLoaded());
  fe_.advance(5000);
  ShowAbout();
  EXPECT_EQ(fh::TheForm<About>().Timer1.interval(), 2000);
  EXPECT_EQ(FrontsAfter({1999, 1}), "OW");
}

TEST_F(AboutTest, EnterAndEscCloseTheBox) {
  for (int key : {fh::vbKeyReturn, fh::vbKeyEscape}) {
    ShowAbout();
    About& a = fh::TheForm<About>();
    fh::input::Key(a.Command1, key);
    EXPECT_FALSE(fh::TheForm<About>().isLoaded()) << key;
  }
  EXPECT_TRUE(out_.str().empty()) << out_.str();
}

TEST_F(AboutTest, AFixedBoxCentredWithBothFacesLeftOfTheVersion) {
  ShowAbout();
  About& a = fh::TheForm<About>();
  EXPECT_FALSE(a.controlBox());
  EXPECT_FALSE(a.minButton());
  EXPECT_FALSE(a.maxButton());
  EXPECT_EQ(a.borderStyle(), 1);
  EXPECT_EQ(a.left(), (fh::Screen.width() - 5295) / 2);
  EXPECT_EQ(a.top(), (fh::Screen.height() - 3090) / 2);
  // Load has moved both faces from their separate places in the constructor.
  for (const fh::Image* face : {&a.Image1, &a.Image2}) {
    EXPECT_EQ(face->left(), 1000);
    EXPECT_EQ(face->top(), 900);
  }
  EXPECT_TRUE(a.Command1.isDefault());
  EXPECT_TRUE(a.Command1.isCancel());
  EXPECT_EQ(a.Label1.caption(), "Fenko Ver1.40");
}

TEST(AboutFacesTest, AYellowFaceOpenAndWinking) {
  const fh::Picture open = OpenFacePicture(), wink = WinkingFacePicture();
  for (const fh::Picture* p : {&open, &wink}) {
    ASSERT_EQ(p->width(), 32);
    ASSERT_EQ(p->height(), 32);
    EXPECT_EQ(p->pixel(14, 17), 0x00FFFF);  // the face
    // The circle's centre is at row 16 and its radius is 12, so its top is row 4.
    EXPECT_EQ(p->pixel(14, 4), 0x000000);   // its outline
    EXPECT_EQ(p->pixel(8, 20), 0x0000FF);   // a cheek
    EXPECT_EQ(p->pixel(17, 12), 0x000000);  // the right eye
    EXPECT_EQ(p->pixel(0, 0), 0xC0C0C0);
  }
  // The open eye is a circle around (10, 12) with radius 2 and covers row 11; the closed one is
  // drawn on rows 12 and 13 only.
  EXPECT_EQ(open.pixel(10, 11), 0x000000);  // the left eye open ...
  EXPECT_EQ(wink.pixel(10, 11), 0x00FFFF);  // ... and closed
  EXPECT_EQ(open.pixel(28, 12), 0xC0C0C0);
  EXPECT_EQ(wink.pixel(28, 12), 0x0000FF);  // a stroke beside the winking face
}

}  // namespace
}  // namespace notebook
