// The CD player Form11: plays the audio CD from the track of the memo selected
// in the main window and moves the main window's memo list to the memo of each
// track as it starts. Shows the elapsed and total time of the track and of the
// disc, a bar for the disc and a marker for the position in the track.
//
// The main window opens it with
//   auto& player = fh::TheForm<notebook::Form11>();
//   player.host = this;  // a CdPlayerHost
//   player.show();
// and closes it with player.unload(). A disc that cannot be opened unloads the
// window at once, without a message.
#pragma once

#include <cstdint>

#include "formshost/forms.h"
#include "formshost/forms/mm_control.h"
#include "formshost/forms/threed.h"

namespace notebook {

// What the player needs of the main window: its memo list (row r belongs to
// track r + 1), whether the memo being edited is modified, showing a memo and
// the flag that the player is open. The player only shows memos: it starts no
// program and opens no attachment (that is the user's double click).
class CdPlayerHost {
 public:
  virtual ~CdPlayerHost() = default;
  virtual int CurrentMemoRow() const = 0;
  virtual int MemoRowCount() const = 0;  // memos listed
  virtual bool MemoModified() const = 0;
  // Makes `row` the list's current row and loads its memo into the boxes.
  virtual void ShowMemoAt(int row) = 0;
  // The player was unloaded.
  virtual void CdPlayerClosed() = 0;
};

// The disc bar's width and the track marker's X (twips in the progress panel)
// at disc position `p`.
int ProgressBarWidth(std::int64_t p, std::int64_t disc_length);
int TrackMarkerX(std::int64_t p, std::int64_t track_start, std::int64_t track_length);

class Form11 : public fh::Form {
 public:
  Form11();

  CdPlayerHost* host = nullptr;

  fh::MMControl MMControl1{this, "MMControl1"};
  fh::ControlArray<fh::SSPanel> Panel3D2{this, "Panel3D2"};
  fh::ControlArray<fh::LineControl> Line5{this, "Line5"};
  fh::SSPanel Panel3D1{this, "Panel3D1"};
  fh::Shape Shape1{&Panel3D1, "Shape1"};
  fh::LineControl Line11{&Panel3D1, "Line11"};
  // The scale of tenths: nine ticks (Line5 is the pair of slashes above).
  fh::LineControl Line1{&Panel3D1, "Line1"}, Line2{&Panel3D1, "Line2"}, Line3{&Panel3D1, "Line3"},
      Line4{&Panel3D1, "Line4"}, Line6{&Panel3D1, "Line6"}, Line7{&Panel3D1, "Line7"}, Line8{&Panel3D1, "Line8"},
      Line9{&Panel3D1, "Line9"}, Line10{&Panel3D1, "Line10"};

 private:
  void FormLoad();
  void StatusReport();
  void BackToFirstTrack();
  void ShowTrackLength();
  void SetMarker(int x);
  void FollowTo(int row);
  CdPlayerHost& Host() const;

  std::int64_t trackStart_ = 0, trackLength_ = 0, discLength_ = 0;
};

}  // namespace notebook
