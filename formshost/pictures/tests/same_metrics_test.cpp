// Headless runs and real windows measure text alike: the metrics on the
// offscreen platform equal those on an X display (Xvfb).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

TEST(SameMetrics, OffscreenEqualsAnXDisplay) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  const std::string probe = METRICS_PROBE;
  const std::string offscreen = Output("QT_QPA_PLATFORM=offscreen '" + probe + "' 2>/dev/null");
  const std::string x11 = Output("xvfb-run -a env QT_QPA_PLATFORM=xcb '" + probe + "' 2>/dev/null");
  ASSERT_FALSE(offscreen.empty());
  EXPECT_EQ(x11, offscreen);
}

}  // namespace
