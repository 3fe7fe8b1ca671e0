// The recording DC.
#include "formshost/recording_dc.h"

#include <sstream>

namespace fh {

// Looks up recorded drawing calls by name, records text runs apart from the calls, and renders the
// calls as text.
std::vector<DcCall> RecordingDc::named(const std::string& name) const {
  std::vector<DcCall> out;
  for (auto& c : calls)
    if (c.name == name) out.push_back(c);
  return out;
}

void RecordingDc::textOut(const DcState& st, int x, int y, std::string_view text, const RECT*) {
  // The text is copied, since the view may not outlive the call.
  runs.push_back(DcCall{"TextRun", {x, y}, {}, std::string(text), st});
}

std::string RecordingDc::summary() const {
  std::ostringstream out;
  for (auto& c : calls) {
    out << c.name;
    // A call with points prints only those, as in Name[(0,0) (3,4)]; others print arguments and
    // quoted text, as in TextOut(1,2,5,"Hello").
    if (!c.points.empty()) {
      out << '[';
      for (size_t i = 0; i < c.points.size(); ++i)
        out << (i ? " " : "") << '(' << c.points[i].x << ',' << c.points[i].y << ')';
      out << ']';
    } else {
      out << '(';
      for (size_t i = 0; i < c.args.size(); ++i) out << (i ? "," : "") << c.args[i];
      if (!c.text.empty()) out << (c.args.empty() ? "" : ",") << '"' << c.text << '"';
      out << ')';
    }
    out << '\n';
  }
  return out.str();
}

}  // namespace fh
