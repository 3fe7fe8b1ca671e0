// A DC backend for tests: keeps every call made on the DC, in order.
#pragma once

#include "formshost/dc_backend.h"

#include <string>
#include <vector>

namespace fh {

class RecordingDc : public NullDc {
 public:
  void noteCall(const DcCall& call) override { calls.push_back(call); }
  // Text output as placed: name "TextRun", args {x, y} of the reference point.
  void textOut(const DcState& st, int x, int y, std::string_view text, const RECT* clip) override;

  // The calls of one name, in order.
  std::vector<DcCall> named(const std::string& name) const;
  // "Name(a,b,...)" per call, or with points "Polygon[(x,y) ...]"; for reading failures.
  std::string summary() const;
  void clear() {
    calls.clear();
    runs.clear();
  }

  std::vector<DcCall> calls;
  std::vector<DcCall> runs;
};

}  // namespace fh
