#include "sync_state.h"

#include "formshost/runtime_error.h"
#include "formshost/textfile.h"

namespace schedule::caldav {

namespace {

constexpr std::string_view kHeader = "TALO-SYNC 1";
constexpr std::string_view kTokenKey = "TOKEN\t";

std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> f;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    f.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return f;
    start = tab + 1;
  }
}

[[noreturn]] void Unreadable(const std::filesystem::path& file) {
  throw fh::RuntimeError(62, "同期の記録「" + file.filename().string() + "」が読めません");
}

}  // namespace

State ReadState(const std::filesystem::path& file) {
  State s;
  if (!fh::FileExists(file)) return s;
  const std::vector<fh::Line> lines = fh::ReadLines(file);
  if (lines.empty() || lines[0].raw != kHeader) Unreadable(file);
  std::size_t i = 1;
  if (i < lines.size() && lines[i].raw.starts_with(kTokenKey)) s.syncToken = lines[i++].raw.substr(kTokenKey.size());
  while (i < lines.size()) {
    const std::vector<std::string> f = Fields(lines[i++].raw);
    if (f.size() != 5 || f[0].size() != 1 || f[4].empty() || f[4].find_first_not_of("0123456789") != std::string::npos)
      Unreadable(file);
    Record r{f[1], f[2], f[3], static_cast<Record::Kind>(f[0][0]), {}};
    if (r.kind != Record::kEntry && r.kind != Record::kIncoming && r.kind != Record::kArchived) Unreadable(file);
    const std::size_t n = std::stoul(f[4]);
    if (n > lines.size() - i) Unreadable(file);
    for (std::size_t k = 0; k < n; ++k) r.lines.push_back(lines[i++].raw);
    s.records.push_back(std::move(r));
  }
  return s;
}

std::string StateText(const State& state) {
  std::string out = std::string(kHeader) + "\r\n";
  const bool plain = state.syncToken.find_first_of("\t\r\n") == std::string::npos;
  if (!state.syncToken.empty() && plain) out += std::string(kTokenKey) + state.syncToken + "\r\n";
  for (const Record& r : state.records) {
    out += std::string(1, static_cast<char>(r.kind)) + "\t" + r.href + "\t" + r.etag + "\t" + r.uid + "\t" +
           std::to_string(r.lines.size()) + "\r\n";
    for (const std::string& l : r.lines) out += l + "\r\n";
  }
  return out;
}

}  // namespace schedule::caldav
