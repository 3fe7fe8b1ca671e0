// What a user would see wrong in a form's real window: a text larger than its
// control, a control outside its form or lying over another, a window larger
// than the screen of the smallest desktop we support, a maximise button the
// form does not have.
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <algorithm>
#include <map>

#include "formshost/forms/controls.h"
#include "formshost/forms/form.h"
#include "formshost/forms/threed.h"
#include "formshost/forms_qt/qt_front_end.h"
#include "formshost/forms_qt/test_driver.h"

namespace fh::forms_qt {

namespace {

constexpr int kScreenWidth = 1024, kScreenHeight = 768;

std::string Who(const Control& c) {
  return c.index() < 0 ? c.name() : c.name() + "(" + std::to_string(c.index()) + ")";
}

std::string Text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "×" +
         std::to_string(r.height());
}

// The caption as the widget shows it: a lone "&" marks the access key.
QString ShownCaption(const Control& c) {
  if (!c.properties().find(c, "Caption")) return {};
  const std::string caption = c.property("Caption").toString();
  std::string shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return QString::fromStdString(shown);
}

// Where the control's text goes: the widget less its frame, bevel, margins
// or check mark, as its style or our painting lays it out. Empty when the
// control shows no caption of its own.
QRect InnerRect(const Control& c, QWidget& w) {
  if (auto* button = qobject_cast<QPushButton*>(&w)) {
    QStyleOptionButton option;
    option.initFrom(button);
    return w.style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
  }
  if (qobject_cast<QCheckBox*>(&w) || qobject_cast<QRadioButton*>(&w)) {
    QStyleOptionButton option;
    option.initFrom(&w);
    const bool check = qobject_cast<QCheckBox*>(&w) != nullptr;
    return w.style()->subElementRect(check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, &w);
  }
  if (auto* label = qobject_cast<QLabel*>(&w)) return c.kind() == Kind::Label ? label->contentsRect() : QRect();
  if (qobject_cast<QGroupBox*>(&w)) return w.rect().adjusted(8, 0, -8, 0);
  if (const auto* threeD = dynamic_cast<const ThreeDControl*>(&c)) {
    const std::string_view kind = c.kindName();
    if (kind == "SSCheck") return w.rect().adjusted(17, 0, 0, 0);
    const int edge = threeD->bevelWidth() + 1;
    return w.rect().adjusted(edge, edge, -edge, -edge);
  }
  return {};
}

// The size the caption takes in the widget's font: broken into lines of the
// inner width for a label that wraps, on one line otherwise. Its height runs
// from the top of the first line to the lowest ink of the last: the line
// spacing of a font reaches below the glyphs, and nothing is cut there.
QSize CaptionSize(QWidget& w, const QString& caption, const QRect& inner) {
  const QFontMetrics metrics(w.font());
  int width = metrics.horizontalAdvance(caption), lines = 1;
  if (auto* label = qobject_cast<QLabel*>(&w); label && label->wordWrap()) {
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, inner.width(), 100000), Qt::TextWordWrap, caption);
    width = wrapped.width();
    lines = std::max(1, wrapped.height() / std::max(1, metrics.lineSpacing()));
  }
  const int ink_below = std::max(0, metrics.tightBoundingRect(caption).bottom() + 1);
  return {width, (lines - 1) * metrics.lineSpacing() + metrics.ascent() + ink_below};
}

void CheckText(const Control& c, QWidget& w, std::vector<std::string>& problems) {
  const QString caption = ShownCaption(c);
  if (auto* edit = qobject_cast<QLineEdit*>(&w)) {
    // A one-line box shows a line of its font, and the text it holds when
    // opened, inside its frame and margins (two pixels each side).
    const QMargins m = edit->textMargins();
    const QRect inner = edit->contentsRect().adjusted(m.left() + 2, m.top() + 1, -m.right() - 2, -m.bottom() - 1);
    const QFontMetrics metrics(w.font());
    if (metrics.height() > inner.height())
      problems.push_back(Who(c) + ": a line of its font is higher than the box (" + std::to_string(inner.height()) +
                         " px)");
    if (metrics.horizontalAdvance(edit->text()) > inner.width())
      problems.push_back(Who(c) + ": \"" + edit->text().toStdString() + "\" is wider than the box (" +
                         std::to_string(inner.width()) + " px)");
    return;
  }
  if (caption.isEmpty()) return;
  const QRect inner = InnerRect(c, w);
  if (inner.isNull()) return;
  const QSize size = CaptionSize(w, caption, inner);
  if (size.width() > inner.width() || size.height() > inner.height())
    problems.push_back(Who(c) + ": \"" + caption.toStdString() + "\" takes " + std::to_string(size.width()) + "×" +
                       std::to_string(size.height()) + " in " + std::to_string(inner.width()) + "×" +
                       std::to_string(inner.height()));
}

// An entry names one control ("Label4(3)") or every control of an array ("Label4").
bool Names(const std::string& entry, const Control& c) { return entry == c.name() || entry == Who(c); }

bool Allowed(const Overlaps& allowed, const Control& a, const Control& b) {
  return std::any_of(allowed.begin(), allowed.end(), [&](const auto& pair) {
    return (Names(pair.first, a) && Names(pair.second, b)) || (Names(pair.first, b) && Names(pair.second, a));
  });
}

bool Allowed(const Overlaps& allowed, const Control& a, const std::string& what) {
  return std::any_of(allowed.begin(), allowed.end(),
                     [&](const auto& pair) { return Names(pair.first, a) && pair.second == what; });
}

}  // namespace

std::vector<std::string> WindowProblems(const Form& form, const Overlaps& overlaps) {
  auto& fe = dynamic_cast<QtFrontEnd&>(CurrentFrontEnd());
  std::vector<std::string> problems;
  QWidget* window = fe.window(form);
  if (!window) return {form.name() + ": no window"};
  const QRect frame = window->frameGeometry();
  if (frame.width() > kScreenWidth || frame.height() > kScreenHeight)
    problems.push_back(form.name() + ": the window (" + Text(frame) + ") is larger than 1024×768");
  if (!form.maxButton() && window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint))
    problems.push_back(form.name() + ": a maximise button the form does not have");

  // The visible controls by the widget they lie in.
  std::map<QWidget*, std::vector<std::pair<const Control*, QWidget*>>> siblings;
  for (Control* c : const_cast<Form&>(form).controls()) {
    QWidget* w = fe.widget(*c);
    if (!w || !w->isVisibleTo(window) || c->kind() == Kind::Menu) continue;
    // A control wholly outside its container (a work buffer, a panel kept
    // beyond the window's edge) is not seen.
    if (w->parentWidget() && !w->parentWidget()->rect().intersects(w->geometry())) continue;
    CheckText(*c, *w, problems);
    QWidget* parent = w->parentWidget();
    // Lines and shapes are drawing laid over the form; a line's pen may reach
    // a pixel past the end points it was given.
    const bool drawing = c->kind() == Kind::Line || c->kind() == Kind::Shape;
    const bool may_reach_out = Allowed(overlaps, *c, kPastTheEdge);
    if (parent && !may_reach_out &&
        !parent->rect().contains(drawing ? w->geometry().adjusted(2, 2, -2, -2) : w->geometry()))
      problems.push_back(Who(*c) + ": " + Text(w->geometry()) + " lies outside " +
                         (c->container().kind() == Kind::Form ? std::string("its form") : c->container().name()) +
                         " (" + Text(parent->rect()) + ")");
    if (!drawing) siblings[parent].push_back({c, w});
  }
  for (const auto& [parent, list] : siblings) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      for (std::size_t j = i + 1; j < list.size(); ++j) {
        const auto& [a, wa] = list[i];
        const auto& [b, wb] = list[j];
        // Cells of a grid and buttons of a pair may share their edge pixel.
        const QRect both = wa->geometry().intersected(wb->geometry());
        if (both.width() <= 1 || both.height() <= 1 || Allowed(overlaps, *a, *b)) continue;
        problems.push_back(Who(*a) + " and " + Who(*b) + " lie on top of each other");
      }
    }
  }
  for (std::string& p : AccessibilityProblems(form)) problems.push_back(std::move(p));
  return problems;
}

}  // namespace fh::forms_qt
