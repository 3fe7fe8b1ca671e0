// The texts of the CD errors and where a CD is found: needed by every CD
// player, without the CD library.
#include <cstdlib>

#include "formshost/media_engine/cd_disc.h"

namespace fh::media {

std::string ErrorText(CdError error) {
  switch (error) {
    case CdError::kNone:
      return "";
    case CdError::kNoDrive:
      return "CD ドライブが見つかりません。";
    case CdError::kNoDisc:
      return "CD がセットされていません。";
    case CdError::kBadImage:
      return "CD のイメージファイルを読めません。";
    case CdError::kNoAudioTracks:
      return "音楽 CD ではありません。";
    case CdError::kReadFailed:
      return "CD を読めません。";
    case CdError::kNotOpen:
      return "デバイスが開かれていません。";
    case CdError::kUnknownDeviceType:
      return "デバイスの種類が正しくありません。";
    case CdError::kOutOfRange:
      return "指定された値が範囲外です。";
    case CdError::kUnsupported:
      return "このデバイスではその操作はできません。";
  }
  return "";
}

CdSource ResolveCdSource(const std::optional<std::string>& configured_image) {
  const char* env = std::getenv(kCdImageVariable);
  if (env != nullptr && *env != '\0') return CdImage{env};
  if (configured_image && !configured_image->empty()) return CdImage{*configured_image};
  return CdDrive{};
}

}  // namespace fh::media
