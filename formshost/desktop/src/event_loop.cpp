#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QFileSystemWatcher>
#include <QSocketNotifier>
#include <QTimer>
#include <QVariant>
#include <csignal>
#include <utility>

#include "formshost/desktop.h"
#include "formshost/file_stamp.h"

namespace fh::desktop {

namespace {

QString Q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

}  // namespace

// The folder is watched besides the file: a replace by rename gives the file
// a new inode, which a watch on the file alone would lose.
struct FileWatch::Impl {
  Impl(const std::filesystem::path& file, std::function<void()> changed)
      : file(file), changed(std::move(changed)), seen(StampOf(file)) {
    watcher.addPath(Q(file.parent_path()));
    if (std::filesystem::exists(file)) watcher.addPath(Q(file));
    QObject::connect(&watcher, &QFileSystemWatcher::fileChanged, [this] { onChange(); });
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, [this] { onChange(); });
  }
  void onChange() {
    // A replaced file is a new one to watch (the watcher dropped the old).
    if (!watcher.files().contains(Q(file)) && std::filesystem::exists(file)) watcher.addPath(Q(file));
    // Other files of the folder come and go; only this one counts.
    const FileStamp now = StampOf(file);
    if (now == seen) return;
    seen = now;
    changed();
  }
  std::filesystem::path file;
  std::function<void()> changed;
  FileStamp seen;
  QFileSystemWatcher watcher;
};

FileWatch::FileWatch(const std::filesystem::path& file, std::function<void()> changed)
    : impl_(std::make_unique<Impl>(file, std::move(changed))) {}
FileWatch::~FileWatch() = default;

struct Alarm::Impl {
  explicit Impl(std::function<void()> ring) {
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, std::move(ring));
  }
  QTimer timer;
};

Alarm::Alarm(std::function<void()> ring) : impl_(std::make_unique<Impl>(std::move(ring))) {}
Alarm::~Alarm() = default;
void Alarm::set(std::chrono::milliseconds after) { impl_->timer.start(after); }

namespace {

// Waits for the first paint of a shown window: QEvent::Paint of a visible
// widget (one drawn into a picture while hidden does not count) reaches the
// application's event filters.
class FirstPaintWait : public QObject {
 public:
  FirstPaintWait(std::function<void()> run, std::chrono::milliseconds at_most)
      : QObject(QCoreApplication::instance()), run_(std::move(run)) {
    QCoreApplication::instance()->installEventFilter(this);
    QTimer::singleShot(at_most, this, [this] { runOnce(); });
  }

 protected:
  bool eventFilter(QObject* target, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_ && target->isWidgetType() && target->property("visible").toBool()) {
      painted_ = true;
      // Once the paint's pass has ended (the window's picture flushed to the
      // window system), and then after what that pass left queued.
      QTimer::singleShot(0, this, [this] { QTimer::singleShot(0, this, [this] { runOnce(); }); });
    }
    return false;
  }

 private:
  void runOnce() {
    if (!run_) return;
    QCoreApplication::instance()->removeEventFilter(this);
    const std::function<void()> run = std::exchange(run_, nullptr);
    deleteLater();
    run();
  }

  std::function<void()> run_;
  bool painted_ = false;
};

}  // namespace

void AfterFirstPaint(std::function<void()> run, std::chrono::milliseconds at_most) {
  if (!HasEventLoop()) {
    run();
    return;
  }
  new FirstPaintWait(std::move(run), at_most);
}

namespace {

int g_signal_pipe[2] = {-1, -1};

void OnEndSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(g_signal_pipe[1], &byte, 1);
}

}  // namespace

int RunWithoutWindow(int argc, char** argv, const std::function<bool()>& start, const std::function<void()>& finish) {
  QCoreApplication app(argc, argv);
  if (::pipe2(g_signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return 1;
  QSocketNotifier ending(g_signal_pipe[0], QSocketNotifier::Read);
  QObject::connect(&ending, &QSocketNotifier::activated, [&app] { app.exit(0); });
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  for (int s : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(s, &action, nullptr);
  int status = 1;
  if (start()) status = app.exec();
  if (finish) finish();
  for (int s : {SIGTERM, SIGINT, SIGHUP}) ::signal(s, SIG_DFL);
  ::close(g_signal_pipe[0]);
  ::close(g_signal_pipe[1]);
  return status;
}

}  // namespace fh::desktop
