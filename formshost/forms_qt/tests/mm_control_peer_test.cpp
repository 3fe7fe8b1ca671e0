/*
 * Plays a disc image through the media bar's real buttons in an offscreen session. The source and
 * the Open command go in through the model, the clicks go to the widgets, and the mode is read
 * back from the model.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "cd_image_writer.h"
#include "formshost/forms.h"
#include "formshost/forms/mm_control.h"
#include "formshost/forms_qt/test_driver.h"

namespace fh::forms_qt {
namespace {

struct Player : Form {
  Player() : Form("Player") {
    move(0, 0, 3000, 1500);
    MMControl1.move(0, 0, 2700, 435);
  }
  MMControl MMControl1{this, "MMControl1"};
};

TEST(MMControlPeerTest, TheBarShowsNineButtonsThatPlayTheDisc) {
  // mkdtemp writes the folder's name over the X's, so this must be a writable array.
  char pattern[] = "/tmp/mm_control_peer_test.XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  const auto image = media::testing::WriteCdImage(folder, media::testing::ThreeTones());
  {
    OffscreenSession session;
    Player& p = TheForm<Player>();
    p.show();
    p.MMControl1.setSource(media::CdImage{image.cue.string()});
    p.MMControl1.setDeviceType("CDAudio");
    p.MMControl1.setCommand("Open");
    ProcessEvents();
    EXPECT_TRUE(IsShown(p.MMControl1));
    EXPECT_EQ(WidgetRect(p.MMControl1), (PixelRect{0, 0, 180, 29}));
    // The bar is 2700 / 15 = 180 pixels wide, 20 for each of nine buttons; Play is the third, at
    // 40.
    EXPECT_EQ(WidgetRect(p.MMControl1.button(MciButton::Play)), (PixelRect{40, 0, 20, 29}));
    EXPECT_EQ(ShownText(p.MMControl1.button(MciButton::Play)), "▶");
    ClickWidget(p.MMControl1.button(MciButton::Play));
    EXPECT_EQ(p.MMControl1.mode(), static_cast<int>(media::DeviceMode::kPlaying));
    ClickWidget(p.MMControl1.button(MciButton::Stop));
    EXPECT_EQ(p.MMControl1.mode(), static_cast<int>(media::DeviceMode::kStopped));
  }
  // The session's block has ended by now, so the image's files go after the session that used
  // them.
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace fh::forms_qt
