#include <algorithm>

#include "edit_keys.h"
#include "formshost/forms/controls.h"
#include "formshost/utf8.h"
#include "runtime.h"

namespace fh {

// ---- EditText -----------------------------------------------------------------

std::string EditText::selText() const {
  std::size_t a = utf8::Offset(text_, selStart_);
  std::size_t b = utf8::Offset(text_, selStart_ + selLength_);
  return text_.substr(a, b - a);
}

// Returns false for equal text, leaving the selection alone, so the caller can skip its
// notifications. New text puts the caret at the start unless keepSelection is set.
bool EditText::setText(std::string t, bool keepSelection) {
  if (t == text_) return false;
  text_ = std::move(t);
  if (!keepSelection) {
    selStart_ = 0;
    selLength_ = 0;
  }
  return true;
}

// A negative start is an error, while one past the end is cut to the end. The selection collapses,
// so a caller must set the start before the length.
void EditText::setSelStart(int s) {
  if (s < 0) ThrowFormsError(380);
  selStart_ = std::min(s, utf8::Length(text_));
  selLength_ = 0;
}

void EditText::setSelLength(int n) {
  if (n < 0) ThrowFormsError(380);
  // Limited to what follows the start: in a text of 5 characters with start 3, a length of 10
  // becomes 2.
  selLength_ = std::min(n, utf8::Length(text_) - selStart_);
}

// Puts t in place of the selection and the caret behind it. With "abcd", start 1 and length 2,
// inserting "X" gives "aXd" and caret 2. The caret moves even if the text stays equal, and the
// result tells whether it differs.
bool EditText::replaceSelection(const std::string& t) {
  std::size_t a = utf8::Offset(text_, selStart_);
  std::size_t b = utf8::Offset(text_, selStart_ + selLength_);
  std::string next = text_.substr(0, a) + t + text_.substr(b);
  int caret = selStart_ + utf8::Length(t);
  bool differs = next != text_;
  text_ = std::move(next);
  selStart_ = caret;
  selLength_ = 0;
  return differs;
}

// ---- TextBox ------------------------------------------------------------------

TextBox::TextBox(Object* parent, std::string name, int index)
    : Control(parent, std::move(name), index, 0x80000005, 0x80000008) {}

void TextBox::setText(std::string t) {
  if (!edit_.setText(std::move(t))) return;
  changed(prop::Text);
  // Raised last, so a Change handler already sees the new text and caret.
  Change.raise();
}

void TextBox::setSelStart(int s) {
  edit_.setSelStart(s);
  changed(prop::SelStart);
}

void TextBox::setSelLength(int n) {
  edit_.setSelLength(n);
  // A new length is announced as SelStart, the one notification used here for any change of the
  // selection.
  changed(prop::SelStart);
}

void TextBox::setSelText(const std::string& t) {
  if (!edit_.replaceSelection(t)) {
    // Replacing text by the same text can still move the caret, so the selection is announced
    // without a Change event.
    changed(prop::SelStart);
    return;
  }
  changed(prop::Text);
  changed(prop::SelStart);
  Change.raise();
}

void TextBox::setMultiLine(bool b) { update(multiLine_, b, prop::MultiLine); }
void TextBox::setScrollBars(int s) {
  if (s < 0 || s > 3) ThrowFormsError(380);
  update(scrollBars_, s, prop::ScrollBars);
}
void TextBox::setMaxLength(int n) {
  if (n < 0) ThrowFormsError(380);
  update(maxLength_, n, prop::MaxLength);
}
void TextBox::setLocked(bool b) { update(locked_, b, prop::Locked); }
void TextBox::setAlignment(int a) {
  if (a < 0 || a > 2) ThrowFormsError(380);
  update(alignment_, a, prop::Alignment);
}
void TextBox::setBorderStyle(int b) {
  if (b < 0 || b > 1) ThrowFormsError(380);
  update(borderStyle_, b, prop::BorderStyle);
}
void TextBox::setPasswordChar(std::string c) { update(passwordChar_, std::move(c), prop::PasswordChar); }

const PropertyTable& TextBox::propertyTable() {
  static const PropertyTable table{&Control::propertyTable(),
                                   {
                                       Member<&TextBox::text, &TextBox::setText>(prop::Text),
                                       Member<&TextBox::selStart, &TextBox::setSelStart>(prop::SelStart),
                                       Member<&TextBox::selLength, &TextBox::setSelLength>(prop::SelLength),
                                       Member<&TextBox::selText, &TextBox::setSelText>(prop::SelText),
                                       Member<&TextBox::multiLine>(prop::MultiLine),
                                       Member<&TextBox::scrollBars>(prop::ScrollBars),
                                       Member<&TextBox::maxLength, &TextBox::setMaxLength>(prop::MaxLength),
                                       Member<&TextBox::locked, &TextBox::setLocked>(prop::Locked),
                                       Member<&TextBox::alignment>(prop::Alignment),
                                       Member<&TextBox::borderStyle>(prop::BorderStyle),
                                       Member<&TextBox::passwordChar, &TextBox::setPasswordChar>(prop::PasswordChar),
                                   }};
  return table;
}

}  // namespace fh

namespace fh {

namespace edit {

// Cuts an edited text to the limit by shortening what was inserted, not the end. With old "abcd",
// new "abXYZcd" and limit 5, the shared "ab" and "cd" stay and "XYZ" goes to Fitting.
std::string WithinLimit(const std::string& old, std::string text, int limit) {
  // A limit of 0 means none. Text that is already over the limit may still be edited as long as it
  // does not grow.
  if (limit <= 0 || utf8::Length(text) <= std::max(limit, utf8::Length(old))) return text;
  // True where a character starts or the string ends. Comparing bytes can stop inside a character,
  // as é and è share their first byte, so head and tail are moved back to such a place.
  auto lead = [](const std::string& s, std::size_t i) { return i >= s.size() || (s[i] & 0xC0) != 0x80; };
  std::size_t head = 0;
  while (head < old.size() && head < text.size() && old[head] == text[head]) ++head;
  while (head > 0 && !(lead(old, head) && lead(text, head))) --head;
  std::size_t tail = 0;
  // Stopping at head keeps the two shared parts from overlapping: "aa" to "aaa" has head 2 and
  // tail 0, so one "a" counts as inserted.
  while (tail < old.size() - head && tail < text.size() - head &&
         old[old.size() - 1 - tail] == text[text.size() - 1 - tail])
    ++tail;
  while (tail > 0 && !(lead(old, old.size() - tail) && lead(text, text.size() - tail))) --tail;
  std::string removed = old.substr(head, old.size() - head - tail);
  std::string inserted = text.substr(head, text.size() - head - tail);
  return text.substr(0, head) + Fitting(inserted, limit, utf8::Length(old), utf8::Length(removed)) +
         text.substr(text.size() - tail);
}

}  // namespace edit

// Enter in a multi-line box breaks the line; in a single-line one it goes to
// the form's default button.
bool TextBox::userEnter() {
  if (!multiLine_) return false;
  // A locked multi-line box ignores Enter but still reports it as handled, so it does not reach
  // the default button.
  if (!locked_) edit::Insert(*this, maxLength_, "\r\n");
  return true;
}

void TextBox::userKey(int code, int ch) {
  if (!locked_) edit::Key(*this, maxLength_, code, ch);
}

void TextBox::userSelect(int start, int length) {
  setSelStart(std::max(0, start));
  setSelLength(std::max(0, length));
}

void TextBox::userEdit(std::string text) {
  text = edit::WithinLimit(this->text(), std::move(text), maxLength_);
  // Counted before the text is moved away.
  int len = utf8::Length(text);
  setText(std::move(text));
  // The Change handler run by setText may have unloaded the form, in which case the caret is left
  // alone.
  if (form().isLoaded()) setSelStart(len);
}

}  // namespace fh
