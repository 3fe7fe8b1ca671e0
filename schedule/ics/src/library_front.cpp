// The programs' side of libschedule_ics.so: each call loads the library the
// first time and goes on in it. Without the library each call fails with a
// message that says so, and nothing is changed.
#include <string>

#include "formshost/program_files.h"
#include "library.h"

namespace schedule {
namespace {

struct Loaded {
  const IcsLibrary* library = nullptr;
  std::string problem;  // why it is not loaded
};

const Loaded& Library() {
  static const Loaded loaded = [] {
    Loaded l;
    auto entry = reinterpret_cast<IcsLibraryEntry>(fh::PrivateLibraryEntry(kIcsLibrary, kIcsLibraryEntry, l.problem));
    if (entry != nullptr)
      l.library = entry();
    else
      l.problem = "予定の同期と iCalendar の機能を使えません（" + l.problem + "）";
    return l;
  }();
  return loaded;
}

}  // namespace

namespace ics {

std::string ExportCalendar(const fs::path& dataFile, fh::Date today, int* events) {
  const Loaded& l = Library();
  if (l.library != nullptr) return l.library->export_calendar(dataFile, today, events);
  if (events != nullptr) *events = 0;
  return std::string();
}

Report ExportToFile(const fs::path& dataFile, const fs::path& icsFile, fh::Date today) {
  const Loaded& l = Library();
  if (l.library != nullptr) return l.library->export_to_file(dataFile, icsFile, today);
  return Report{false, 0, 0, {l.problem}};
}

Converted ConvertCalendar(std::string_view icsText, fh::Date today, fh::Encoding encoding) {
  const Loaded& l = Library();
  if (l.library != nullptr) return l.library->convert_calendar(icsText, today, encoding);
  Converted failed;
  failed.ok = false;
  failed.messages.push_back(l.problem);
  return failed;
}

Report ImportFromFile(const fs::path& dataFile, const fs::path& icsFile, fh::Date today) {
  const Loaded& l = Library();
  if (l.library != nullptr) return l.library->import_from_file(dataFile, icsFile, today);
  return Report{false, 0, 0, {l.problem}};
}

}  // namespace ics

namespace caldav {

Result Sync(const fs::path& dataFile, const Account& account, fh::Date today) {
  const Loaded& l = Library();
  if (l.library != nullptr) return l.library->sync(dataFile, account, today);
  Result failed;
  failed.ok = false;
  failed.messages.push_back(l.problem);
  return failed;
}

std::optional<std::string> FindPassword(const Account& account, const fs::path& passwordFile, std::string& problem) {
  const Loaded& l = Library();
  if (l.library != nullptr) return l.library->find_password(account, passwordFile, problem);
  problem = l.problem;
  return std::nullopt;
}

}  // namespace caldav
}  // namespace schedule
