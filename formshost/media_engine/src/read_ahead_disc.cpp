// A disc read ahead on a worker thread into a window of consecutive sectors.
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "formshost/media_engine/cd_disc.h"

namespace fh::media {
namespace {

constexpr int kChunkSectors = 25;

class ReadAheadDisc : public CdDisc {
 public:
  ReadAheadDisc(std::unique_ptr<CdDisc> inner, int ahead) : inner_(std::move(inner)), ahead_(std::max(ahead, 1)) {
    toc_ = inner_->toc();
    worker_ = std::thread([this] { work(); });
  }

  ~ReadAheadDisc() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
  }

  bool readAudio(std::int32_t lsn, int count, std::uint8_t* out) override {
    if (count <= 0) return true;
    if (lsn < 0 || lsn + count > toc_.leadout_lsn) return false;
    std::unique_lock lock(mutex_);
    if (lsn < start_ || lsn > end()) restart(lsn);
    // A sector that failed before is tried again when it is asked for again.
    if (failed_at_ >= 0 && lsn + count > failed_at_) failed_at_ = -1;
    consumed_ = lsn;
    wanted_ = lsn + count;
    wake_.notify_all();
    filled_.wait(lock, [&] { return end() >= lsn + count || failed_at_ >= 0; });
    if (end() < lsn + count) return false;
    std::copy_n(window_.begin() + static_cast<std::ptrdiff_t>(lsn - start_) * kSectorBytes,
                static_cast<std::size_t>(count) * kSectorBytes, out);
    consumed_ = lsn + count;
    // Sectors before the reader are done with.
    const auto done = static_cast<std::size_t>(consumed_ - start_) * kSectorBytes;
    window_.erase(window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>(done));
    start_ = consumed_;
    wake_.notify_all();
    return true;
  }

 private:
  std::int32_t end() const { return start_ + static_cast<std::int32_t>(window_.size() / kSectorBytes); }
  // How far the worker fills: `ahead_` past the reader, or the end of a longer read.
  std::int32_t limit() const { return std::min(std::max(consumed_ + ahead_, wanted_), toc_.leadout_lsn); }

  void restart(std::int32_t lsn) {
    window_.clear();
    start_ = consumed_ = lsn;
    ++generation_;
    failed_at_ = -1;
  }

  void work() {
    std::vector<std::uint8_t> chunk;
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [&] { return stopping_ || (failed_at_ < 0 && end() < limit()); });
      if (stopping_) return;
      const std::int32_t from = end();
      const int count = std::min(kChunkSectors, limit() - from);
      const unsigned generation = generation_;
      chunk.resize(static_cast<std::size_t>(count) * kSectorBytes);
      lock.unlock();
      int good = count;
      if (!inner_->readAudio(from, count, chunk.data())) {
        // Keep the sectors before the one that fails.
        good = 0;
        while (good < count && inner_->readAudio(from + good, 1, chunk.data() + good * kSectorBytes)) ++good;
      }
      lock.lock();
      if (generation != generation_) continue;  // a read elsewhere restarted the window meanwhile
      window_.insert(window_.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(good) * kSectorBytes);
      if (good < count) failed_at_ = from + good;
      filled_.notify_all();
    }
  }

  std::unique_ptr<CdDisc> inner_;
  const int ahead_;
  std::mutex mutex_;
  std::condition_variable wake_, filled_;
  std::deque<std::uint8_t> window_;  // sectors from start_ on
  std::int32_t start_ = 0;
  std::int32_t consumed_ = 0;
  std::int32_t wanted_ = 0;
  std::int32_t failed_at_ = -1;
  unsigned generation_ = 0;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace

std::unique_ptr<CdDisc> ReadAhead(std::unique_ptr<CdDisc> disc, int ahead) {
  if (disc == nullptr) return nullptr;
  return std::make_unique<ReadAheadDisc>(std::move(disc), ahead);
}

}  // namespace fh::media
