/*
 * Adds a "capture" command to form scripts, which plays a screen capture without a real screen or
 * mouse. "capture screen FILE" makes a picture file the source of later screen grabs, while the
 * other words become mouse and key messages to the capture window that is open at that moment. Bad
 * input is reported as std::invalid_argument.
 */
#include "capture_script.h"

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "formshost/appdir.h"
#include "formshost/capture_window.h"
#include "formshost/ctlhost.h"
#include "formshost/dc_backend.h"
#include "formshost/dosname.h"
#include "formshost/forms/script.h"
#include "formshost/pictures/picture.h"
#include "formshost/runtime_error.h"

namespace fh {

namespace {

// A fresh display picture with the pixels of `picture` (each capture draws
// its band on its own copy).
std::shared_ptr<DcBackend> ScreenOf(const Picture& picture) {
  const HDC memory = CreateCompatibleDC(0);
  const HBITMAP bitmap = CreateCompatibleBitmap(memory, picture.width(), picture.height());
  std::shared_ptr<DcBackend> screen = BitmapSurface(bitmap);
  // Both handles can go here; the pixels are written through the shared surface, which is
  // returned.
  DeleteDC(memory);
  DeleteObject(bitmap);
  if (!screen) return nullptr;
  std::vector<COLORREF> row(static_cast<std::size_t>(picture.width()));
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) row[static_cast<std::size_t>(x)] = COLORREF(picture.pixel(x, y));
    screen->writePixels(0, y, picture.width(), 1, row.data());
  }
  return screen;
}

void UseScreen(const std::string& file) {
  Picture picture;
  try {
    // A file that fails to load leaves the picture empty, so it gets the same message as an empty
    // one.
    picture = LoadPicture(ResolveDosName(ApplicationDirectory(), file));
  } catch (const RuntimeError&) {
  }
  if (picture.empty()) throw std::invalid_argument("capture screen: " + file + " is no picture");
  // The grabber holds its own copy of the picture, since the local one ends with this call.
  SetDisplayGrabber([picture] { return ScreenOf(picture); });
}

int Coordinate(const std::string& word) {
  try {
    std::size_t used = 0;
    int v = std::stoi(word, &used);
    // The whole word must be a number: "12px" stops after 2 of 4 characters and is refused. The
    // upper limit keeps each coordinate positive in a signed 16-bit half of the message parameter.
    if (used == word.size() && v >= 0 && v <= 0x7FFF) return v;
  } catch (const std::logic_error&) {
  }
  throw std::invalid_argument("capture: \"" + word + "\" is not a screen pixel");
}

void Drive(const std::string& rest) {
  std::istringstream words(rest);
  std::string what, a, b, extra;
  words >> what >> a >> b >> extra;
  if (what == "screen" && !a.empty() && b.empty()) return UseScreen(rest.substr(rest.find(a)));
  const HWND window = OpenedCaptureWindow();
  const bool mouse = what == "press" || what == "move" || what == "release" || what == "right";
  // Checked before the window, so a misspelt word gets the list of commands even when no capture
  // is open.
  if (!mouse && what != "key") {
    throw std::invalid_argument("capture takes screen FILE, press X Y, move X Y, release X Y, right X Y or key Esc");
  }
  if (!window) throw std::invalid_argument("no screen capture is open");
  if (what == "key") {
    if (a != "Esc" || !b.empty()) throw std::invalid_argument("capture key takes Esc");
    SendMessage(window, WM_KEYDOWN, VK_ESCAPE, 0);
    return;
  }
  if (b.empty() || !extra.empty()) throw std::invalid_argument("capture " + what + " takes X Y");
  // X goes into the low half and Y into the high half: 10 20 gives 20 * 65536 + 10 = 1310730. A
  // bad coordinate throws before a message is sent.
  const LPARAM at = MAKELONG(Coordinate(a), Coordinate(b));
  if (what == "press") SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  // A move is sent with the left button held, as in a drag.
  if (what == "move") SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, at);
  if (what == "release") SendMessage(window, WM_LBUTTONUP, 0, at);
  if (what == "right") SendMessage(window, WM_RBUTTONDOWN, MK_RBUTTON, at);
}

}  // namespace

void RegisterCaptureScriptCommand() {
  // The static initializer runs once, so repeated calls register the command a single time.
  static const bool registered = [] {
    RegisterScriptCommand("capture", Drive);
    return true;
  }();
  (void)registered;
}

}  // namespace fh
