/*
 * Turns error numbers into exceptions that carry both number and Japanese text. The constructor
 * taking only a number looks its text up in ErrorText and delegates to the one taking both, so
 * what() and `text` start out equal. ThrowFileError maps errno values onto the same numbers and
 * leaves by an exception on every path.
 */
#include "formshost/runtime_error.h"

#include <cerrno>
#include <utility>

namespace fh {

std::string_view ErrorText(int number) {
  switch (number) {
    case 5:
      return "プロシージャの呼び出し、または引数が不正です。";
    case 6:
      return "オーバーフローしました。";
    case 7:
      return "メモリが不足しています。";
    case 9:
      return "インデックスが有効範囲にありません。";
    case 11:
      return "0 で除算しました。";
    case 13:
      return "型が一致しません。";
    case 52:
      return "ファイル名または番号が不正です。";
    case 53:
      return "ファイルが見つかりません。";
    case 57:
      return "デバイス I/O エラーです。";
    case 58:
      return "既に同名のファイルが存在しています。";
    case 61:
      return "ディスクの空き容量が不足しています。";
    case 70:
      return "書き込みできません。";
    case 75:
      return "パス名が無効です。";
    case 76:
      return "パスが見つかりません。";
    case 340:
      return "コントロール配列の要素が存在しません。";
    case 360:
      return "オブジェクトは既に読み込まれています。";
    case 380:
      return "プロパティの値が不正です。";
    case 382:
      return "実行時には設定できないプロパティです。";
    case 383:
      return "プロパティは読み取り専用です。";
    case 393:
      return "実行時には参照できないプロパティです。";
    case 400:
      return "フォームは既に表示されているので、モーダル表示できません。";
    case 438:
      return "オブジェクトは、このプロパティまたはメソッドをサポートしていません。";
    case 481:
      return "ピクチャが不正です。";
    case 482:
      return "プリンタ エラーです。";
    case 32755:
      return "キャンセルが選択されました。";
    default:
      return "アプリケーション定義またはオブジェクト定義のエラーです。";
  }
}

RuntimeError::RuntimeError(int n) : RuntimeError(n, std::string(ErrorText(n))) {}

// The base is built first and copies `t`; only then may `t` be moved into `text`.
RuntimeError::RuntimeError(int n, std::string t) : std::runtime_error(t), number(n), text(std::move(t)) {}

// The message is put together from `ch` before the member initialiser moves it away, because bases
// are initialised before members.
UnstorableTextError::UnstorableTextError(std::string ch)
    : RuntimeError(kErrInvalidArgument, "保存できない文字が含まれています：「" + ch + "」"), character(std::move(ch)) {}

void ThrowFileError(int err, const std::filesystem::path& file) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: {
      // Taking the error code keeps is_directory from throwing its own exception in place of the
      // RuntimeError.
      std::error_code ec;
      const auto folder = file.parent_path();
      // A bare name such as "a.txt" has an empty parent and gives 53; "a/b.txt" gives 76 when "a"
      // is missing or is a plain file.
      if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) throw RuntimeError(kErrPathNotFound);
      throw RuntimeError(kErrFileNotFound);
    }
    case EACCES:
    case EPERM:
    case EROFS:
      throw RuntimeError(kErrPermissionDenied);
    case ENOSPC:
    case EDQUOT:
      throw RuntimeError(kErrDiskFull);
    case EEXIST:
      throw RuntimeError(kErrFileExists);
    case ENAMETOOLONG:
    case EISDIR:
      throw RuntimeError(kErrBadFileName);
    default:
      throw RuntimeError(kErrDeviceIo);
  }
}

}  // namespace fh
