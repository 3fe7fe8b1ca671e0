// A small control model for exercising the host: properties of every
// width, a setter that refuses values, events, painting and timers.
#pragma once

#include "formshost/ctlhost.h"

#include <cstdint>
#include <vector>

namespace probe {

// Property list indexes.
enum : int {
  kName = 0,     // standard
  kCaption = 1,  // standard
  kFlag = 2,     // DT_BOOL at 0
  kColor = 3,    // DT_COLOR at 2
  kLimit = 4,    // DT_SHORT at 6, greater than 0
  kCount = 5,    // DT_SHORT at 8, 1..Limit
  kWidth = 6,    // DT_XPOS at 10
  kHidden = 7,   // DT_SHORT at 14, not writable at run time, no set message
  kAbout = 8,    // DT_HSZ at 16, neither readable nor writable at run time
  kPlain = 9,    // DT_SHORT at 20, written by the host into the record
};

#pragma pack(push, 1)
struct Record {
  int16_t flag;
  uint32_t color;
  int16_t limit;
  int16_t count;
  int32_t width;
  int16_t hidden;
  uint32_t about;
  int16_t plain;
  uint16_t window;
};
#pragma pack(pop)

// Event 0 "Change": a click in the left half sets Count to 1, in the right
// half to 2, through the setter, then raises it. Timer ticks raise event 1.
struct Message {
  HWND hwnd;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};
std::vector<Message>& Messages();

const MODEL* ProbeModel();
int16_t Init(uint16_t, uint16_t);  // VBINITCC
int16_t Wep(int16_t);
int WepCalls();

}  // namespace probe
