/*
 * Builds the Japanese texts shown to the user, with the given name, title or character put in
 * unchanged. The functions keep no state and only return the string; where a text has two parts, a
 * blank line made with CR LF separates them.
 */
#include "notebook/messages.h"

namespace notebook {

std::string UnstorableMessage(std::string_view c) {
  return "Shift-JIS で保存できない文字が含まれています：「" + std::string(c) + "」";
}
std::string ConvertQuestion(std::string_view n) {
  return "メモファイル「" + std::string(n) + "」を UTF-8 に変換しますか？" + "\r\n\r\n" +
         "変換したメモファイルは、以前の FENKO では読めなくなります。";
}
std::string CannotConvertMessage(std::string_view n) {
  return "メモファイル「" + std::string(n) + "」には読めない文字があるため、UTF-8 に変換できません。";
}
std::string StaleCopyMessage(std::string_view n) {
  return "メモファイル「" + std::string(n) + "」は他のウィンドウで変更されました。" + "\r\n\r\n" +
         "古い内容には戻せません。";
}
std::string NameExistsMessage(std::string_view n) {
  return "「" + std::string(n) + "」は既にあります。" + "\r\n\r\n" + "別の名前を付けて下さい。";
}
std::string BadNameMessage(std::string_view n) { return "「" + std::string(n) + "」はファイル名に使えません。"; }
std::string ReservedNameMessage(std::string_view n) {
  return "「" + std::string(n) + "」はバックアップファイルの名前です。" + "\r\n\r\n" + "メモファイルには使えません。";
}
// Says that a file of this name exists already, so the deleted notebook cannot be restored.
std::string NotebookGoneMessage(std::string_view n) {
  return "「" + std::string(n) + "」は既にあります。" + "\r\n\r\n" + "削除したメモファイルは戻せません。";
}

}  // namespace notebook

namespace notebook {
std::string MemoGoneMessage(std::string_view t) {
  return "メモ「" + std::string(t) + "」が見つかりません。" + "\r\n\r\n" + "メモの一覧を再表示して下さい。";
}
// Tells the user that the typed text was not stored, so it fits only where the update was refused
// before writing.
std::string MemoChangedMessage(std::string_view t) {
  return "メモ「" + std::string(t) + "」は他のウィンドウで変更されました。" + "\r\n\r\n" +
         "入力した内容は更新していません。メモの一覧を再表示して下さい。";
}
std::string ReadOnlyMessage(std::string_view n) {
  return "メモファイル「" + std::string(n) + "」は書き込みできません。";
}
std::string SavedAsMessage(std::string_view n) { return "メモを" + std::string(n) + "で保存しました"; }
}  // namespace notebook
