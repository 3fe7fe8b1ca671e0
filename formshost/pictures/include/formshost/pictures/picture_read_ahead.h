// Pictures read on threads of their own while a window is built: a window
// with dozens of small pictures (a row of buttons, each with a pressed face)
// would otherwise read them one after another as it opens. For the program's
// own picture files, which do not change while it runs.
#pragma once

#include <filesystem>
#include <future>
#include <map>
#include <thread>
#include <vector>

#include "formshost/pictures/picture.h"

namespace fh {

class PictureReadAhead {
 public:
  PictureReadAhead() = default;  // nothing read ahead
  // Starts reading `files` (as LoadPicture reads them) on a few threads, in
  // their order; first makes the offscreen application LoadPicture's readers
  // need when the program has none. Without threads, they are read here.
  explicit PictureReadAhead(std::vector<std::filesystem::path> files);
  ~PictureReadAhead();
  PictureReadAhead(const PictureReadAhead&) = delete;
  PictureReadAhead& operator=(const PictureReadAhead&) = delete;

  // LoadPicture(file): the picture read ahead (waiting for it when it is
  // still being read, and raising what LoadPicture raised), else read now.
  Picture load(const std::filesystem::path& file);

 private:
  std::vector<std::filesystem::path> files_;
  std::map<std::filesystem::path, std::shared_future<Picture>> read_;
  std::vector<std::promise<Picture>> promises_;
  std::vector<std::thread> threads_;
};

}  // namespace fh
