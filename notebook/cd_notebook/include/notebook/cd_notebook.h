// The CD notebook: one memo per track of an audio CD, whose title carries the
// track's number and length, and the time texts the CD player shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fh {
class MMControl;
}

namespace notebook {

class NotebookSession;

// "mm:ss" of the whole seconds of `ms`, each part in two digits at least;
// negative parts as 0 ("00:00").
std::string CdTimeText(std::int64_t ms);

// The notebook for tracks of these lengths (CP932 = ASCII, CR LF): for track t
// the header "[tt:] tt/mm:ss" and the text line "#tt".
std::string CdNotebookContent(const std::vector<std::int64_t>& track_lengths_ms);

// The lengths of the disc's tracks, read through the multimedia control (it is
// opened waiting for each command, stopped, set to milliseconds, and stopped and
// closed again); nothing when the device cannot be opened.
std::optional<std::vector<std::int64_t>> ReadCdTrackLengths(fh::MMControl& mci);

// Reads the disc and writes the session's current notebook anew with its
// memos, through the notebook rewrite (the old content is the undo copy).
// False, with nothing written, when the device cannot be opened or the disc has
// no tracks.
bool WriteCdNotebook(fh::MMControl& mci, NotebookSession& session);

}  // namespace notebook
