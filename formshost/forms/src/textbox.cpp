#include <algorithm>

#include "formshost/forms/controls.h"
#include "runtime.h"
#include "utf8.h"

namespace fh {

// ---- EditText -----------------------------------------------------------------

std::string EditText::selText() const {
  std::size_t a = utf8::Offset(text_, selStart_);
  std::size_t b = utf8::Offset(text_, selStart_ + selLength_);
  return text_.substr(a, b - a);
}

bool EditText::setText(std::string t, bool keepSelection) {
  if (t == text_) return false;
  text_ = std::move(t);
  if (!keepSelection) {
    selStart_ = 0;
    selLength_ = 0;
  }
  return true;
}

void EditText::setSelStart(int s) {
  if (s < 0) ThrowFormsError(380);
  selStart_ = std::min(s, utf8::Length(text_));
  selLength_ = 0;
}

void EditText::setSelLength(int n) {
  if (n < 0) ThrowFormsError(380);
  selLength_ = std::min(n, utf8::Length(text_) - selStart_);
}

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
  changed("Text");
  Change.raise();
}

void TextBox::setSelStart(int s) {
  edit_.setSelStart(s);
  changed("SelStart");
}

void TextBox::setSelLength(int n) {
  edit_.setSelLength(n);
  changed("SelStart");
}

void TextBox::setSelText(const std::string& t) {
  if (!edit_.replaceSelection(t)) {
    changed("SelStart");
    return;
  }
  changed("Text");
  changed("SelStart");
  Change.raise();
}

void TextBox::setMultiLine(bool b) { if (b != multiLine_) { multiLine_ = b; changed("MultiLine"); } }
void TextBox::setScrollBars(int s) {
  if (s < 0 || s > 3) ThrowFormsError(380);
  if (s != scrollBars_) { scrollBars_ = s; changed("ScrollBars"); }
}
void TextBox::setMaxLength(int n) {
  if (n < 0) ThrowFormsError(380);
  if (n != maxLength_) { maxLength_ = n; changed("MaxLength"); }
}
void TextBox::setLocked(bool b) { if (b != locked_) { locked_ = b; changed("Locked"); } }
void TextBox::setAlignment(int a) {
  if (a < 0 || a > 2) ThrowFormsError(380);
  if (a != alignment_) { alignment_ = a; changed("Alignment"); }
}
void TextBox::setBorderStyle(int b) {
  if (b < 0 || b > 1) ThrowFormsError(380);
  if (b != borderStyle_) { borderStyle_ = b; changed("BorderStyle"); }
}
void TextBox::setPasswordChar(std::string c) {
  if (c != passwordChar_) { passwordChar_ = std::move(c); changed("PasswordChar"); }
}

bool TextBox::getProperty(std::string_view n, Value& out) const {
  if (SameName(n, "Text")) out = text();
  else if (SameName(n, "SelStart")) out = selStart();
  else if (SameName(n, "SelLength")) out = selLength();
  else if (SameName(n, "SelText")) out = selText();
  else if (SameName(n, "MultiLine")) out = multiLine_;
  else if (SameName(n, "ScrollBars")) out = scrollBars_;
  else if (SameName(n, "MaxLength")) out = maxLength_;
  else if (SameName(n, "Locked")) out = locked_;
  else if (SameName(n, "Alignment")) out = alignment_;
  else if (SameName(n, "BorderStyle")) out = borderStyle_;
  else if (SameName(n, "PasswordChar")) out = passwordChar_;
  else return Control::getProperty(n, out);
  return true;
}

bool TextBox::putProperty(std::string_view n, const Value& v) {
  if (SameName(n, "Text")) setText(v.toString());
  else if (SameName(n, "SelStart")) setSelStart(static_cast<int>(v.toInteger()));
  else if (SameName(n, "SelLength")) setSelLength(static_cast<int>(v.toInteger()));
  else if (SameName(n, "SelText")) setSelText(v.toString());
  else if (SameName(n, "MaxLength")) setMaxLength(static_cast<int>(v.toInteger()));
  else if (SameName(n, "Locked")) setLocked(v.toBool());
  else if (SameName(n, "PasswordChar")) setPasswordChar(v.toString());
  else return Control::putProperty(n, v);
  return true;
}

}  // namespace fh
