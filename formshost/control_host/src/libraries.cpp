// Control libraries: loading with dlopen, VBINITCC and WEP, the models they register.
#include "host_state.h"

#include <dlfcn.h>

#include <stdexcept>

namespace fh {

using namespace detail;

namespace {

// Loads, registers and unloads control libraries, and finds the models they offer. Both library
// routes end in RegisterLibrary, which runs the init function while loadingLibrary names the new
// entry, so that HostEntry can attach the registered models to it. RegisterLinkedModel skips init
// and stores its model directly.
int RegisterLibrary(Library lib, VbInitCcFn init) {
  int id = St().nextLibrary++;
  St().libraries.emplace(id, std::move(lib));
  // Saved and put back, so a library loaded from within another's init does not take over the
  // outer one's registrations.
  int outer = St().loadingLibrary;
  St().loadingLibrary = id;
  int16_t ok = init(0x0200, 1);
  St().loadingLibrary = outer;
  // Success needs both a nonzero result and at least one model. Otherwise the entry is removed and
  // the library closed before the exception, without a call to WEP.
  if (!ok || St().libraries[id].models.empty()) {
    Library failed = std::move(St().libraries[id]);
    St().libraries.erase(id);
    if (failed.handle) dlclose(failed.handle);
    throw std::runtime_error("control library registered no model");
  }
  return id;
}

}  // namespace

// ---- Control libraries ----------------------------------------------------

int LoadControlLibrary(const std::string& path) {
  // RTLD_NOW makes unresolved symbols fail here and not at a later call; RTLD_LOCAL keeps each
  // library's symbols from serving others loaded later.
  void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) throw std::runtime_error("cannot load control library " + path + ": " + dlerror());
  auto init = reinterpret_cast<VbInitCcFn>(dlsym(h, "VBINITCC"));
  if (!init) {
    dlclose(h);
    throw std::runtime_error("control library " + path + " has no VBINITCC");
  }
  Library lib;
  lib.handle = h;
  // WEP is optional: null simply means that nothing is called at unload.
  lib.wep = reinterpret_cast<WepFn>(dlsym(h, "WEP"));
  return RegisterLibrary(std::move(lib), init);
}

int RegisterLinkedLibrary(VbInitCcFn init, WepFn wep) {
  Library lib;
  lib.wep = wep;
  return RegisterLibrary(std::move(lib), init);
}

int RegisterLinkedModel(const MODEL* model, WepFn wep) {
  if (!model) throw std::invalid_argument("no control model");
  Library lib;
  lib.wep = wep;
  lib.models.push_back(model);
  int id = St().nextLibrary++;
  St().libraries.emplace(id, std::move(lib));
  return id;
}

void UnloadControlLibrary(int library) {
  auto it = St().libraries.find(library);
  if (it == St().libraries.end()) return;
  // Taken out of the table first, so FindModel no longer offers its models while WEP runs.
  Library lib = std::move(it->second);
  St().libraries.erase(it);
  if (lib.wep) lib.wep(0);
  if (lib.handle) dlclose(lib.handle);
}

const MODEL* FindModel(const std::string& className) {
  for (auto& [id, lib] : St().libraries)
    for (const MODEL* m : lib.models)
      if (m->npszClassName && className == m->npszClassName) return m;
  return nullptr;
}

const MODEL* FirstModel(int library) {
  auto it = St().libraries.find(library);
  return it == St().libraries.end() || it->second.models.empty() ? nullptr : it->second.models.front();
}

}  // namespace fh
