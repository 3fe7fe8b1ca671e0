// The modem's serial port through termios.
//
// A port setting is a port name, ":" and a speed, as the settings file stores
// it: "COM1:2400" ("COM1".."COM4" are /dev/ttyS0../dev/ttyS3) or a device path
// with its speed, "/dev/ttyUSB0:9600". The line settings follow the speed:
// the port is set up from the setting + ",n,8,1", so unless the setting names
// them itself the line runs with no parity, 8 data bits and 1 stop bit.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace notebook {

struct LineSettings {
  std::string device;  // "/dev/ttyS0"
  int speed = 0;       // bits per second
  char parity = 'n';   // 'n', 'e' or 'o'
  int data_bits = 8;   // 5..8
  int stop_bits = 1;   // 1 or 2
  bool operator==(const LineSettings&) const = default;
};

// Reads "name:speed[,parity[,data[,stop]]]"; nullopt when any part cannot be used.
// The speed may be written short as the old MODE command took it ("96" is 9600).
std::optional<LineSettings> ParseLineSettings(std::string_view desc);

// The port name ("COM1", "/dev/ttyUSB0") and the speed text ("2400") of a setting,
// split at its last ":", for the options dialog's two boxes.
std::string PortName(std::string_view port_setting);
std::string PortSpeed(std::string_view port_setting);

// The options dialog's port list: "COM1".."COM4", then the USB serial devices
// present in `dev_dir` (ttyUSB*, ttyACM*) as full paths, in name order.
std::vector<std::string> PortChoices(const std::filesystem::path& dev_dir = "/dev");
// The speed list: "1200", "2400", "4800", "9600", "19200".
std::vector<std::string> SpeedChoices();

class SerialPort {
 public:
  // Opens and sets up the port of `port_setting` (the setting + ",n,8,1");
  // nullopt when the setting cannot be read or the device cannot be opened or set.
  static std::optional<SerialPort> Open(std::string_view port_setting);

  SerialPort(SerialPort&& other) noexcept;
  SerialPort& operator=(SerialPort&& other) noexcept;
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;
  ~SerialPort();  // closes the port when still open

  // Writes all bytes and waits until they are sent; false on failure or when the
  // line has not taken them within a few seconds (what was left is discarded).
  bool Write(std::string_view bytes);
  // What the line received within `wait` (reading stops early once a line of
  // the answer has ended with CR or LF after text); "" when nothing came.
  std::string ReadAnswer(std::chrono::milliseconds wait);
  // Forgets what was received and not read.
  void DiscardInput();
  // Closes the port; false when closing failed. Closing twice does nothing.
  bool Close();
  bool IsOpen() const { return fd_ >= 0; }
  // How long a write may take (5 s unless set): a modem that does not take its
  // bytes must not hang the program.
  void SetSendTimeout(std::chrono::milliseconds timeout) { send_timeout_ = timeout; }

 private:
  explicit SerialPort(int fd) : fd_(fd) {}
  int fd_ = -1;
  std::chrono::milliseconds send_timeout_{5000};
};

}  // namespace notebook
