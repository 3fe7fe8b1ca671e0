// The outline view of a memo text by indentation with ideographic spaces, and
// the hyper memo made from an outline.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace notebook {

// The state of the view: level 1 is off. Texts are UTF-8 with CR LF.
struct OutlineView {
  int level = 1;
  std::string full_text, title;  // set aside when the view starts
  std::size_t previous_count = 0;
  bool active() const { return level > 1; }
};

// What the boxes show after a press.
struct OutlineShown {
  std::string title_box, text;
};

// Left press: shows the text one level deeper (lines indented by at least `level`
// ideographic spaces are hidden; a shown line with hidden lines after it ends in
// " ▼"). A level that shows as many lines as the one before goes deeper at once;
// a level that hides nothing shows the whole text and ends the view (also when the
// text has no indented lines at all).
OutlineShown OutlineDeeper(OutlineView& view, std::string_view current_text, std::string_view current_title);
// Right press: back one level; back from the first level ends the view with the
// full text and title.
OutlineShown OutlineBack(OutlineView& view);

// The hyper memo made from the view (picture button 2 while the view is active):
// the shown text followed by a "<HPQ>" header line with the text box's height and
// width (twips), a "<POP>" item per shown line that hides lines (at 240 twips per
// shown line, counted from 0) and the hidden lines without the level's indent.
// The title gets "★" in front; the view ends.
OutlineShown HyperMemoFromOutline(OutlineView& view, std::string_view shown_text, int text_height, int text_width);

}  // namespace notebook
