// The control host: libraries, windows, controls, strings, timers and the
// host entry.
#include "host_internal.h"

#include "formshost/system_colors.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace fh {

namespace {

// Plays the host that control libraries expect: it loads them, gives their controls windows that
// exist only as table entries, and carries messages, properties, events, strings and timers
// between them and the program. A library's init function registers its models through HostEntry;
// a control made from a model gets its messages through sendToControl and calls back through
// HostEntry for its record, default handling and events. Everything hangs on one State, whose
// tables are reached by integer handles. Time passes only in advance, which also fires the timers.
struct Library {
    void *handle = nullptr; // dlopen handle; null for a linked library
    WepFn wep = nullptr;
    std::vector<const MODEL *> models;
};

// If hctl is set, SendMessage goes to that control's procedure and the handler is not used. The
// sink is a plain pointer that the table does not own, so it must outlive the window or be cleared
// with setWindowSink.
struct Window {
    HWND parent = 0;
    int x = 0, y = 0; // in the parent's client area, or on the screen
    int width = 0, height = 0;
    MessageHandler handler;
    HCTL hctl = 0;
    WindowSink *sink = nullptr;
    std::shared_ptr<DcBackend> surface;
    std::string text;
    PaintState paint;
};

// The record is a heap block of its own, so its address holds until the control is destroyed;
// libraries get that address through HOST_DEREF_CONTROL.
struct Control {
    const MODEL *model = nullptr;
    HWND hwnd = 0;
    std::unique_ptr<uint8_t[]> record;
    EventHandler onEvent;
};

struct HostString {
    HCTL owner;
    std::string text;
};

// The due time is on the host's own clock. The order settles which of two timers due at the same
// moment fires first, and setting a timer again gives it a new place.
struct Timer {
    UINT ms;
    uint64_t due;
    uint64_t order;
};

struct State {
    std::map<int, Library> libraries;
    int nextLibrary = 1;
    int loadingLibrary = 0; // the library whose VBINITCC runs
    std::map<HWND, Window> windows;
    HWND nextWindow = 1;
    HWND active = 0;
    HWND capture = 0;
    std::map<HCTL, Control> controls;
    HCTL nextControl = 1;
    std::map<HSZ, HostString> strings;
    HSZ nextString = 1;
    // The key is window and id, so two windows may use the same id, and setting an id again
    // replaces its timer.
    std::map<std::pair<HWND, UINT>, Timer> timers;
    uint64_t timerOrder = 0;
    uint64_t now = 0;
    POINT cursor{0, 0};
    std::function<POINT()> cursorProvider;
    std::function<void(const RuntimeError &)> errorReporter;
    std::vector<RuntimeError> untrapped;
    std::vector<DefaultCall> defaults;
};

State &st()
{
    static State s;
    return s;
}

// The pointer survives the creation of other windows but not the destruction of this one, so look
// the handle up again after running code that could destroy it.
Window *window(HWND hwnd)
{
    auto it = st().windows.find(hwnd);
    return it == st().windows.end() ? nullptr : &it->second;
}

Control *control(HCTL hctl)
{
    auto it = st().controls.find(hctl);
    return it == st().controls.end() ? nullptr : &it->second;
}

// Without a reporter the errors gather in the list that untrappedErrors returns.
void report(const RuntimeError &e)
{
    if (st().errorReporter)
        st().errorReporter(e);
    else
        st().untrapped.push_back(e);
}

// Runs program code; a run-time error stops it and is reported.
template <class F> auto guarded(F &&f) -> decltype(f())
{
    // Nothing may unwind through a control library's frames.
    try {
        return f();
    } catch (const RuntimeError &e) {
        report(e);
    } catch (const std::exception &e) {
        // Exceptions of other types have no run-time error number, so they are reported under 0
        // with their text.
        report(RuntimeError(0, e.what()));
    } catch (...) {
        report(RuntimeError(0, ""));
    }
    // After an error the caller gets a zero value of the function's result type, or nothing for
    // void.
    return decltype(f())();
}

// Counts upward, moves on to 1 when the counter wraps to 0, and passes over handles still in the
// table. A freed number therefore comes back only after a full round, and 0 can mean no object.
template <class T> T nextHandle(T &next, const auto &table)
{
    for (;;) {
        T h = next++;
        if (next == 0)
            next = 1;
        if (h != 0 && !table.contains(h))
            return h;
    }
}

HWND newWindow(HWND parent, int w, int h, int x, int y)
{
    HWND hwnd = nextHandle(st().nextWindow, st().windows);
    Window win;
    win.parent = parent;
    win.x = x;
    win.y = y;
    win.width = w;
    win.height = h;
    st().windows.emplace(hwnd, std::move(win));
    return hwnd;
}

// A null result with *isStandard set means a standard property, whose entry is a code and not a
// pointer. An unknown index throws instead, so callers need not take null for an error.
const PROPINFO *customProperty(const MODEL *model, int index, bool *isStandard)
{
    if (!model || !model->npproplist || index < 0)
        throw std::invalid_argument("no such property");
    // The list has no length and ends at a zero entry, so the entries are tested one by one; going
    // straight to the index could read past the end.
    for (int i = 0; i <= index; ++i)
        if (model->npproplist[i] == 0)
            throw std::invalid_argument("no such property");
    PROPLISTENTRY e = model->npproplist[index];
    *isStandard = FH_IS_STD_ENTRY(e);
    return *isStandard ? nullptr : reinterpret_cast<const PROPINFO *>(e);
}

int valueWidth(const PROPINFO *p)
{
    switch (p->fl & 0xFF) {
    case DT_SHORT:
    case DT_BOOL:
    case DT_ENUM: return 2;
    default: return 4;
    }
}

void writeRecord(Control &c, const PROPINFO *p, int32_t value)
{
    // The whole value must fit in the record: with 6 extra bytes, a four-byte value fits at offset
    // 2 (2 + 4 = 6) but is refused at offset 4.
    if (p->offsetData + valueWidth(p) > c.model->cbCtlExtra)
        throw std::invalid_argument("property outside the record");
    if (valueWidth(p) == 2) {
        // Two-byte types keep the low 16 bits, so 65535 is read back by getProperty as -1. The
        // copy by bytes makes no demand on the alignment of the offset.
        int16_t v = static_cast<int16_t>(value);
        std::memcpy(c.record.get() + p->offsetData, &v, 2);
    } else {
        std::memcpy(c.record.get() + p->offsetData, &value, 4);
    }
}

int registerLibrary(Library lib, VbInitCcFn init)
{
    int id = st().nextLibrary++;
    // The entry must exist before init runs, because init calls back with HOST_REGISTER_MODEL and
    // that looks the library up by loadingLibrary.
    st().libraries.emplace(id, std::move(lib));
    // Keeping the outer id lets an init function load another library and then go on registering
    // models for its own.
    int outer = st().loadingLibrary;
    st().loadingLibrary = id;
    int16_t ok = init(0x0200, 1);
    st().loadingLibrary = outer;
    if (!ok || st().libraries[id].models.empty()) {
        // The entry leaves the table before the library is closed, so no lookup can meet model
        // pointers into unmapped memory.
        Library failed = std::move(st().libraries[id]);
        st().libraries.erase(id);
        if (failed.handle)
            dlclose(failed.handle);
        throw std::runtime_error("control library registered no model");
    }
    return id;
}

void destroyWindowTree(HWND hwnd);

} // namespace

// ---- Start and reset ------------------------------------------------------

void resetHost()
{
    State &s = st();
    // destroyControl changes the map, so the handles are gathered first. One that has already gone
    // with its parent is then ignored.
    std::vector<HCTL> ctls;
    for (auto &[h, c] : s.controls)
        ctls.push_back(h);
    // Controls go while the libraries are still loaded, since their procedures must receive the
    // destroy messages.
    for (HCTL h : ctls)
        destroyControl(h);
    s.windows.clear();
    for (auto &[id, lib] : s.libraries) {
        // The exit routine is the library's own code, so it has to run before dlclose.
        if (lib.wep)
            lib.wep(0);
        if (lib.handle)
            dlclose(lib.handle);
    }
    s = State{};
    detail::resetGdi();
    detail::resetHelp();
}

// ---- Control libraries ----------------------------------------------------

int loadControlLibrary(const std::string &path)
{
    // RTLD_LOCAL keeps the libraries apart, as each exports VBINITCC under the same name. RTLD_NOW
    // makes an unresolved symbol fail here and not in a later call.
    void *h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h)
        throw std::runtime_error("cannot load control library " + path + ": " + dlerror());
    auto init = reinterpret_cast<VbInitCcFn>(dlsym(h, "VBINITCC"));
    if (!init) {
        dlclose(h);
        throw std::runtime_error("control library " + path + " has no VBINITCC");
    }
    Library lib;
    lib.handle = h;
    // WEP is optional; a null pointer is skipped on unloading.
    lib.wep = reinterpret_cast<WepFn>(dlsym(h, "WEP"));
    return registerLibrary(std::move(lib), init);
}

int registerLinkedLibrary(VbInitCcFn init, WepFn wep)
{
    Library lib;
    lib.wep = wep;
    return registerLibrary(std::move(lib), init);
}

// No init function runs here, so the model is entered directly. Only its pointer is kept, and the
// model must stay alive while the library or a control uses it.
int registerLinkedModel(const MODEL *model, WepFn wep)
{
    if (!model)
        throw std::invalid_argument("no control model");
    Library lib;
    lib.wep = wep;
    lib.models.push_back(model);
    int id = st().nextLibrary++;
    st().libraries.emplace(id, std::move(lib));
    return id;
}

void unloadControlLibrary(int library)
{
    auto it = st().libraries.find(library);
    if (it == st().libraries.end())
        return;
    // The library leaves the table before its exit routine runs, so findModel no longer offers its
    // models by then. Controls are not destroyed here and still point to their model, so destroy
    // them before this call.
    Library lib = std::move(it->second);
    st().libraries.erase(it);
    if (lib.wep)
        lib.wep(0);
    if (lib.handle)
        dlclose(lib.handle);
}

// The comparison respects case, and the library with the lowest id wins if two register the same
// class name.
const MODEL *findModel(const std::string &className)
{
    for (auto &[id, lib] : st().libraries)
        for (const MODEL *m : lib.models)
            if (m->npszClassName && className == m->npszClassName)
                return m;
    return nullptr;
}

const MODEL *firstModel(int library)
{
    auto it = st().libraries.find(library);
    return it == st().libraries.end() || it->second.models.empty() ? nullptr : it->second.models.front();
}

// ---- Windows --------------------------------------------------------------

HWND createTopWindow(int width, int height, int screenX, int screenY)
{
    HWND h = newWindow(0, width, height, screenX, screenY);
    // The first top window becomes active, and later ones do not take over while one is active.
    if (!st().active)
        st().active = h;
    return h;
}

HWND createChildWindow(HWND parent, int width, int height, int x, int y)
{
    if (!window(parent))
        throw std::invalid_argument("no such parent window");
    return newWindow(parent, width, height, x, y);
}

namespace {
void destroyWindowTree(HWND hwnd)
{
    // Destroying a child erases from the map being walked, so the handles are gathered first.
    std::vector<HWND> children;
    for (auto &[h, w] : st().windows)
        if (w.parent == hwnd)
            children.push_back(h);
    // A child that belongs to a control goes through destroyControl, so that its procedure gets
    // the destroy messages and its record is freed too.
    for (HWND c : children) {
        if (Window *w = window(c); w && w->hctl)
            destroyControl(w->hctl);
        else
            destroyWindowTree(c);
    }
    // Timers, capture and the active window refer to the window by number; left behind, they would
    // pass to a later window that gets the same number.
    std::erase_if(st().timers, [&](auto &t) { return t.first.first == hwnd; });
    if (st().capture == hwnd)
        st().capture = 0;
    if (st().active == hwnd)
        st().active = 0;
    st().windows.erase(hwnd);
}
} // namespace

void destroyWindow(HWND hwnd)
{
    if (Window *w = window(hwnd); w && w->hctl)
        destroyControl(w->hctl);
    else if (w)
        destroyWindowTree(hwnd);
}

bool isWindow(HWND hwnd) { return window(hwnd) != nullptr; }

void setMessageHandler(HWND hwnd, MessageHandler handler)
{
    if (Window *w = window(hwnd))
        w->handler = std::move(handler);
}

void setClientSize(HWND hwnd, int width, int height)
{
    Window *w = window(hwnd);
    // An unchanged size sends no WM_SIZE, so a handler that sets the same size again does not call
    // itself without end.
    if (!w || (w->width == width && w->height == height))
        return;
    w->width = width;
    w->height = height;
    SendMessage(hwnd, WM_SIZE, 0, MAKELONG(width, height));
}

void moveWindow(HWND hwnd, int x, int y)
{
    if (Window *w = window(hwnd)) {
        w->x = x;
        w->y = y;
    }
}

void setActiveWindow(HWND hwnd) { st().active = hwnd; }

void setWindowSink(HWND hwnd, WindowSink *sink)
{
    if (Window *w = window(hwnd))
        w->sink = sink;
}

void setWindowSurface(HWND hwnd, std::shared_ptr<DcBackend> surface)
{
    if (Window *w = window(hwnd))
        w->surface = std::move(surface);
}

std::string windowText(HWND hwnd)
{
    Window *w = window(hwnd);
    return w ? w->text : std::string();
}

PaintState paintState(HWND hwnd)
{
    Window *w = window(hwnd);
    return w ? w->paint : PaintState{};
}

void validate(HWND hwnd)
{
    if (Window *w = window(hwnd)) {
        w->paint.invalid = false;
        w->paint.erase = false;
        w->paint.update = RECT{0, 0, 0, 0};
    }
}

void runPendingPaints()
{
    // The list is fixed before any painting starts. A window that is first invalidated by
    // another's paint waits for the next call.
    std::vector<HWND> due;
    for (auto &[h, w] : st().windows)
        if (w.paint.invalid)
            due.push_back(h);
    for (HWND h : due) {
        // An earlier paint in this pass may have validated this window already.
        if (!paintState(h).invalid)
            continue;
        SendMessage(h, WM_PAINT, 0, 0);
        validate(h); // a window that did not paint is not asked again
    }
}

namespace detail {
std::shared_ptr<DcBackend> windowSurface(HWND hwnd)
{
    Window *w = window(hwnd);
    if (w && w->surface)
        return w->surface;
    // One shared backend serves unknown windows and those without a surface, so callers get an
    // object to draw into and not null.
    static auto nothing = std::make_shared<NullDc>();
    return nothing;
}

WindowSink *windowSink(HWND hwnd)
{
    Window *w = window(hwnd);
    return w ? w->sink : nullptr;
}

void markPainted(HWND hwnd, PAINTSTRUCT *ps)
{
    Window *w = window(hwnd);
    if (!w)
        return;
    if (ps) {
        // The flag and rectangle are read before validate clears them. If nothing was invalid, the
        // whole client area is given.
        ps->fErase = w->paint.erase;
        ps->rcPaint = w->paint.invalid ? w->paint.update
                                       : RECT{0, 0, static_cast<int16_t>(w->width), static_cast<int16_t>(w->height)};
    }
    ++w->paint.paints;
    validate(hwnd);
}
} // namespace detail

// ---- Clock, timers, cursor ------------------------------------------------

uint64_t nowMs() { return st().now; }

void advance(uint32_t ms)
{
    uint64_t end = st().now + ms;
    for (;;) {
        // The search starts afresh after each message, because a handler may set or kill timers. A
        // 100 ms timer set at 0 fires at 100 and 200 in advance(250), and the clock then ends at
        // 250.
        auto best = st().timers.end();
        for (auto it = st().timers.begin(); it != st().timers.end(); ++it)
            if (it->second.due <= end &&
                (best == st().timers.end() || it->second.due < best->second.due ||
                 (it->second.due == best->second.due && it->second.order < best->second.order)))
                best = it;
        if (best == st().timers.end())
            break;
        auto [hwnd, id] = best->first;
        // The clock stands at the due moment while the handler runs, so a timer set there counts
        // from it and can still fire in this same call.
        st().now = best->second.due;
        // The next due time is set before the message goes out, since the handler may kill the
        // timer and end the iterator. The minimum of 1 keeps a timer with interval 0 from being
        // due at the same moment for ever.
        best->second.due += std::max<UINT>(best->second.ms, 1);
        SendMessage(hwnd, WM_TIMER, id, 0);
    }
    st().now = end;
}

bool timerRunning(HWND hwnd, UINT id) { return st().timers.contains({hwnd, id}); }

void setCursorPos(int x, int y)
{
    // A fixed position drops the provider, which GetCursorPos would otherwise prefer.
    st().cursorProvider = nullptr;
    st().cursor = POINT{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

void setCursorProvider(std::function<POINT()> provider) { st().cursorProvider = std::move(provider); }

POINT clientToScreen(HWND hwnd, POINT pt)
{
    ClientToScreen(hwnd, &pt);
    return pt;
}

// ---- Controls -------------------------------------------------------------

HCTL createControl(const MODEL *model, HWND parent, int width, int height, int x, int y)
{
    if (!model || !model->pctlproc)
        throw std::invalid_argument("no control model");
    HWND hwnd = createChildWindow(parent, width, height, x, y);
    HCTL h = nextHandle(st().nextControl, st().controls);
    Control c;
    c.model = model;
    c.hwnd = hwnd;
    // make_unique zeroes the bytes, so properties kept in the record read 0 until they are set.
    c.record = std::make_unique<uint8_t[]>(std::max<size_t>(model->cbCtlExtra, 1));
    st().controls.emplace(h, std::move(c));
    // The link must stand before the create messages, so that a message the control sends to its
    // own window during them reaches its procedure.
    window(hwnd)->hctl = h;
    sendToControl(h, WM_NCCREATE, 0, 0);
    sendToControl(h, WM_CREATE, 0, 0);
    return h;
}

void destroyControl(HCTL hctl)
{
    Control *c = control(hctl);
    if (!c)
        return;
    // The control gets both destroy messages while its window and record still exist, so it can
    // release what the record refers to. Child windows go next, and the record is freed last.
    HWND hwnd = c->hwnd;
    sendToControl(hctl, WM_DESTROY, 0, 0);
    sendToControl(hctl, WM_NCDESTROY, 0, 0);
    // destroyWindow would find the control still linked and come back here without end.
    destroyWindowTree(hwnd);
    st().controls.erase(hctl);
}

HWND controlWindow(HCTL hctl)
{
    Control *c = control(hctl);
    return c ? c->hwnd : 0;
}

HCTL controlOfWindow(HWND hwnd)
{
    Window *w = window(hwnd);
    return w ? w->hctl : 0;
}

const MODEL *controlModel(HCTL hctl)
{
    Control *c = control(hctl);
    return c ? c->model : nullptr;
}

void *controlRecord(HCTL hctl)
{
    Control *c = control(hctl);
    return c ? c->record.get() : nullptr;
}

// The procedure may destroy its own control, so a Control pointer taken before this call must not
// be used after it without a new lookup.
LRESULT sendToControl(HCTL hctl, UINT msg, WPARAM wp, LPARAM lp)
{
    Control *c = control(hctl);
    if (!c)
        return 0;
    return c->model->pctlproc(hctl, c->hwnd, msg, wp, lp);
}

void setEventHandler(HCTL hctl, EventHandler handler)
{
    if (Control *c = control(hctl))
        c->onEvent = std::move(handler);
}

void setErrorReporter(std::function<void(const RuntimeError &)> reporter) { st().errorReporter = std::move(reporter); }

std::vector<RuntimeError> untrappedErrors() { return st().untrapped; }

// A custom property without PF_fSetMsg is written straight into the record, and the control is not
// told. Others, standard ones included, go to the procedure, whose nonzero result becomes the
// number of the run-time error thrown.
void setProperty(HCTL hctl, int index, int32_t value)
{
    Control *c = control(hctl);
    if (!c)
        throw std::invalid_argument("no such control");
    bool standard = false;
    const PROPINFO *p = customProperty(c->model, index, &standard);
    if (p && (p->fl & PF_fNoRuntimeW))
        throw RuntimeError(kErrSetNotAtRunTime);
    if (p && !(p->fl & PF_fSetMsg)) {
        writeRecord(*c, p, value);
        return;
    }
    LRESULT status = sendToControl(hctl, HM_SETPROPERTY, static_cast<WPARAM>(index), value);
    if (status != 0)
        throw RuntimeError(static_cast<int>(status));
}

// Reads the record and sends no message, so the result is what the control has stored there. A
// standard property throws, as it has no place in the record.
int32_t getProperty(HCTL hctl, int index)
{
    Control *c = control(hctl);
    if (!c)
        throw std::invalid_argument("no such control");
    bool standard = false;
    const PROPINFO *p = customProperty(c->model, index, &standard);
    if (!p)
        throw std::invalid_argument("standard properties are kept by the forms layer");
    if (p->fl & PF_fNoRuntimeR)
        throw RuntimeError(kErrGetNotAtRunTime);
    if (p->offsetData + valueWidth(p) > c->model->cbCtlExtra)
        throw std::invalid_argument("property outside the record");
    const uint8_t *at = c->record.get() + p->offsetData;
    if (valueWidth(p) == 2) {
        // The signed type extends the sign, so the stored bytes FF FF come back as -1 and not
        // 65535.
        int16_t v;
        std::memcpy(&v, at, 2);
        return v;
    }
    int32_t v;
    std::memcpy(&v, at, 4);
    return v;
}

// Only custom names are compared, with regard to case, but standard entries still count: after one
// standard entry the first custom property has index 1.
int propertyIndex(const MODEL *model, const std::string &name)
{
    if (!model || !model->npproplist)
        return -1;
    for (int i = 0; model->npproplist[i] != 0; ++i) {
        PROPLISTENTRY e = model->npproplist[i];
        if (!FH_IS_STD_ENTRY(e) && name == reinterpret_cast<const PROPINFO *>(e)->npszName)
            return i;
    }
    return -1;
}

std::vector<int> restoreProperties(HCTL hctl, const std::vector<SavedProperty> &saved)
{
    std::vector<SavedProperty> inOrder = saved;
    // Values go back in the order of the model's list, whatever order they were saved in. The sort
    // is stable, so if an index occurs twice the later value is applied last.
    std::stable_sort(inOrder.begin(), inOrder.end(), [](auto &a, auto &b) { return a.index < b.index; });
    std::vector<int> refused;
    for (const SavedProperty &sp : inOrder) {
        // Looked up on each round, because the set message of the round before may have destroyed
        // the control.
        Control *c = control(hctl);
        if (!c)
            break;
        bool standard = false;
        const PROPINFO *p = nullptr;
        try {
            p = customProperty(c->model, sp.index, &standard);
        } catch (const std::invalid_argument &) {
            // An index that this model lacks is passed over and not listed as refused, so it does
            // not stop the rest.
            continue;
        }
        if (!p)
            continue;
        if (!(p->fl & PF_fSetMsg)) {
            // Saved from the record without a set message: put back into the record.
            if (p->fl & PF_fSaveData)
                writeRecord(*c, p, sp.value);
            continue;
        }
        // Unlike setProperty, a refusal does not throw; the index is returned and the remaining
        // values are still applied.
        if (sendToControl(hctl, HM_SETPROPERTY, static_cast<WPARAM>(sp.index), sp.value) != 0)
            refused.push_back(sp.index);
    }
    return refused;
}

LRESULT requestHelp(HCTL hctl, int kind, int number)
{
    // The kind goes in the low byte and the number in the next: kind 2 with number 5 gives 0x0502.
    // Higher bits of either are dropped.
    return sendToControl(hctl, HM_HELP, static_cast<WPARAM>((kind & 0xFF) | ((number & 0xFF) << 8)), 0);
}

void setCaption(HCTL hctl, const std::string &text)
{
    sendToControl(hctl, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string caption(HCTL hctl)
{
    LRESULT n = sendToControl(hctl, WM_GETTEXTLENGTH, 0, 0);
    if (n <= 0)
        return {};
    // One byte more than the reported length, for the terminator that the control writes.
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    LRESULT got = sendToControl(hctl, WM_GETTEXT, static_cast<WPARAM>(std::min<LRESULT>(n + 1, 0xFFFF)),
                                reinterpret_cast<LPARAM>(buf.data()));
    // The control's own count is held between 0 and n, so a wrong answer cannot stretch the
    // string, and the terminator is cut off.
    buf.resize(static_cast<size_t>(std::clamp<LRESULT>(got, 0, n)));
    return buf;
}

void setFont(HCTL hctl, HFONT font) { sendToControl(hctl, WM_SETFONT, font, 0); }

const std::vector<DefaultCall> &defaultCalls() { return st().defaults; }
void clearDefaultCalls() { st().defaults.clear(); }

// Owner 0 counts the strings of all owners.
int liveStrings(HCTL owner)
{
    return static_cast<int>(std::count_if(st().strings.begin(), st().strings.end(),
                                          [&](auto &s) { return owner == 0 || s.second.owner == owner; }));
}

// ---- The default control procedure ----------------------------------------

namespace {
LRESULT defaultProc(HCTL hctl, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    // Recorded before the message is acted on, so messages that are merely answered with 0 appear
    // in the list as well.
    st().defaults.push_back(DefaultCall{hctl, hwnd, msg, wp, lp});
    Window *w = window(hwnd);
    switch (msg) {
    case WM_SETTEXT:
        if (w)
            w->text = lp ? reinterpret_cast<const char *>(lp) : "";
        return 0;
    case WM_GETTEXT: {
        if (!w || wp == 0 || !lp)
            return 0;
        // wp is the buffer size with the terminator: with 4 and the text "Caption", three
        // characters are copied, the zero goes to index 3 and the result is 3.
        size_t n = std::min<size_t>(wp - 1, w->text.size());
        std::memcpy(reinterpret_cast<char *>(lp), w->text.data(), n);
        reinterpret_cast<char *>(lp)[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return w ? static_cast<LRESULT>(w->text.size()) : 0;
    case WM_PAINT:
        if (w && wp == 0)
            validate(hwnd);
        return 0;
    default: return 0; // set property, help and the rest: accepted, nothing to do
    }
}
} // namespace

} // namespace fh

using namespace fh;

// ---- The host entry -------------------------------------------------------

extern "C" intptr_t HostEntry(int code, intptr_t a0, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4)
{
    switch (code) {
    case HOST_REGISTER_MODEL: {
        auto *model = reinterpret_cast<const MODEL *>(a1);
        // loadingLibrary is 0 except while an init function runs, and no library has id 0, so a
        // model offered at another time is refused.
        auto it = st().libraries.find(st().loadingLibrary);
        if (!model || it == st().libraries.end())
            return 0;
        it->second.models.push_back(model);
        return 1;
    }
    case HOST_DEREF_CONTROL: return reinterpret_cast<intptr_t>(controlRecord(static_cast<HCTL>(a0)));
    case HOST_DEFAULT_PROC:
        return defaultProc(static_cast<HCTL>(a0), static_cast<HWND>(a1), static_cast<UINT>(a2),
                           static_cast<WPARAM>(a3), a4);
    case HOST_RAISE_EVENT: {
        Control *c = control(static_cast<HCTL>(a0));
        if (!c)
            return 0;
        EventHandler handler = c->onEvent; // survives a handler that replaces itself
        if (handler)
            guarded([&] { handler(static_cast<uint16_t>(a1)); });
        return 0;
    }
    case HOST_NEW_STRING: {
        HSZ h = nextHandle(st().nextString, st().strings);
        // The text is copied, so the library may release its own buffer at once. The owner is kept
        // for the count in liveStrings.
        st().strings.emplace(h, HostString{static_cast<HCTL>(a0), a1 ? reinterpret_cast<const char *>(a1) : ""});
        return h;
    }
    case HOST_FREE_STRING: st().strings.erase(static_cast<HSZ>(a0)); return 0;
    case HOST_STRING_TEXT: {
        auto it = st().strings.find(static_cast<HSZ>(a0));
        // The pointer leads into the stored string and ends when HOST_FREE_STRING erases it. An
        // unknown handle gives empty text, not null.
        return reinterpret_cast<intptr_t>(it == st().strings.end() ? "" : it->second.text.c_str());
    }
    case HOST_PIXELS_TO_TWIPS_X:
    case HOST_PIXELS_TO_TWIPS_Y: return PixelsToTwips(static_cast<int32_t>(a0));
    case HOST_TWIPS_TO_PIXELS_X:
    case HOST_TWIPS_TO_PIXELS_Y: return TwipsToPixels(static_cast<double>(a0));
    default: return 0;
    }
}

// ---- Window calls ---------------------------------------------------------

extern "C" {

BOOL GetClientRect(HWND hwnd, RECT *rc)
{
    Window *w = window(hwnd);
    if (!w || !rc)
        return 0;
    *rc = RECT{0, 0, static_cast<int16_t>(w->width), static_cast<int16_t>(w->height)};
    return 1;
}

HWND GetParent(HWND hwnd)
{
    Window *w = window(hwnd);
    return w ? w->parent : 0;
}

HWND GetActiveWindow(void) { return st().active; }

BOOL InvalidateRect(HWND hwnd, const RECT *rc, BOOL erase)
{
    Window *w = window(hwnd);
    if (!w)
        return 0;
    RECT r = rc ? *rc : RECT{0, 0, static_cast<int16_t>(w->width), static_cast<int16_t>(w->height)};
    PaintState &p = w->paint;
    // The first rectangle starts the area, and later ones stretch it to the box around both: (0,
    // 0, 10, 10) and (20, 5, 30, 8) give (0, 0, 30, 10).
    if (!p.invalid)
        p.update = r;
    else
        p.update = RECT{std::min(p.update.left, r.left), std::min(p.update.top, r.top),
                        std::max(p.update.right, r.right), std::max(p.update.bottom, r.bottom)};
    p.invalid = true;
    // Once a call asks for erasing, later calls without it do not take that back; only validate
    // clears it.
    p.erase = p.erase || erase;
    ++p.invalidations;
    // The sink gets the rectangle of this call, not the joined area.
    if (w->sink)
        w->sink->invalidated(r, erase != 0);
    return 1;
}

// A control's procedure comes first, then the window's handler. A window with neither just keeps
// the text of WM_SETTEXT and answers 0.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    Window *w = window(hwnd);
    if (!w)
        return 0;
    if (w->hctl)
        return sendToControl(w->hctl, msg, wp, lp);
    // The handler is copied because it may replace itself or destroy its window while it runs.
    MessageHandler handler = w->handler;
    if (handler)
        return guarded([&] { return handler(hwnd, msg, wp, lp); });
    if (msg == WM_SETTEXT)
        w->text = lp ? reinterpret_cast<const char *>(lp) : "";
    return 0;
}

UINT SetTimer(HWND hwnd, UINT id, UINT ms, void *)
{
    Window *w = window(hwnd);
    if (!w)
        return 0;
    // Setting a running timer again restarts it from the present moment. An interval of 0 counts
    // as 1 ms.
    st().timers[{hwnd, id}] = Timer{ms, st().now + std::max<UINT>(ms, 1), st().timerOrder++};
    if (w->sink)
        w->sink->timerSet(id, ms);
    // 0 is the failure result, so a timer with id 0 reports 1, though it is kept under 0.
    return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT id)
{
    bool had = st().timers.erase({hwnd, id}) > 0;
    // The sink is told even if no such timer was running; the result tells the two cases apart.
    if (Window *w = window(hwnd); w && w->sink)
        w->sink->timerKilled(id);
    return had;
}

BOOL GetCursorPos(POINT *pt)
{
    if (!pt)
        return 0;
    *pt = st().cursorProvider ? st().cursorProvider() : st().cursor;
    return 1;
}

void ClientToScreen(HWND hwnd, POINT *pt)
{
    // Each step adds a window's position in its parent, up to the top window's place on the
    // screen: (1, 1) in a child at (10, 5) of a top window at (100, 50) gives (111, 56). An
    // unknown window leaves the point as it is.
    for (Window *w = window(hwnd); w && pt; w = window(w->parent)) {
        pt->x = static_cast<int16_t>(pt->x + w->x);
        pt->y = static_cast<int16_t>(pt->y + w->y);
    }
}

void ScreenToClient(HWND hwnd, POINT *pt)
{
    // Takes off the same positions that ClientToScreen adds, so the two undo each other while no
    // window moves.
    for (Window *w = window(hwnd); w && pt; w = window(w->parent)) {
        pt->x = static_cast<int16_t>(pt->x - w->x);
        pt->y = static_cast<int16_t>(pt->y - w->y);
    }
}

HWND SetCapture(HWND hwnd)
{
    HWND old = st().capture;
    // Capturing the same window again sends no notices.
    if (old == hwnd)
        return old;
    if (Window *w = window(old); w && w->sink)
        w->sink->captureChanged(false);
    // The old window's sink is told before this change and the new one's after it, so each finds
    // its own window in GetCapture. An unknown handle clears the capture, as does the 0 from
    // ReleaseCapture.
    st().capture = window(hwnd) ? hwnd : 0;
    if (Window *w = window(st().capture); w && w->sink)
        w->sink->captureChanged(true);
    return old;
}

void ReleaseCapture(void) { SetCapture(0); }

HWND GetCapture(void) { return st().capture; }

int lstrlen(const char *s) { return s ? static_cast<int>(std::strlen(s)) : 0; }

// n counts the terminator: with n = 4, "Caption" becomes "Cap". A null src gives an empty string,
// and with n of 0 or less nothing is written.
char *lstrcpyn(char *dst, const char *src, int n)
{
    if (!dst || n <= 0)
        return dst;
    int i = 0;
    for (; src && i < n - 1 && src[i]; ++i)
        dst[i] = src[i];
    dst[i] = '\0';
    return dst;
}

COLORREF GetSysColor(int index) { return SystemColor(index); }

} // extern "C"
