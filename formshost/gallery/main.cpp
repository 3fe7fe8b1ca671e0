// pelix-gallery: shows the tab controls of libpelix.so in every variant.
//   pelix-gallery [--library PATH]             the live window
//   pelix-gallery [--library PATH] --png FILE  the picture, without a display
#include "gallery_form.h"
#include "gallery_picture.h"
#include "gallery_window.h"

#include <formshost/command_line.h>
#include <formshost/control_host_qt/control_widget.h>
#include <formshost/ctlhost_host.h>
#include <formshost/program_files.h>

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

namespace {

const fh::CommandLineTable kCommandLine{"pelix-gallery",
                                        "",
                                        "Shows the tab controls of libpelix.so in every variant.",
                                        {{"--library", "PATH", "load the tab control from PATH"},
                                         {"--png", "FILE", "write the picture to FILE, without a display, and end"}},
                                        0};

}  // namespace

// With --png it paints one picture and ends; without it, it runs the live window. Both ways build
// the same GalleryForm, after the Qt application object and the control library it depends on. The
// exit code is 1 when the picture cannot be written or a standard exception arrives.
int main(int argc, char** argv) {
  const fh::ParsedCommandLine command = fh::ParseCommandLine(kCommandLine, argc, argv);
  // A returned code ends the program here, before Qt starts or a library is loaded.
  if (const auto code = fh::AnswerCommandLine(kCommandLine, command, std::cout, std::cerr)) return *code;
  const std::string png = command.value("--png");
  const std::string library =
      command.has("--library") ? command.value("--library") : (fh::PrivateLibraryDirectory() / "libpelix.so").string();

  try {
    if (!png.empty()) {
      // The picture needs fonts but no screen.
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
      // Qt picks its platform in this constructor, so the variable has to be set before it. A
      // value already in the environment is kept.
      QGuiApplication app(argc, argv);
      const int lib = fh::LoadControlLibrary(library);
      const MODEL* model = fh::FindModel("PelixFrame");
      // Falls back to the library's first model when none is registered under that name.
      if (!model) model = fh::FirstModel(lib);
      // Events and refused values are dropped in this mode.
      gallery::GalleryForm form(model, [](const std::string&) {});
      const QImage picture = gallery::RenderGallery(form);
      if (!picture.save(QString::fromStdString(png), "PNG")) {
        std::fprintf(stderr, "pelix-gallery: cannot write %s\n", png.c_str());
        return 1;
      }
      return 0;
    }

    QApplication app(argc, argv);
    const int lib = fh::LoadControlLibrary(library);
    const MODEL* model = fh::FindModel("PelixFrame");
    if (!model) model = fh::FirstModel(lib);
    fh::control_host_qt::InstallHelpViewer();
    // Lines from the form's creation go to stderr; the window's constructor then redirects the log
    // to its own pane.
    gallery::GalleryForm form(model, [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    // Held by pointer so that it can be destroyed ahead of the form, which is a local declared
    // before it.
    auto window = std::make_unique<gallery::GalleryWindow>(form);
    window->show();
    const int rc = app.exec();
    window.reset();  // the widgets go before the controls they show
    return rc;
  } catch (const std::exception& e) {
    // The form and the application are already unwound here, so the message goes to stderr.
    std::fprintf(stderr, "pelix-gallery: %s\n", e.what());
    return 1;
  }
}
