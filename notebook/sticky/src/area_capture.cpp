/*
 * Runs one rectangle capture as a small state machine over the frozen screen. Start opens the
 * screen and arms the capture, Press fixes the first corner, Drag moves the band, and Release or
 * Cancel goes idle and ends in End, which closes the screen and reports the result. Each handler
 * checks the stage first, so events out of turn do nothing.
 */
#include "area_capture.h"

#include <string>
#include <utility>

#include "formshost/forms/application.h"

namespace notebook {

namespace {

// The screen could not be read: what happened and, where known, what to do.
void TellUnavailable() {
  std::string text = "スクリーンキャプチャを利用できません。";
  const std::string why = fh::FrozenScreen::failure();
  if (!why.empty()) text += "\r\n\r\n" + why;
  fh::MsgBox(text, fh::vbOKOnly + fh::vbExclamation);
}

}  // namespace

bool AreaCapture::Start(Finished finished) {
  if (stage_ != Stage::kIdle) Cancel();
  const bool opened = screen_.open({
      .press = [this](fh::ScreenPoint at) { Press(at); },
      .move = [this](fh::ScreenPoint at) { Drag(at); },
      .release = [this](fh::ScreenPoint at) { Release(at); },
      .cancel = [this] { Cancel(); },
  });
  if (!opened) {
    TellUnavailable();
    return false;
  }
  finished_ = std::move(finished);
  stage_ = Stage::kArmed;
  return true;
}

void AreaCapture::Press(fh::ScreenPoint at) {
  if (stage_ != Stage::kArmed) return;
  start_ = band_ = at;
  stage_ = Stage::kDragging;
}

void AreaCapture::Drag(fh::ScreenPoint at) {
  if (stage_ != Stage::kDragging) return;
  // Inverting the same frame twice restores the pixels, so the old band must go before its corner
  // is forgotten.
  if (!screen_.invertFrame(start_, band_)) return;  // erases the band drawn last
  screen_.invertFrame(start_, at);
  band_ = at;
}

void AreaCapture::Release(fh::ScreenPoint at) {
  if (stage_ != Stage::kDragging) return;
  stage_ = Stage::kIdle;
  screen_.invertFrame(start_, band_);
  End(screen_.copy(start_, at));
}

void AreaCapture::Cancel() {
  if (stage_ == Stage::kIdle) return;
  if (stage_ == Stage::kDragging) screen_.invertFrame(start_, band_);
  stage_ = Stage::kIdle;
  End(std::nullopt);
}

void AreaCapture::End(const std::optional<fh::Picture>& picture) {
  screen_.close();
  // Taken out of the member before the call, so that the callback may call Start and store a new
  // one.
  Finished finished = std::exchange(finished_, nullptr);
  if (finished) finished(picture);
}

}  // namespace notebook
