// The gallery as one picture: every control painted through a raster DC and
// set into the form's picture below its label.
#pragma once

#include "gallery_form.h"

#include <QImage>

namespace gallery {

QImage RenderGallery(const GalleryForm& form);

}  // namespace gallery
