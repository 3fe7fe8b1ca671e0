#include "notebook/auto_dial.h"

#include "notebook/dial_number.h"
#include "notebook/serial_port.h"

namespace notebook {

namespace {

DialOutcome Finish(SerialPort& port, DialUser& user, DialOutcome outcome) {
  if (!port.Close()) {
    user.Show(kPortCloseFailed);
    if (outcome == DialOutcome::kDialled) return DialOutcome::kCloseFailed;
  }
  return outcome;
}

DialOutcome Dial(SerialPort& port, DialUser& user, std::string_view prefix, std::string_view number) {
  if (!port.Write(DialCommand(prefix, number))) {
    user.Show(kWriteFailed);
    return Finish(port, user, DialOutcome::kWriteFailed);
  }
  user.Show(kPickUpNow);
  if (!port.Write(kHangUpCommand)) {
    user.Show(kWriteFailed);
    return Finish(port, user, DialOutcome::kWriteFailed);
  }
  return Finish(port, user, DialOutcome::kDialled);
}

}  // namespace

DialOutcome AutoDial(const DialRequest& request, DialUser& user) {
  auto port = SerialPort::Open(request.port_setting);
  if (!port) {
    user.Show(kPortOpenFailed);
    return DialOutcome::kPortFailed;
  }
  const std::string selected = SelectionToDial(request.selection);
  if (!selected.empty()) {
    if (!user.Confirm(selected + std::string(kConfirmSuffix))) return Finish(*port, user, DialOutcome::kCancelled);
    return Dial(*port, user, request.dial_prefix, selected);
  }
  const std::string number = DialCharacters(user.AskNumber(FindPhoneNumber(request.memo_text)));
  if (number.find_first_not_of(' ') == std::string::npos) return Finish(*port, user, DialOutcome::kCancelled);
  return Dial(*port, user, request.dial_prefix, number);
}

}  // namespace notebook
