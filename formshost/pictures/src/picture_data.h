// The inside of a picture: its image.
#pragma once

#include <QImage>

#include "formshost/pictures/picture.h"

namespace fh {

struct Picture::Data {
  QImage image;  // Format_RGB32, or Format_ARGB32_Premultiplied when it has transparent parts
};

}  // namespace fh
