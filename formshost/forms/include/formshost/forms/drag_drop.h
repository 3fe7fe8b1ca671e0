// Drag and drop inside the program. A drag begins with Drag (vbBeginDrag)
// from code, or when the left button goes down on a control whose DragMode is
// automatic; while it lasts the objects under the pointer get DragOver, and
// letting the button go drops the source on the object under the pointer
// (DragDrop), which ends the drag. Points are in the target's scale, relative
// to the target: a form's or picture box's own ScaleMode, another control's
// container's. Every control that canDrag() takes part, as source or target.
#pragma once

namespace fh {

class Object;
class Control;

// The control being dragged; nullptr when no drag is in progress.
Control* DragSource();
// The object the pointer was last over during the drag (nullptr before the first move).
Object* DragTarget();
// The last point over DragTarget(), in its scale.
double DragX();
double DragY();

namespace input {

// The pointer moves over `target` at (x, y) while a drag is in progress:
// DragOver(vbLeave) on the object it left, then DragOver on `target`
// (vbEnter when it came from elsewhere, else vbOver). Nothing without a drag.
void DragOver(Object& target, double x, double y);
// The button is let go over `target` at (x, y): DragOver as above, then
// DragDrop on `target`; the drag ends. Nothing without a drag.
void DragDrop(Object& target, double x, double y);
// The drag ends without a drop (Esc, the pointer let go outside every form).
void DragCancel();

}  // namespace input

namespace detail {
// A left press on `control` at (x, y) in its scale: when its DragMode is
// automatic the drag begins (the pointer is over the source, so it gets
// DragOver vbEnter) and true is returned: the press raises no mouse events.
bool BeginAutomaticDrag(Control& control, double x, double y);
// A control going away leaves the drag (as its source or the object under the pointer).
void ForgetDragged(Object& gone);
}  // namespace detail

}  // namespace fh
