// pelix-gallery: shows the tab controls of libpelix.so in every variant.
//   pelix-gallery [--library PATH]             the live window
//   pelix-gallery [--library PATH] --png FILE  the picture, without a display
#include "gallery_form.h"
#include "gallery_picture.h"
#include "gallery_window.h"

#include <formshost/ctlhost_host.h>
#include <formshost/qt/control_widget.h>

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

namespace {

// The directory of the running program, from /proc (before any Qt object).
std::string programDirectory() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string path(buf, static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

int usage() {
  std::fprintf(stderr, "usage: pelix-gallery [--library PATH] [--png FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string png;
  std::string library = programDirectory() + "/libpelix.so";
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--png") && i + 1 < argc)
      png = argv[++i];
    else if (!std::strcmp(argv[i], "--library") && i + 1 < argc)
      library = argv[++i];
    else
      return usage();
  }

  try {
    if (!png.empty()) {
      // The picture needs fonts but no screen.
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
      QGuiApplication app(argc, argv);
      const int lib = fh::loadControlLibrary(library);
      const MODEL* model = fh::findModel("PelixFrame");
      if (!model) model = fh::firstModel(lib);
      gallery::GalleryForm form(model, [](const std::string&) {});
      const QImage picture = gallery::renderGallery(form);
      if (!picture.save(QString::fromStdString(png), "PNG")) {
        std::fprintf(stderr, "pelix-gallery: cannot write %s\n", png.c_str());
        return 1;
      }
      return 0;
    }

    QApplication app(argc, argv);
    const int lib = fh::loadControlLibrary(library);
    const MODEL* model = fh::findModel("PelixFrame");
    if (!model) model = fh::firstModel(lib);
    fh::qt::installHelpViewer();
    gallery::GalleryForm form(model, [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    auto window = std::make_unique<gallery::GalleryWindow>(form);
    window->show();
    const int rc = app.exec();
    window.reset();  // the widgets go before the controls they show
    return rc;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pelix-gallery: %s\n", e.what());
    return 1;
  }
}
