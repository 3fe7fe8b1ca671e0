// Reading recorded DC calls: one line per call, "Name(args)" or
// "Name[(x,y) ...]" for point lists; SelectObject shows only what kind of
// object it selects, since handles differ from run to run.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <formshost/dc_backend.h>
#include <formshost/recording_dc.h>

namespace pelix::test {

inline std::string Describe(const fh::DcCall& c) {
  std::ostringstream out;
  out << c.name;
  if (c.name == "SelectObject") {
    out << ' ' << c.text;  // the kind, noted while the object lived
    return out.str();
  }
  if (!c.points.empty()) {
    out << '[';
    for (size_t i = 0; i < c.points.size(); ++i)
      out << (i ? " " : "") << '(' << c.points[i].x << ',' << c.points[i].y << ')';
    out << ']';
    return out.str();
  }
  out << '(';
  for (size_t i = 0; i < c.args.size(); ++i) out << (i ? "," : "") << c.args[i];
  out << ')';
  return out.str();
}

// The calls of the given names (all calls when empty), described.
inline std::vector<std::string> Trace(const std::vector<fh::DcCall>& calls,
                                      const std::vector<std::string>& names = {}) {
  std::vector<std::string> out;
  for (const fh::DcCall& c : calls) {
    bool wanted = names.empty();
    for (const std::string& n : names) wanted = wanted || c.name == n;
    if (wanted) out.push_back(Describe(c));
  }
  return out;
}

// A recording DC whose text always measures 30 x 12 pixels and which notes
// the kind of each selected object ("pen", "stock brush", ...).
class FixedTextDc : public fh::RecordingDc {
 public:
  fh::TextSize textExtent(const LOGFONT&, std::string_view) override { return {30, 12, 10}; }
  void noteCall(const fh::DcCall& call) override {
    fh::DcCall c = call;
    if (c.name == "SelectObject") {
      const HGDIOBJ obj = static_cast<HGDIOBJ>(c.args.at(0));
      const char* kinds[] = {"none", "pen", "brush", "font"};
      c.text = std::string(fh::IsStockObject(obj) ? "stock " : "") + kinds[static_cast<int>(fh::ObjectKindOf(obj))];
    }
    calls.push_back(std::move(c));
  }
};

}  // namespace pelix::test
