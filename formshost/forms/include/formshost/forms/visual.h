// What forms and controls share: where they are (kept in twips), whether they
// show and take input, their colours, font and mouse pointer, with one
// property table for all of them.
#pragma once

#include <string>

#include "formshost/forms/object.h"
#include "formshost/forms/scale.h"
#include "formshost/pictures/text_font.h"

namespace fh {

// MousePointer values.
inline constexpr int vbDefault = 0, vbArrow = 1, vbCrosshair = 2, vbIbeam = 3, vbIconPointer = 4, vbSizePointer = 5,
                     vbSizeNESW = 6, vbSizeNS = 7, vbSizeNWSE = 8, vbSizeWE = 9, vbUpArrow = 10, vbHourglass = 11,
                     vbNoDrop = 12;

// The font of a form or control: the one font record of the drawing code.
using Font = TextFont;

class Visual : public Object {
 public:
  // Position and size in the scale they are placed in (a control: its
  // container's; a form: the screen's twips). The model keeps them in twips,
  // so a change of a container's ScaleMode moves nothing.
  int left() const;
  int top() const;
  int width() const;
  int height() const;
  void setLeft(int v);
  void setTop(int v);
  void setWidth(int v);   // negative: 380
  void setHeight(int v);  // negative: 380
  void move(int left, int top);
  void move(int left, int top, int width, int height);
  // The same in twips, whatever the scale (what front ends draw).
  int leftTwips() const { return left_; }
  int topTwips() const { return top_; }
  int widthTwips() const { return width_; }
  int heightTwips() const { return height_; }

  bool visible() const { return visible_; }
  virtual void setVisible(bool v);
  bool enabled() const { return enabled_; }
  void setEnabled(bool v);

  Color foreColor() const { return foreColor_; }
  void setForeColor(Color c);
  Color backColor() const { return backColor_; }
  void setBackColor(Color c);

  const Font& font() const { return font_; }
  void setFont(const Font& f);
  void setFontName(std::string n);
  void setFontSize(double s);  // above 0 and up to 2048, else 380
  void setFontBold(bool b);
  void setFontItalic(bool b);
  void setFontUnderline(bool b);

  int mousePointer() const { return mousePointer_; }
  void setMousePointer(int p);  // 0..12, else 380

  static const PropertyTable& propertyTable();
  const PropertyTable& properties() const override { return propertyTable(); }

 protected:
  // What a kind starts with: its colours, size in twips and whether it shows.
  struct Look {
    Color backColor, foreColor;
    int width, height;
    bool visible;
  };
  Visual(std::string name, int index, const Look& look);
  // The ScaleMode of what the position is measured in.
  virtual int placementScaleMode() const = 0;
  // After Width or Height changed (once for a move that changes both).
  virtual void resized() {}
  // Visible as shown or hidden by the kind itself, without a change notice.
  void storeVisible(bool v) { visible_ = v; }

 private:
  bool storeWidth(int v);
  bool storeHeight(int v);

  int left_ = 0, top_ = 0, width_, height_;  // twips
  bool visible_, enabled_ = true;
  Color foreColor_, backColor_;
  Font font_;
  int mousePointer_ = vbDefault;
};

}  // namespace fh
