// The Clipboard object: text and pictures. Scripted runs use the in-memory
// clipboard, real windows the desktop's.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "formshost/pictures/picture.h"

namespace fh {

// Clipboard formats.
inline constexpr int vbCFText = 1, vbCFBitmap = 2, vbCFMetafile = 3, vbCFDIB = 8, vbCFPalette = 9;

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Empties the clipboard of every format.
  virtual void clear() = 0;
  // Puts text on it (UTF-8, line breaks CR LF); a picture already there stays.
  virtual void setText(std::string_view text) = 0;
  // The text on it, "" when there is none; line breaks as CR LF.
  virtual std::string getText() = 0;
  // Puts a picture on it (vbCFBitmap or vbCFDIB; other formats: RuntimeError 5);
  // text already there stays.
  virtual void setData(const Picture& picture, int format = vbCFBitmap) = 0;
  // The picture on it, empty when there is none.
  virtual Picture getData(int format = vbCFBitmap) = 0;
  // Whether it holds the format: vbCFText, vbCFBitmap or vbCFDIB (a picture);
  // any other format: false.
  virtual bool getFormat(int format) = 0;
};

// Kept in the process, for scripted runs.
class MemoryClipboard : public Clipboard {
 public:
  void clear() override;
  void setText(std::string_view text) override;
  std::string getText() override;
  void setData(const Picture& picture, int format = vbCFBitmap) override;
  Picture getData(int format = vbCFBitmap) override;
  bool getFormat(int format) override;
  // What a scripted run prints: `clipboard: empty`, or the formats it holds,
  // e.g. `clipboard: text "abc", picture 30x20`.
  std::string describe() const;

 private:
  std::optional<std::string> text_;
  Picture picture_;
};

// The desktop's clipboard (QClipboard); needs the program's QGuiApplication
// (or QApplication) with a real platform. Text goes out with "\n" line breaks.
std::unique_ptr<Clipboard> MakeDesktopClipboard();

}  // namespace fh
