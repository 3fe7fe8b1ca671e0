/*
 * Turns the track lengths of a CD into notebook text, one memo per track. WriteCdNotebook reads
 * all lengths first and closes the device before it touches the session, so a failed read leaves
 * the notebook alone.
 */
#include "notebook/cd_notebook.h"

#include <cstdio>

#include "formshost/forms/mm_control.h"
#include "notebook/notebook_session.h"

namespace notebook {

namespace {

std::string TwoDigits(std::int64_t n) {
  char buf[24];
  // 24 bytes hold the 19 digits of the largest 64-bit value.
  std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(n < 0 ? 0 : n));
  return buf;
}

}  // namespace

std::string CdTimeText(std::int64_t ms) {
  // Division truncates toward zero: -1 ms gives 0 seconds, and -61,000 ms gives -1 and -1, which
  // TwoDigits shows as 00:00.
  const std::int64_t seconds = ms / 1000;
  return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60);
}

std::string CdNotebookContent(const std::vector<std::int64_t>& lengths) {
  std::string out;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    const std::string t = TwoDigits(static_cast<std::int64_t>(i + 1));
    out += "[" + t + ":] " + t + "/" + CdTimeText(lengths[i]) + "\r\n";
    out += "#" + t + "\r\n";
  }
  return out;
}

std::optional<std::vector<std::int64_t>> ReadCdTrackLengths(fh::MMControl& mci) {
  mci.setWait(true);
  mci.setDeviceType("CDAudio");
  mci.setCommand("Open");
  if (!mci.device().isOpen()) return std::nullopt;
  mci.setWait(true);
  mci.setCommand("Stop");
  mci.setTimeFormat(fh::mciFormatMilliseconds);
  std::vector<std::int64_t> lengths;
  // Tracks count from 1.
  for (int t = 1; t <= mci.tracks(); ++t) {
    mci.setTrack(t);
    lengths.push_back(mci.trackLength());
  }
  mci.setWait(true);
  mci.setCommand("Stop");
  mci.setCommand("Close");
  return lengths;
}

bool WriteCdNotebook(fh::MMControl& mci, NotebookSession& session) {
  const auto lengths = ReadCdTrackLengths(mci);
  if (!lengths || lengths->empty()) return false;
  session.WriteAnew(CdNotebookContent(*lengths));
  return true;
}

}  // namespace notebook
