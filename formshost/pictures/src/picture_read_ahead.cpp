#include "formshost/pictures/picture_read_ahead.h"

#include <algorithm>
#include <exception>

#include "formshost/pictures/qt_bridge.h"
#include "formshost/thread_or_here.h"

namespace fh {

namespace {

constexpr std::size_t kMostThreads = 4;

}  // namespace

PictureReadAhead::PictureReadAhead(std::vector<std::filesystem::path> files)
    : files_(std::move(files)), promises_(files_.size()) {
  // The readers' application is made here, on this thread, when there is none.
  pictures::EnsureGuiApplication();
  for (std::size_t i = 0; i < files_.size(); ++i) read_.emplace(files_[i], promises_[i].get_future().share());
  const std::size_t threads =
      std::min({kMostThreads, files_.size(), std::max<std::size_t>(1, std::thread::hardware_concurrency())});
  // Thread k reads files k, k + threads, …: the first files are ready first.
  for (std::size_t k = 0; k < threads; ++k) {
    threads_.push_back(ThreadOrHere([this, k, threads] {
      for (std::size_t i = k; i < files_.size(); i += threads) {
        try {
          promises_[i].set_value(LoadPicture(files_[i]));
        } catch (...) {
          promises_[i].set_exception(std::current_exception());
        }
      }
    }));
  }
}

PictureReadAhead::~PictureReadAhead() {
  for (std::thread& t : threads_)
    if (t.joinable()) t.join();
}

Picture PictureReadAhead::load(const std::filesystem::path& file) {
  const auto found = read_.find(file);
  if (found == read_.end()) return LoadPicture(file);
  return found->second.get();
}

}  // namespace fh
