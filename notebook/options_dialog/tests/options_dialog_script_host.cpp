// A stand-in main window for scripted runs of the options dialog: it reads
// Fenko.ini of the application directory, opens the dialog on "Open" and writes
// the file again after it closes. The port list comes from the folder "dev" of
// the application directory; the browse button's file dialog is an input box.
#include <filesystem>

#include "formshost/appdir.h"
#include "formshost/forms.h"
#include "notebook/options_dialog.h"
#include "notebook/serial_port.h"

namespace {

class ScriptHost : public notebook::OptionsHost {
 public:
  notebook::Settings& EditedSettings() override { return settings; }
  // Relative to the working directory, so that the printed paths do not depend on the machine.
  std::vector<std::string> PortList() override {
    return notebook::PortChoices(std::filesystem::relative(fh::ApplicationDirectory() / "dev"));
  }
  std::optional<std::string> ChooseProgramFile() override {
    std::string file = fh::InputBox("ファイル名", notebook::kBrowseTitle);
    if (file.empty()) return std::nullopt;
    return file;
  }
  notebook::Settings settings;
};

struct Main : fh::Form {
  Main() : fh::Form("Main") {
    setCaption("Host");
    Open.setCaption("設定");
    Load = [this] {
      host.settings = notebook::ReadSettings(notebook::SettingsFilePath(fh::ApplicationDirectory()),
                                             notebook::DefaultSettings(fh::Screen.width(), fh::Screen.height()));
    };
    Open.Click = [this] {
      notebook::Form3::ShowFor(host);
      notebook::WriteSettings(notebook::SettingsFilePath(fh::ApplicationDirectory()), host.settings);
    };
  }
  fh::CommandButton Open{this, "Open"};
  ScriptHost host;
};

}  // namespace

int main(int argc, char** argv) {
  return fh::RunApplication(argc, argv, "Fenko", [] { fh::TheForm<Main>().show(); });
}
