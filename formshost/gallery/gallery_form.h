// The gallery form: a host top window answering WM_CTLCOLOR and holding one
// tab control for each variant (positions, styles, angles, alignments, 3-D
// edges, a long scrolling row). Host API only; the window and the PNG
// writer show it.
#pragma once

#include "property_catalog.h"

#include <formshost/ctlhost_host.h>

#include <functional>
#include <string>
#include <vector>

namespace gallery {

struct GalleryControl {
  std::string name;   // Pelix1, Pelix2, ...
  std::string label;  // what the variant shows, from the model's texts
  HCTL hctl = 0;
  int x = 0, y = 0;  // control origin on the form
};

// The number of variants the gallery shows.
int VariantCount();

class GalleryForm {
 public:
  using Log = std::function<void(const std::string&)>;
  // Creates the form window and every variant control of `model`.
  // Events and untrapped errors go to `log` (may be empty).
  GalleryForm(const MODEL* model, Log log);
  ~GalleryForm();
  GalleryForm(const GalleryForm&) = delete;
  GalleryForm& operator=(const GalleryForm&) = delete;

  const MODEL* model() const { return model_; }
  HWND window() const { return form_; }
  HFONT labelFont() const { return font_; }
  const std::vector<GalleryControl>& controls() const { return controls_; }
  const std::vector<PropertyEntry>& properties() const { return props_; }
  const GalleryControl* byHandle(HCTL hctl) const;
  // Replaces where event lines and errors go.
  void setLog(Log log) { log_ = std::move(log); }
  // Sets a property through the host as program code does; a refused
  // value is logged with its error number and text. True when accepted.
  bool set(const GalleryControl& c, const PropertyEntry& p, int32_t value);
  void setCaptionText(const GalleryControl& c, const std::string& text);
  void note(const std::string& line) const;

 private:
  void create(int i);
  void onEvent(const GalleryControl& c, uint16_t index);
  const MODEL* model_;
  Log log_;
  HWND form_ = 0;
  HBRUSH background_ = 0;
  HFONT font_ = 0;
  std::vector<PropertyEntry> props_;
  std::vector<std::string> events_;
  std::vector<GalleryControl> controls_;
};

}  // namespace gallery
