// The inside of a picture: its image.
#pragma once

#include <QImage>

#include "formshost/pictures/picture.h"

namespace fh {

struct Picture::Data {
  QImage image;  // Format_RGB32, or Format_ARGB32_Premultiplied when it has transparent parts
  // The same picture at twice its pixels (device pixel ratio 2), where a finer
  // source lies beside its file ("NAME@2x.png" for "NAME.png"); else null.
  QImage finer;
};

}  // namespace fh
