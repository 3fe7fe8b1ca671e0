// Controls: creation with a zero-filled record, the control procedure,
// event handlers, properties by index, captions and help requests.
#include "host_state.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace fh {

using namespace detail;

namespace {

const PROPINFO* CustomProperty(const MODEL* model, int index, bool* isStandard) {
  // The list ends at a 0 entry and carries no count, so each entry up to `index` is tested before
  // it is used; an index past the end throws instead of reading beyond the list. A standard entry
  // gives null with the flag set, any other is a PROPINFO pointer stored as an integer.
  if (!model || !model->npproplist || index < 0) throw std::invalid_argument("no such property");
  for (int i = 0; i <= index; ++i)
    if (model->npproplist[i] == 0) throw std::invalid_argument("no such property");
  PROPLISTENTRY e = model->npproplist[index];
  *isStandard = FH_IS_STD_ENTRY(e);
  return *isStandard ? nullptr : reinterpret_cast<const PROPINFO*>(e);
}

// Bytes a property takes in the record, chosen by the type in the low byte of `fl`. Reading and
// writing must agree on it, or neighbouring fields would be touched.
int ValueWidth(const PROPINFO* p) {
  switch (p->fl & 0xFF) {
    case DT_SHORT:
    case DT_BOOL:
    case DT_ENUM:
      return 2;
    default:
      return 4;
  }
}

// Stores the value at the property's offset after checking that it fits in cbCtlExtra bytes.
// Two-byte properties keep only the low 16 bits, so 70000 is stored as 4464. memcpy is used
// because the offset need not be aligned.
void WriteRecord(Control& c, const PROPINFO* p, int32_t value) {
  if (p->offsetData + ValueWidth(p) > c.model->cbCtlExtra) throw std::invalid_argument("property outside the record");
  if (ValueWidth(p) == 2) {
    int16_t v = static_cast<int16_t>(value);
    std::memcpy(c.record.get() + p->offsetData, &v, 2);
  } else {
    std::memcpy(c.record.get() + p->offsetData, &value, 4);
  }
}

}  // namespace

// ---- Controls -------------------------------------------------------------

HCTL CreateControl(const MODEL* model, HWND parent, int width, int height, int x, int y) {
  if (!model || !model->pctlproc) throw std::invalid_argument("no control model");
  HWND hwnd = CreateChildWindow(parent, width, height, x, y);
  HCTL h = NextHandle(St().nextControl, St().controls);
  Control c;
  c.model = model;
  c.hwnd = hwnd;
  // make_unique zero-fills the array. At least one byte is allocated, so a model without extra
  // data still has a record pointer that is not null.
  c.record = std::make_unique<uint8_t[]>(std::max<size_t>(model->cbCtlExtra, 1));
  St().controls.emplace(h, std::move(c));
  WindowOf(hwnd)->hctl = h;
  // The control must be in the table and tied to its window before the first message, because
  // SendToControl looks it up by handle and the procedure may ask for its record. The answers are
  // not looked at: the handle is returned whatever they are.
  SendToControl(h, WM_NCCREATE, 0, 0);
  SendToControl(h, WM_CREATE, 0, 0);
  return h;
}

void DestroyControl(HCTL hctl) {
  Control* c = ControlOf(hctl);
  if (!c) return;
  // The window handle is copied now because the control procedure runs arbitrary code during the
  // messages below. Window and record are still there for both messages and go only afterwards.
  HWND hwnd = c->hwnd;
  SendToControl(hctl, WM_DESTROY, 0, 0);
  SendToControl(hctl, WM_NCDESTROY, 0, 0);
  DestroyWindowTree(hwnd);
  St().controls.erase(hctl);
}

HWND ControlWindow(HCTL hctl) {
  Control* c = ControlOf(hctl);
  return c ? c->hwnd : 0;
}

HCTL ControlOfWindow(HWND hwnd) {
  Window* w = WindowOf(hwnd);
  return w ? w->hctl : 0;
}

const MODEL* ControlModel(HCTL hctl) {
  Control* c = ControlOf(hctl);
  return c ? c->model : nullptr;
}

void* ControlRecord(HCTL hctl) {
  Control* c = ControlOf(hctl);
  return c ? c->record.get() : nullptr;
}

// Answers 0 for an unknown handle, which callers cannot tell from a procedure that answered 0.
LRESULT SendToControl(HCTL hctl, UINT msg, WPARAM wp, LPARAM lp) {
  Control* c = ControlOf(hctl);
  if (!c) return 0;
  return c->model->pctlproc(hctl, c->hwnd, msg, wp, lp);
}

void SetEventHandler(HCTL hctl, EventHandler handler) {
  if (Control* c = ControlOf(hctl)) c->onEvent = std::move(handler);
}

void SetDefaultMouseHandler(HCTL hctl, MouseHandler handler) {
  if (Control* c = ControlOf(hctl)) c->onMouse = std::move(handler);
}

void SetErrorReporter(std::function<void(const RuntimeError&)> reporter) { St().errorReporter = std::move(reporter); }

std::vector<RuntimeError> UntrappedErrors() { return St().untrapped; }

void SetProperty(HCTL hctl, int index, int32_t value) {
  Control* c = ControlOf(hctl);
  if (!c) throw std::invalid_argument("no such control");
  bool standard = false;
  const PROPINFO* p = CustomProperty(c->model, index, &standard);
  // `p` is null for a standard property; that skips both flag tests and goes to the control
  // procedure as a message.
  if (p && (p->fl & PF_fNoRuntimeW)) throw RuntimeError(kErrSetNotAtRunTime);
  // Without PF_fSetMsg the value goes straight into the record and the control procedure is not
  // told of the change.
  if (p && !(p->fl & PF_fSetMsg)) {
    WriteRecord(*c, p, value);
    return;
  }
  LRESULT status = SendToControl(hctl, HM_SETPROPERTY, static_cast<WPARAM>(index), value);
  // A non-zero answer is taken as the error number and thrown to the caller.
  if (status != 0) throw RuntimeError(static_cast<int>(status));
}

int32_t GetProperty(HCTL hctl, int index) {
  Control* c = ControlOf(hctl);
  if (!c) throw std::invalid_argument("no such control");
  bool standard = false;
  const PROPINFO* p = CustomProperty(c->model, index, &standard);
  // Reading sends no message: the value is taken from the record as it stands, so only custom
  // properties can be read.
  if (!p) throw std::invalid_argument("standard properties are kept by the forms layer");
  if (p->fl & PF_fNoRuntimeR) throw RuntimeError(kErrGetNotAtRunTime);
  if (p->offsetData + ValueWidth(p) > c->model->cbCtlExtra) throw std::invalid_argument("property outside the record");
  const uint8_t* at = c->record.get() + p->offsetData;
  if (ValueWidth(p) == 2) {
    int16_t v;
    std::memcpy(&v, at, 2);
    // Widening keeps the sign: stored bytes 0xFFFF read back as -1.
    return v;
  }
  int32_t v;
  std::memcpy(&v, at, 4);
  return v;
}

// The index counts standard entries as well, so it can be passed to SetProperty and GetProperty.
// Names match exactly, case included; -1 means not found.
int PropertyIndex(const MODEL* model, const std::string& name) {
  if (!model || !model->npproplist) return -1;
  for (int i = 0; model->npproplist[i] != 0; ++i) {
    PROPLISTENTRY e = model->npproplist[i];
    if (!FH_IS_STD_ENTRY(e) && name == reinterpret_cast<const PROPINFO*>(e)->npszName) return i;
  }
  return -1;
}

std::vector<int> RestoreProperties(HCTL hctl, const std::vector<SavedProperty>& saved) {
  std::vector<SavedProperty> inOrder = saved;
  // Values go back in the model's property order. The sort is stable, so of two entries with one
  // index the later saved is applied last.
  std::stable_sort(inOrder.begin(), inOrder.end(), [](auto& a, auto& b) { return a.index < b.index; });
  std::vector<int> refused;
  for (const SavedProperty& sp : inOrder) {
    // Looked up afresh on each turn, since a set message runs the control procedure, which might
    // destroy the control.
    Control* c = ControlOf(hctl);
    if (!c) break;
    bool standard = false;
    const PROPINFO* p = nullptr;
    try {
      p = CustomProperty(c->model, sp.index, &standard);
    } catch (const std::invalid_argument&) {
      // Indexes the model does not have are passed over without being reported, as are standard
      // properties below. Only those whose set message got a non-zero answer count as refused.
      // PF_fNoRuntimeW is not tested, so such properties are restored too.
      continue;
    }
    if (!p) continue;
    if (!(p->fl & PF_fSetMsg)) {
      // Saved from the record without a set message: put back into the record.
      if (p->fl & PF_fSaveData) WriteRecord(*c, p, sp.value);
      continue;
    }
    if (SendToControl(hctl, HM_SETPROPERTY, static_cast<WPARAM>(sp.index), sp.value) != 0) refused.push_back(sp.index);
  }
  return refused;
}

LRESULT RequestHelp(HCTL hctl, int kind, int number) {
  // Kind goes in the low byte and number in the next: kind 2 with number 5 gives 0x0502. Higher
  // bits of either are cut off.
  return SendToControl(hctl, HM_HELP, static_cast<WPARAM>((kind & 0xFF) | ((number & 0xFF) << 8)), 0);
}

void SetCaption(HCTL hctl, const std::string& text) {
  // The control gets a pointer into `text`, which is good only for the length of this call.
  SendToControl(hctl, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string Caption(HCTL hctl) {
  LRESULT n = SendToControl(hctl, WM_GETTEXTLENGTH, 0, 0);
  if (n <= 0) return {};
  // One byte more than the reported length, for the terminating zero. The size told to the control
  // is capped at 0xFFFF.
  std::string buf(static_cast<size_t>(n) + 1, '\0');
  LRESULT got = SendToControl(hctl, WM_GETTEXT, static_cast<WPARAM>(std::min<LRESULT>(n + 1, 0xFFFF)),
                              reinterpret_cast<LPARAM>(buf.data()));
  // The answer is held to 0..n, so a negative or too large count cannot give a wrong size; this
  // also cuts off the terminating zero.
  buf.resize(static_cast<size_t>(std::clamp<LRESULT>(got, 0, n)));
  return buf;
}

void SetFont(HCTL hctl, HFONT font) { SendToControl(hctl, WM_SETFONT, font, 0); }

}  // namespace fh
