/*
 * Builds a host top window and fills it with one control for each row of a constant table; the row
 * number fixes the control's name, its grid cell and its place in controls_. The constructor makes
 * the window, brush, error reporter and font first, because create() needs them. Each property is
 * found by name in the model's list and set through the host, which may refuse the value; a
 * refusal is logged and the rest goes on. Once a control is set up, its events become log lines.
 * Teardown starts with the controls, which depend on the rest.
 */
#include "gallery_form.h"

#include "gallery_layout.h"

#include <formshost/dc_backend.h>

#include <array>
#include <memory>

namespace gallery {

namespace {

// One cell of the gallery: the properties it sets and the one it shows.
struct Variant {
  // A name the model does not have leaves the label as the control's name plus the suffix.
  const char* shows;   // property whose value labels the cell
  const char* suffix;  // added to the label
  // The table rows fill these fields by position, so a field moved here changes the meaning of the
  // rows. In style3d, -1 is True, as ParseValue also returns it, and 0 is False.
  int16_t position = 0, angle = 0, style = 0, alignment = 7, style3d = -1;
  int tabWidthPx = 48, tabHeightPx = 32;
  int16_t tabs = 3, currTab = 1;
  const char* caption = "日本語|ノート|予定";
  int scrollSteps = 0;  // presses on the second scroll button after creation
};

// Twenty captions to match tabs = 20. At 48 pixels each the row needs 960 pixels, four times the
// control's 240, so it has to scroll.
constexpr const char* kLongCaption =
    "日本語|ノート|予定|住所録|メモ|日記|仕事|旅行|料理|買物|読書|映画|音楽|写真|健康|家計|学習|趣味|友人|雑記";

// The order counts: row 0 becomes Pelix1 in the first cell, and a row put in the middle renames
// and moves the ones after it. The array takes its size from the rows, and VariantCount() and the
// form's height follow.
constexpr std::array kVariants = {
    // The four sides of the row.
    Variant{"Position", "", 0, 0, 0, 7, -1, 52, 44, 3, 2},
    Variant{"Position", "", 1, 0, 0, 7, -1, 52, 44, 3, 2},
    Variant{"Position", "", 2, 0, 0, 7, -1, 52, 44, 3, 2},
    Variant{"Position", "", 3, 0, 0, 7, -1, 52, 44, 3, 2},
    // The four shapes.
    Variant{"Style", "", 0, 0, 0, 7, -1, 64, 32, 3, 2},
    Variant{"Style", "", 0, 0, 1, 7, -1, 64, 32, 3, 2},
    Variant{"Style", "", 0, 0, 2, 7, -1, 64, 32, 3, 2},
    Variant{"Style", "", 0, 0, 3, 7, -1, 64, 32, 3, 2},
    // The four caption angles.
    Variant{"Angle", "", 0, 0, 0, 7, -1, 56, 52, 3, 1, "日本|ノート|予定"},
    Variant{"Angle", "", 0, 1, 0, 7, -1, 56, 52, 3, 1, "日本|ノート|予定"},
    Variant{"Angle", "", 0, 2, 0, 7, -1, 56, 52, 3, 1, "日本|ノート|予定"},
    Variant{"Angle", "", 0, 3, 0, 7, -1, 56, 52, 3, 1, "日本|ノート|予定"},
    // The nine caption placements.
    Variant{"Alignment", "", 0, 0, 0, 0, -1, 76, 44, 3, 1, "日本|メモ|予定"},
    Variant{"Alignment", "", 0, 0, 0, 1, -1, 76, 44, 3, 1, "日本|メモ|予定"},
    Variant{"Alignment", "", 0, 0, 0, 2, -1, 76, 44, 3, 1, "日本|メモ|予定"},
    Variant{"Alignment", "", 0, 0, 0, 3, -1, 76, 44, 3, 1, "日本|メモ|予定"},
    Variant{"Alignment", "", 0, 0, 0, 4, -1, 76, 44, 3, 1, "日本|メモ|予定"},
    Variant{"Alignment", "", 0, 0, 0, 5, -1, 76, 44, 3, 1, "日本|メモ|予定"},
    Variant{"Alignment", "", 0, 0, 0, 6, -1, 76, 44, 3, 1, "日本|メモ|予定"},
    Variant{"Alignment", "", 0, 0, 0, 7, -1, 76, 44, 3, 1, "日本|メモ|予定"},
    Variant{"Alignment", "", 0, 0, 0, 8, -1, 76, 44, 3, 1, "日本|メモ|予定"},
    // 3-D edges on and off.
    Variant{"Style3D", "", 0, 0, 0, 7, -1, 60, 36, 4, 2, "日本語|ノート|予定|メモ"},
    Variant{"Style3D", "", 0, 0, 0, 7, 0, 60, 36, 4, 2, "日本語|ノート|予定|メモ"},
    // A row longer than the control: scroll buttons, then scrolled on.
    Variant{"Tabs", " (scroll buttons)", 0, 0, 0, 7, -1, 48, 32, 20, 1, kLongCaption},
    Variant{"FirstTab", " (scrolled)", 0, 0, 0, 7, -1, 48, 32, 20, 5, kLongCaption, 3},
};

// Paints into a drawing-less DC so that the row layout is current.
void LayOut(HWND hwnd) {
  // The DC goes to the control in WPARAM, unlike in RenderGallery, which passes 0 and sets a
  // window surface instead.
  HDC dc = fh::CreateDc(std::make_shared<fh::NullDc>(), hwnd);
  SendMessage(hwnd, WM_PAINT, dc, 0);
  fh::DeleteDc(dc);
}

}  // namespace

int VariantCount() { return static_cast<int>(kVariants.size()); }

// props_ and events_ are filled before the body runs because create() looks names up in them. They
// are not changed later, so pointers from FindProperty stay valid as long as the form.
GalleryForm::GalleryForm(const MODEL* model, Log log)
    : model_(model), log_(std::move(log)), props_(CustomProperties(model)), events_(EventNames(model)) {
  form_ = fh::CreateTopWindow(FormWidth(), FormHeight(VariantCount()));
  // One brush serves every WM_CTLCOLOR answer, so it has to live as long as the window and is
  // deleted after it.
  background_ = CreateSolidBrush(kFormBackground);
  // The form's answer to its controls: black text on the light background.
  fh::SetMessageHandler(form_, [this](HWND, UINT msg, WPARAM wp, LPARAM) -> LRESULT {
    if (msg != WM_CTLCOLOR) return 0;
    SetTextColor(static_cast<HDC>(wp), kFormText);
    return background_;
  });
  // Set before the controls exist, so that errors during their creation reach the log. The lambda
  // holds this, which is why the destructor clears the reporter.
  fh::SetErrorReporter(
      [this](const fh::RuntimeError& e) { note("error " + std::to_string(e.number) + ": " + e.text); });
  LOGFONT lf{};
  // In GDI a negative height asks for the character height, here 12 pixels, not the height of the
  // whole cell.
  lf.lfHeight = -12;
  lf.lfWeight = 400;
  lf.lfCharSet = 128;  // Shift-JIS character set
  fh::SetFaceName(lf, "ＭＳ ゴシック");
  font_ = CreateFontIndirect(&lf);
  for (int i = 0; i < VariantCount(); ++i) create(i);
}

// The controls go first, since they use the font and sit on the form; the brush follows the window
// whose handler returns it. The reporter stays until last, so errors during teardown can still be
// logged.
GalleryForm::~GalleryForm() {
  for (const GalleryControl& c : controls_) fh::DestroyControl(c.hctl);
  fh::DestroyWindow(form_);
  DeleteObject(font_);
  DeleteObject(background_);
  fh::SetErrorReporter(nullptr);
}

// The pointer leads into controls_, which stops growing when the constructor ends. An unknown
// handle gives null.
const GalleryControl* GalleryForm::byHandle(HCTL hctl) const {
  for (const GalleryControl& c : controls_)
    if (c.hctl == hctl) return &c;
  return nullptr;
}

void GalleryForm::note(const std::string& line) const {
  if (log_) log_(line);
}

// Catches fh::RuntimeError and no other exception, so other failures reach the caller. The logged
// value goes through FormatValue, so an enum shows its text where it has one.
bool GalleryForm::set(const GalleryControl& c, const PropertyEntry& p, int32_t value) {
  try {
    fh::SetProperty(c.hctl, p.index, value);
    return true;
  } catch (const fh::RuntimeError& e) {
    note(c.name + "." + p.info->npszName + " = " + FormatValue(p, value) + ": error " + std::to_string(e.number) + " " +
         e.text);
    return false;
  }
}

void GalleryForm::setCaptionText(const GalleryControl& c, const std::string& text) { fh::SetCaption(c.hctl, text); }

// Standard events have an empty name in events_, so they are logged by number, such as "event 3",
// as is an index past the end.
void GalleryForm::onEvent(const GalleryControl& c, uint16_t index) {
  std::string name =
      index < events_.size() && !events_[index].empty() ? events_[index] : "event " + std::to_string(index);
  std::string line = c.name + " " + name;
  for (const char* prop : {"CurrTab", "FirstTab"})
    if (const PropertyEntry* p = FindProperty(props_, prop))
      line += std::string("  ") + prop + " = " + std::to_string(fh::GetProperty(c.hctl, p->index));
  note(line);
}

void GalleryForm::create(int i) {
  const Variant& v = kVariants[static_cast<size_t>(i)];
  const Cell cell = CellAt(i);
  GalleryControl c;
  c.name = "Pelix" + std::to_string(i + 1);
  c.hctl = fh::CreateControl(model_, form_, kControlWidth, kControlHeight, cell.controlX, cell.controlY);
  c.x = cell.controlX;
  c.y = cell.controlY;
  // The vector holds a copy, so the code below works on the stored element. The next push_back may
  // move it, and the reference must not outlive this call.
  controls_.push_back(c);
  const GalleryControl& stored = controls_.back();

  // In property list order, as a saved form is loaded.
  const std::pair<const char*, int32_t> values[] = {
      {"Style3D", v.style3d},
      {"FrontTabColor", static_cast<int32_t>(kFrontColor)},
      {"BackTabColor", static_cast<int32_t>(kBackColor)},
      {"Position", v.position},
      {"Angle", v.angle},
      {"Style", v.style},
      {"Alignment", v.alignment},
      {"TabWidth", fh::PixelsToTwips(v.tabWidthPx)},
      {"TabHeight", fh::PixelsToTwips(v.tabHeightPx)},
      {"Tabs", v.tabs},
      {"CurrTab", v.currTab},
  };
  // A name the model lacks is skipped, and a refused value does not stop the loop. Tab sizes are
  // sent in twips, 15 to a pixel: 48 pixels become 720.
  for (auto [name, value] : values)
    if (const PropertyEntry* p = FindProperty(props_, name)) set(stored, *p, value);
  fh::SetFont(stored.hctl, font_);
  fh::SetCaption(stored.hctl, v.caption);

  const HWND hwnd = fh::ControlWindow(stored.hctl);
  // The row is laid out again before each press, because the press before it may have changed what
  // is shown.
  for (int step = 0; step < v.scrollSteps; ++step) {
    LayOut(hwnd);
    // The middle of the second scroll button at the right end of a top row.
    const int x = kControlWidth - 19 + 9;
    // For the scrolled row this gives x = 240 - 19 + 9 = 230 and y = 32 - 19 + 9 = 22.
    const int y = v.tabHeightPx - 19 + 9;
    fh::SendToControl(stored.hctl, WM_LBUTTONDOWN, 1, MAKELONG(x, y));
    fh::SendToControl(stored.hctl, WM_LBUTTONUP, 0, MAKELONG(x, y));
  }
  // Attached after the set-up, so the writes and presses above log no events. It captures the
  // index, not a reference, because controls_ still grows.
  fh::SetEventHandler(stored.hctl, [this, i](uint16_t index) { onEvent(controls_[static_cast<size_t>(i)], index); });

  // The value is read back from the control, so the label tells what was really set. With 20 tabs
  // accepted, the 24th row reads "Pelix24  Tabs = 20 (scroll buttons)".
  std::string label = stored.name;
  if (const PropertyEntry* p = FindProperty(props_, v.shows))
    label += "  " + std::string(v.shows) + " = " + FormatValue(*p, fh::GetProperty(stored.hctl, p->index));
  controls_.back().label = label + v.suffix;
}

}  // namespace gallery
