// Prints the text metrics of a few fonts on the platform Qt was started with,
// so a test can compare the offscreen platform with a real X display.
#include <QGuiApplication>
#include <cstdio>

#include "formshost/pictures/text_metrics.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  fh::TextMetrics& m = fh::ScreenTextMetrics();
  for (const char* name : {"ＭＳ ゴシック", "ＭＳ 明朝", "System", "ＭＳ Ｐゴシック"})
    for (double size : {9.0, 10.5, 12.0, 20.0}) {
      const fh::TextFont f{name, size, size > 10, size > 11};
      std::printf("%s %.1f %d %d %d\n", name, size, m.lineWidth(f, "Fenko 手帳 abc"), m.lineWidth(f, "WWWiii"),
                  m.lineHeight(f));
    }
  return 0;
}
