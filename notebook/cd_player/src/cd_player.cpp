#include "notebook/cd_player.h"

#include <algorithm>

#include "formshost/format.h"
#include "formshost/program_files.h"
#include "notebook/cd_notebook.h"

namespace notebook {

namespace {

constexpr fh::Color kBlue = 0xFF0000, kRed = 0x0000FF;
constexpr int kScaleLeft = 60, kScaleWidth = 1800;

// "No." and the track number with the leading space of a number as text.
std::string TrackCaption(int track) { return "No." + fh::Str(static_cast<long long>(track)); }

}  // namespace

int ProgressBarWidth(std::int64_t p, std::int64_t disc_length) {
  if (disc_length <= 0) return 15;
  return 15 + static_cast<int>(p * kScaleWidth / disc_length);
}

int TrackMarkerX(std::int64_t p, std::int64_t track_start, std::int64_t track_length) {
  if (track_length <= 0) return kScaleLeft;
  const std::int64_t x = kScaleLeft + (p - track_start) * kScaleWidth / track_length;
  // Between the status report that sees a new track and the one that takes its
  // start, the position can lie before the old track's start: the marker stays
  // on the scale.
  return static_cast<int>(std::clamp<std::int64_t>(x, kScaleLeft, kScaleLeft + kScaleWidth));
}

Form11::Form11() : fh::Form("Form11") {
  setCaption("No.");
  setIcon(fh::ShippedPicturePath("cdplayer32.png").string());
  setBackColor(0xC0C0C0);
  move(0, 0, 2340, 1710);
  setMaxButton(false);

  MMControl1.move(0, 0, 2370, 435);
  MMControl1.setAccessibleName("CD の操作");
  const int panels[4][2] = {{60, 480}, {1320, 480}, {60, 1260}, {1320, 1260}};
  for (int i = 0; i < 4; ++i) {
    fh::SSPanel& p = Panel3D2.add(i);
    p.move(panels[i][0], panels[i][1], 975, 435);
    p.setCaption("00:00");
  }
  Line5.add(0).setPoints(1260, 540, 1020, 840);
  Line5.add(1).setPoints(1260, 1320, 1020, 1620);
  for (int i = 0; i < 2; ++i) Line5[i].setBorderColor(kBlue);

  Panel3D1.move(240, 960, 1935, 270);
  Panel3D1.setAccessibleName("ディスクの経過");
  Shape1.move(60, 90, 15, 120);
  Shape1.setFillColor(0xFF8080);
  Shape1.setFillStyle(0);
  Line11.setBorderColor(kRed);
  Line11.setBorderWidth(6);
  Line11.setPoints(60, 60, 60, 120);
  fh::LineControl* ticks[] = {&Line1, &Line2, &Line3, &Line4, &Line6, &Line7, &Line8, &Line9, &Line10};
  for (int i = 0; i < 9; ++i) {
    const int x = 240 + 180 * i;
    ticks[i]->setPoints(x, 60, x, x == 960 ? 150 : 120);
    ticks[i]->setBorderColor(kBlue);
  }

  Load = [this] { FormLoad(); };
  MMControl1.StatusUpdate = [this] { StatusReport(); };
  MMControl1.PlayCompleted = [this](int) { MMControl1.setUpdateInterval(1000); };
  MMControl1.StopCompleted = [this](int) {
    MMControl1.setUpdateInterval(0);
    MMControl1.setTo(MMControl1.start());
    MMControl1.setCommand("Seek");
    MMControl1.setTrack(1);
    ShowTrackLength();
    setCaption(TrackCaption(1));
    Panel3D2[0].setCaption("00:00");
    Panel3D2[2].setCaption("00:00");
    SetMarker(kScaleLeft);
    Shape1.setWidth(15);
  };
  Unload = [this](int&) {
    MMControl1.setUpdateInterval(0);
    MMControl1.setCommand("Stop");
    MMControl1.setCommand("Close");
    if (host) host->CdPlayerClosed();
  };
}

CdPlayerHost& Form11::Host() const {
  if (!host) throw fh::RuntimeError(91);  // the main window did not say who it is
  return *host;
}

void Form11::FormLoad() {
  // Another FENKO already running is left alone: this player plays as well.
  move((fh::Screen.width() - width()) / 2, (fh::Screen.height() - height()) / 2);
  MMControl1.setWait(true);
  MMControl1.setUpdateInterval(0);
  MMControl1.setDeviceType("CDAudio");
  MMControl1.setCommand("Open");
  if (MMControl1.error() != 0) {
    unload();
    return;
  }
  MMControl1.setTimeFormat(fh::mciFormatMilliseconds);
  MMControl1.setTo(MMControl1.start());
  MMControl1.setCommand("Seek");
  MMControl1.setTrack(1);
  discLength_ = MMControl1.length();
  Panel3D2[3].setCaption(CdTimeText(discLength_));

  // Row r belongs to track r + 1; a row beyond the disc starts its first track.
  int r = Host().CurrentMemoRow();
  if (r < 0 || r >= MMControl1.tracks()) r = 0;
  MMControl1.setTrack(r + 1);
  trackStart_ = MMControl1.trackPosition();
  ShowTrackLength();

  setCaption(TrackCaption(MMControl1.track() - 1));
  MMControl1.setFrom(MMControl1.trackPosition());
  MMControl1.setCommand("Play");
  MMControl1.setUpdateInterval(1000);
  FollowTo(MMControl1.track() - 1);
}

void Form11::FollowTo(int row) {
  // A modified memo is never replaced; the list ends at its last row. The memo
  // is shown, never opened: a track must not start its memo's program, play its
  // sound or start the calendar, once for every track.
  if (Host().MemoModified() || Host().MemoRowCount() <= row) return;
  Host().ShowMemoAt(row);
}

void Form11::ShowTrackLength() {
  trackLength_ = MMControl1.trackLength();
  Panel3D2[1].setCaption(CdTimeText(trackLength_));
}

void Form11::SetMarker(int x) { Line11.setPoints(x, 60, x, 120); }

void Form11::StatusReport() {
  const std::int64_t p = MMControl1.position();
  if (trackLength_ > 0) {
    Panel3D2[0].setCaption(CdTimeText(p - trackStart_));
    SetMarker(TrackMarkerX(p, trackStart_, trackLength_));
    Shape1.setWidth(ProgressBarWidth(p, discLength_));
  }
  Panel3D2[2].setCaption(CdTimeText(p - 2000));
  // The end of the disc lies Length after the start of its first track.
  if (p >= MMControl1.start() + MMControl1.length()) {
    BackToFirstTrack();
    return;
  }
  // Track points one past the track being heard: its start, a second early,
  // is the start of the next track.
  if (p >= MMControl1.trackPosition() - 1000 && MMControl1.track() <= MMControl1.tracks()) {
    trackStart_ = MMControl1.trackPosition();
    setCaption(TrackCaption(MMControl1.track()));
    ShowTrackLength();
    MMControl1.setTrack(MMControl1.track() + 1);
    FollowTo(MMControl1.track() - 2);
  }
}

void Form11::BackToFirstTrack() {
  MMControl1.setCommand("Stop");
  MMControl1.setTo(MMControl1.start());
  MMControl1.setCommand("Seek");
  MMControl1.setTrack(1);
  setCaption(TrackCaption(1));
  ShowTrackLength();
  Panel3D2[0].setCaption("00:00");
  Panel3D2[2].setCaption("00:00");
  FollowTo(0);
}

}  // namespace notebook
