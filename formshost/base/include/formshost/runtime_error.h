// Run-time errors of the applications, with the old error numbers and Japanese texts.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fh {

// Error numbers the applications rely on.
enum ErrorNumber : int {
  kErrInvalidArgument = 5,    // "プロシージャの呼び出し、または引数が不正です。"
  kErrOutOfMemory = 7,        // "メモリが不足しています。"
  kErrTypeMismatch = 13,      // "型が一致しません。"
  kErrBadFileName = 52,       // "ファイル名または番号が不正です。"
  kErrFileNotFound = 53,      // "ファイルが見つかりません。"
  kErrFileExists = 58,        // "既に同名のファイルが存在しています。"
  kErrDiskFull = 61,          // "ディスクの空き容量が不足しています。"
  kErrPermissionDenied = 70,  // "書き込みできません。"
  kErrPathFileAccess = 75,    // "パス名が無効です。"
  kErrPathNotFound = 76,      // "パスが見つかりません。"
  kErrDeviceIo = 57,          // "デバイス I/O エラーです。"
  kErrNoSuchElement = 340,    // "コントロール配列の要素が存在しません。"
  kErrAlreadyLoaded = 360,    // "オブジェクトは既に読み込まれています。"
  kErrInvalidProperty = 380,  // "プロパティの値が不正です。"
  kErrSetNotAtRunTime = 382,  // "実行時には設定できないプロパティです。"
  kErrReadOnly = 383,         // "プロパティは読み取り専用です。"
  kErrGetNotAtRunTime = 393,  // "実行時には参照できないプロパティです。"
  kErrAlreadyShown = 400,     // a shown form cannot be shown modally
  kErrNotSupported = 438,     // no such property or method
  kErrInvalidPicture = 481,   // "ピクチャが不正です。"
  kErrPrinter = 482,          // "プリンタ エラーです。"
  kErrCancel = 32755,         // "キャンセルが選択されました。" (a dialog was cancelled)
};

// The Japanese text of an error number; unknown numbers give
// "アプリケーション定義またはオブジェクト定義のエラーです。".
std::string_view ErrorText(int number);

// A run-time error as the forms run time reports it: its text and number in a message box.
class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(int number);           // text looked up by number
  RuntimeError(int number, std::string text);  // own text (e.g. with a file name)
  int number;
  std::string text;
};

// A text holds a character that the CP932 code page cannot store; nothing was written.
// Windows show `text` (e.g. "保存できない文字が含まれています：「𠮷」") with number 5.
class UnstorableTextError : public RuntimeError {
 public:
  explicit UnstorableTextError(std::string character);
  std::string character;  // the first character (UTF-8) that cannot be stored
};

// Throws the RuntimeError that fits errno value `err` for an operation on `file`
// (ENOENT: 53, or 76 when the folder is missing; EACCES/EPERM/EROFS: 70; ENOSPC: 61; else 57).
[[noreturn]] void ThrowFileError(int err, const std::filesystem::path& file);

}  // namespace fh
