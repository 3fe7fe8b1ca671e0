// Texts the notebook files give the user (message boxes of the main window).
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace notebook {

inline constexpr std::string_view kTooManyAttachments = "ファイルが１００を越えました";
inline constexpr std::string_view kPictureNotFound = "画像ファイルが見つかりません";

// An operation refused with a message for the user; nothing was written.
class Refusal : public std::runtime_error {
 public:
  explicit Refusal(std::string message) : std::runtime_error(message), message(std::move(message)) {}
  std::string message;
  // A CP932 notebook that would store the refused text once converted to UTF-8
  // (empty for every other refusal).
  std::filesystem::path convertible;
};

// The message of a text that CP932 cannot store, as the schedule program shows it.
std::string UnstorableMessage(std::string_view character);

// The question put after that message when the notebook could be converted.
std::string ConvertQuestion(std::string_view notebook);
// A notebook whose bytes are no CP932 in places: converting would lose them.
std::string CannotConvertMessage(std::string_view notebook);

// Message texts of refusals.
std::string StaleCopyMessage(std::string_view notebook);  // undo/revert copy older than the notebook
std::string NameExistsMessage(std::string_view name);     // rename onto an existing notebook
std::string BadNameMessage(std::string_view name);        // not usable as a file name
std::string ReservedNameMessage(std::string_view name);   // ends in "BAK" or "$_$"
std::string NotebookGoneMessage(std::string_view name);   // restoring onto a name taken meanwhile

}  // namespace notebook

namespace notebook {
std::string MemoGoneMessage(std::string_view title);     // the memo is no longer in the file
std::string MemoChangedMessage(std::string_view title);  // another window updated the memo being edited
std::string SavedAsMessage(std::string_view name);       // "メモを" + name + "で保存しました"
std::string ReadOnlyMessage(std::string_view notebook);  // the notebook may not be written
}  // namespace notebook
