// Any text read as a hyper memo: no crash, no slot beyond the fifteen, every
// number within its bounds, and an item written back reads as it was.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "notebook/hyper_format.h"

using namespace notebook;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const HyperMemo memo = ReadHyperMemo(text);
  if (memo.hot_words.size() > kMaxItems || memo.pictures.size() > kMaxItems) std::abort();
  for (const HotWordItem& w : memo.hot_words) {
    if (w.top > kMaxTwips || w.left < -kMaxTwips || w.color > 0xFFFFFF) std::abort();
    if (w.font_size && (*w.font_size <= 0 || *w.font_size > kMaxFontPoints)) std::abort();
    (void)ActionOf(w.content);
  }
  for (const PictureItem& p : memo.pictures) {
    if (p.width < 0 || p.height < 0 || p.width > kMaxTwips || p.interval_ms < kMinFrameMs ||
        p.interval_ms > kMaxFrameMs)
      std::abort();
    (void)FrameName(p.file, 7);
  }
  // A hot word's line, written and read again, gives the same item.
  if (!memo.hot_words.empty() && memo.header) {
    HotWordItem w = memo.hot_words.front();
    if (w.caption.find_first_of("\r\n") == std::string::npos && w.font_name &&
        w.font_name->find_first_of(",\r\n") == std::string::npos) {
      w.font_size = w.font_size.value_or(12);
      const std::string again = "<HPQ> 1, 1,A, 9\r\n" + HotWordLine(w) + "\r\n";
      const HyperMemo back = ReadHyperMemo(again);
      if (back.hot_words.size() != 1 || back.hot_words[0].caption != w.caption || back.hot_words[0].top != w.top ||
          back.hot_words[0].bold != w.bold)
        std::abort();
    }
  }
  return 0;
}
