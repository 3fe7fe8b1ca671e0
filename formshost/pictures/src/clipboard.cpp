/*
 * Implements the Clipboard twice: over the desktop's clipboard through Qt, and in memory. Both
 * hold one text and one picture side by side, and setting one keeps the other. Picture calls raise
 * an error for a format that is not a picture format, while getFormat just answers false. Text has
 * CR LF line breaks on the program's side and is converted on its way to and from the desktop.
 */
#include "formshost/pictures/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <string>

#include "formshost/pictures/qt_bridge.h"
#include "formshost/quoted_text.h"
#include "formshost/runtime_error.h"

namespace fh {

namespace {

bool PictureFormat(int format) { return format == vbCFBitmap || format == vbCFDIB; }

void CheckPictureFormat(int format) {
  if (!PictureFormat(format)) throw RuntimeError(kErrInvalidArgument);
}

// CR LF (or a lone CR) to "\n" and back: the desktop's texts break lines with "\n".
QString ToDesktopText(std::string_view text) {
  // Working byte by byte is sound for UTF-8, where CR and LF never occur inside a longer
  // character. "a\r\nb\rc" becomes "a\nb\nc".
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return QString::fromStdString(out);
}

std::string FromDesktopText(const QString& text) {
  std::string out;
  for (char c : text.toStdString()) {
    // Each LF becomes CR LF and a CR already present is dropped, so "a\r\nb" comes out unchanged
    // instead of with a doubled CR.
    if (c == '\n')
      out += "\r\n";
    else if (c != '\r')
      out += c;
  }
  return out;
}

class DesktopClipboard : public Clipboard {
 public:
  // QClipboard belongs to the application, so board_ is never deleted here and the application
  // must exist first; MakeDesktopClipboard sees to that.
  DesktopClipboard() : board_(QGuiApplication::clipboard()) {}

  void clear() override { board_->clear(); }

  void setText(std::string_view text) override {
    // The other kind must be copied before setMimeData, which replaces the whole contents and
    // takes ownership of data.
    auto* data = copyOfOther(true);
    data->setText(ToDesktopText(text));
    board_->setMimeData(data);
  }

  std::string getText() override { return FromDesktopText(board_->text()); }

  void setData(const Picture& picture, int format) override {
    CheckPictureFormat(format);
    auto* data = copyOfOther(false);
    // An empty picture adds no image, so setting one removes the picture and keeps the text.
    if (!picture.empty()) data->setImageData(pictures::ToQImage(picture));
    board_->setMimeData(data);
  }

  Picture getData(int format) override {
    CheckPictureFormat(format);
    return pictures::FromQImage(board_->image());
  }

  bool getFormat(int format) override {
    const QMimeData* data = board_->mimeData();
    if (!data) return false;
    if (format == vbCFText) return data->hasText();
    return PictureFormat(format) && data->hasImage();
  }

 private:
  // New clipboard contents holding what is there of the other kind (the
  // picture when text is set, the text when a picture is set).
  QMimeData* copyOfOther(bool keepImage) {
    auto* data = new QMimeData;
    if (const QMimeData* now = board_->mimeData()) {
      if (keepImage && now->hasImage()) data->setImageData(now->imageData());
      if (!keepImage && now->hasText()) data->setText(now->text());
    }
    return data;
  }
  QClipboard* board_;
};

}  // namespace

void MemoryClipboard::clear() {
  text_.reset();
  picture_ = Picture();
}
void MemoryClipboard::setText(std::string_view text) { text_ = std::string(text); }
// text_ is optional so that an empty text that was set still counts as text in getFormat and
// describe; reading gives "" in both cases.
std::string MemoryClipboard::getText() { return text_.value_or(""); }
void MemoryClipboard::setData(const Picture& picture, int format) {
  CheckPictureFormat(format);
  picture_ = picture;
}
Picture MemoryClipboard::getData(int format) {
  CheckPictureFormat(format);
  return picture_;
}
bool MemoryClipboard::getFormat(int format) {
  if (format == vbCFText) return text_.has_value();
  return PictureFormat(format) && !picture_.empty();
}

std::string MemoryClipboard::describe() const {
  std::string parts;
  // Text comes first, then the size of the picture, as in "picture 32x16"; with neither, the
  // result is "clipboard: empty".
  if (text_) parts = "text " + QuotedText(*text_);
  if (!picture_.empty()) {
    if (!parts.empty()) parts += ", ";
    parts += "picture " + std::to_string(picture_.width()) + "x" + std::to_string(picture_.height());
  }
  return "clipboard: " + (parts.empty() ? std::string("empty") : parts);
}

std::unique_ptr<Clipboard> MakeDesktopClipboard() {
  pictures::EnsureGuiApplication();
  return std::make_unique<DesktopClipboard>();
}

}  // namespace fh
