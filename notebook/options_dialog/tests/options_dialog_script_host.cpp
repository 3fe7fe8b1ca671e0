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

class ScriptHost : public fenko::OptionsHost {
 public:
  fenko::Settings& EditedSettings() override { return settings; }
  // Relative to the working directory, so that the printed paths do not depend on the machine.
  std::vector<std::string> PortList() override {
    return fenko::PortChoices(std::filesystem::relative(fh::ApplicationDirectory() / "dev"));
  }
  std::optional<std::string> ChooseProgramFile() override {
    std::string file = fh::InputBox("ファイル名", fenko::kBrowseTitle);
    if (file.empty()) return std::nullopt;
    return file;
  }
  fenko::Settings settings;
};

struct Main : fh::Form {
  Main() : fh::Form("Main") {
    setCaption("Host");
    Open.setCaption("設定");
    Load = [this] {
      host.settings = fenko::ReadSettings(fenko::SettingsFilePath(fh::ApplicationDirectory()),
                                          fenko::DefaultSettings(fh::Screen.width(), fh::Screen.height()));
    };
    Open.Click = [this] {
      fenko::Form3::ShowFor(host);
      fenko::WriteSettings(fenko::SettingsFilePath(fh::ApplicationDirectory()), host.settings);
    };
  }
  fh::CommandButton Open{this, "Open"};
  ScriptHost host;
};

}  // namespace

int main(int argc, char** argv) {
  return fh::RunApplication(argc, argv, "Fenko", [] { fh::form<Main>().show(); });
}
