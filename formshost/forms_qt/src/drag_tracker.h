// Drag and drop in real windows (private to the Qt front end).
#pragma once

class QWidget;

namespace fh {
class Control;
}

namespace fh::forms_qt {

// A drag of `source` began (the icon follows the pointer and the drops are
// reported to the model), or ended (`source` nullptr).
void TrackDrag(Control* source);
// The window showing the drag icon; nullptr when no drag is in progress.
QWidget* DragOverlay();

}  // namespace fh::forms_qt
