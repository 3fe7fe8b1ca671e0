// What keys and typing do in an edit field (a text box, the edit part of a
// combo box): shared by the kinds that have one. `F` has text(), selStart(),
// selLength(), setSelStart(), setSelLength() and setSelText(); positions
// count characters. A CR LF pair is one step for Back and Delete.
#pragma once

#include <algorithm>
#include <string>

#include "formshost/forms/user_input.h"
#include "formshost/utf8.h"

namespace fh::edit {

// The most of `text` that fits in `limit` characters in place of `removed`
// characters of a text of `length` (limit 0: all of it). A CR LF pair is not split.
inline std::string Fitting(std::string text, int limit, int length, int removed) {
  if (limit <= 0) return text;
  int room = std::max(0, limit - (length - removed));
  std::size_t cut = utf8::Offset(text, room);
  if (cut > 0 && cut < text.size() && text[cut - 1] == '\r' && text[cut] == '\n') --cut;
  return text.substr(0, cut);
}

// Inserts the text at the caret, as much as `limit` lets in.
template <class F>
void Insert(F& f, int limit, const std::string& text) {
  std::string fits = Fitting(text, limit, utf8::Length(f.text()), f.selLength());
  if (!fits.empty()) f.setSelText(fits);
}

// Back (before = true) or Delete at the caret.
template <class F>
void Erase(F& t, bool before) {
  if (t.selLength() == 0) {
    int start = t.selStart();
    int len = utf8::Length(t.text());
    auto pairAt = [&](int i) { return t.text().compare(utf8::Offset(t.text(), i), 2, "\r\n") == 0; };
    if (before) {
      if (start == 0) return;
      int n = start >= 2 && pairAt(start - 2) ? 2 : 1;
      t.setSelStart(start - n);
      t.setSelLength(n);
    } else {
      if (start >= len) return;
      t.setSelLength(pairAt(start) ? 2 : 1);
    }
  }
  t.setSelText("");
}

// Left, Right, Home and End; true when the key is one of them.
template <class F>
bool MoveCaret(F& t, int code) {
  if (code != vbKeyLeft && code != vbKeyRight && code != vbKeyHome && code != vbKeyEnd) return false;
  int len = utf8::Length(t.text());
  int s = t.selStart();
  if (code == vbKeyLeft)
    s = std::max(0, s - 1);
  else if (code == vbKeyRight)
    s = std::min(len, s + t.selLength() + 1);
  else if (code == vbKeyHome)
    s = 0;
  else
    s = len;
  t.setSelStart(s);
  return true;
}

// A key in the field: Back, a typed character, Delete or a caret key; true
// when the field used it.
template <class F>
bool Key(F& f, int limit, int code, int ch) {
  if (ch == vbKeyBack)
    Erase(f, true);
  else if (ch > 0)
    Insert(f, limit, utf8::Encode(static_cast<char32_t>(ch)));
  else if (code == vbKeyDelete)
    Erase(f, false);
  else
    return MoveCaret(f, code);
  return true;
}

// A text the user made of `old` (a paste, an input method) with what it
// inserted cut to the limit: the unchanged start and end are kept.
std::string WithinLimit(const std::string& old, std::string text, int limit);

}  // namespace fh::edit
