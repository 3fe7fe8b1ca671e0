// Auto dial: a number from the memo dialled through the modem, the call then
// handed over to the telephone. The window supplies the boxes (DialUser).
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace notebook {

inline constexpr std::string_view kPortOpenFailed = "RS-232Cポートの初期化に失敗しました";
inline constexpr std::string_view kWriteFailed = "WriteCommエラーです";
inline constexpr std::string_view kPortCloseFailed = "RS-232Cポートのクローズに失敗しました";
// No modem answers on the port (followed by two line breaks and the port).
inline constexpr std::string_view kModemSilent = "モデムが応答しません";
inline constexpr std::string_view kPickUpNow = "つながったらOKボタンを押してください";
inline constexpr std::string_view kConfirmSuffix = "に電話します";  // after the number
inline constexpr std::string_view kAskTitle = "オートダイヤル";     // the input box
inline constexpr std::string_view kAskPrompt = "電話番号を入力してください";

// The boxes auto dial shows, supplied by the window (and faked by tests).
class DialUser {
 public:
  virtual ~DialUser() = default;
  // Number + "に電話します" with OK and Cancel; true for OK.
  virtual bool Confirm(const std::string& text) = 0;
  // The input box "オートダイヤル" / "電話番号を入力してください" with the found number as
  // its default; "" for Cancel.
  virtual std::string AskNumber(const std::string& found) = 0;
  // A message with an OK button.
  virtual void Show(std::string_view message) = 0;
};

struct DialRequest {
  std::string port_setting;  // "COM1:2400"
  std::string dial_prefix;   // "ATDT", "ATDP" or "ATD"
  std::string selection;     // the memo text's selection ("" when none)
  std::string memo_text;     // searched for a number when nothing is selected
  // How long the modem may take to answer "AT" before anything is asked.
  std::chrono::milliseconds modem_wait{1500};
};

enum class DialOutcome {
  kDialled,      // dialled, hung up (the call goes on on the telephone) and closed
  kCancelled,    // the user cancelled or gave no number; the port is closed
  kPortFailed,   // the port could not be opened or set up
  kNoModem,      // no modem answered on the port; the port is closed
  kWriteFailed,  // a command could not be sent; the port is closed
  kCloseFailed,  // dialled, but closing the port failed
};

// Opens the port and makes sure a modem answers there ("AT" CR LF, any answer
// but the echo of it), else shows kModemSilent and the port and asks nothing;
// then finds or asks the number, sends dial prefix + number + CR LF,
// shows "つながったらOKボタンを押してください", sends "ath" CR LF and closes the port.
// The port is closed on every path. A selection is dialled as SelectionToDial
// gives it (the confirmation shows that number); a selection without any dial
// character is treated as no selection. The input box's answer is dialled as
// DialCharacters gives it.
DialOutcome AutoDial(const DialRequest& request, DialUser& user);

}  // namespace notebook
