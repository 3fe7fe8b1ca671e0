#include "notebook/auto_dial.h"

#include "notebook/dial_number.h"
#include "notebook/serial_port.h"

namespace notebook {

namespace {

DialOutcome Finish(SerialPort& port, DialUser& user, DialOutcome outcome) {
  if (!port.Close()) {
    user.Show(kPortCloseFailed);
    // A failed close replaces only kDialled; a cancel or a failed write keeps its own outcome.
    if (outcome == DialOutcome::kDialled) return DialOutcome::kCloseFailed;
  }
  return outcome;
}

DialOutcome Dial(SerialPort& port, DialUser& user, std::string_view prefix, std::string_view number) {
  if (!port.Write(DialCommand(prefix, number))) {
    user.Show(kWriteFailed);
    return Finish(port, user, DialOutcome::kWriteFailed);
  }
  // Show has to wait for OK, because the hang-up goes out as soon as it returns.
  user.Show(kPickUpNow);
  if (!port.Write(kHangUpCommand)) {
    user.Show(kWriteFailed);
    return Finish(port, user, DialOutcome::kWriteFailed);
  }
  return Finish(port, user, DialOutcome::kDialled);
}

// Whether a modem answers on the port: "AT" gets "OK" (or "0", or "ERROR")
// from any Hayes modem; a line with nothing on it, or a port without a modem,
// gives nothing back. The echo of the command is no answer.
bool ModemAnswers(SerialPort& port, std::chrono::milliseconds wait) {
  port.DiscardInput();
  if (!port.Write(kModemCheckCommand)) return false;
  std::string answer = port.ReadAnswer(wait);
  if (answer.find("AT") != std::string::npos && answer.find_first_not_of("ATat\r\n ") == std::string::npos) {
    answer += port.ReadAnswer(wait);  // the echo came first: the result follows
  }
  port.DiscardInput();
  for (const std::string_view echo : {"AT\r\n", "AT\r", "AT"}) {
    if (const std::size_t at = answer.find(echo); at != std::string::npos) {
      answer.erase(at, echo.size());
      break;
    }
  }
  return answer.find_first_not_of("\r\n ") != std::string::npos;
}

}  // namespace

DialOutcome AutoDial(const DialRequest& request, DialUser& user) {
  auto port = SerialPort::Open(request.port_setting);
  if (!port) {
    user.Show(kPortOpenFailed);
    return DialOutcome::kPortFailed;
  }
  // A port that opens may still have no modem behind it: say so before asking.
  if (!ModemAnswers(*port, request.modem_wait)) {
    user.Show(std::string(kModemSilent) + "\r\n\r\n" + PortName(request.port_setting));
    return Finish(*port, user, DialOutcome::kNoModem);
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
