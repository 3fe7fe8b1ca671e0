// The sync's file and its summary: needed without the sync's library loaded.
#include <string>

#include "formshost/dosname.h"
#include "schedule/caldav_sync.h"

namespace schedule::caldav {

fs::path StateFilePath(const fs::path& dataFile) { return fh::ResolveDosName(dataFile.parent_path(), "Talo.SYN"); }

std::string Result::Summary() const {
  return "同期しました：送信 " + std::to_string(sent) + " 件、受信 " + std::to_string(received) + " 件、削除 " +
         std::to_string(deleted) + " 件、競合 " + std::to_string(conflicts) + " 件";
}

}  // namespace schedule::caldav
