// Event slots: one handler per control event, as the forms are written.
//
//   Command1.Click = [this] { ... };
//   Text1.KeyPress = [this](int& keyAscii) { ... };
//   Label1.Click = [this](int index) { ... };            // control array
//   Command2.Click.bind(this, &MyForm::Command2_Click);  // member function
//
// Raising an event runs its handler through fh::Dispatch, the one place where an
// untrapped run-time error is caught and reported.
#pragma once

#include <functional>
#include <utility>

namespace fh {

// Runs `handler` as one event: a RuntimeError (or other exception) escaping it
// is shown in a message box "実行時エラー '<number>':\n<text>" (OK, stop icon,
// application title); the handler stops and the program goes on. Forms unloaded
// during the event are destroyed when the outermost event returns.
void Dispatch(const std::function<void()>& handler);

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  template <class F>
  requires std::is_invocable_v<F&, Args...> Event& operator=(F&& f) {
    handler_ = Handler(std::forward<F>(f));
    return *this;
  }
  Event& operator=(std::nullptr_t) {
    handler_ = nullptr;
    return *this;
  }

  template <class Obj, class Method>
  void bind(Obj* obj, Method method) {
    handler_ = [obj, method](Args... a) { (obj->*method)(std::forward<Args>(a)...); };
  }

  explicit operator bool() const { return static_cast<bool>(handler_); }

  // Runs the handler (if any) as one dispatched event.
  void raise(Args... args) const {
    if (!handler_) return;
    Dispatch([&] { handler_(std::forward<Args>(args)...); });
  }

 private:
  Handler handler_;
};

}  // namespace fh
