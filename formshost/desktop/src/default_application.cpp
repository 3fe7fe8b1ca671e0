#include "formshost/default_application.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <memory>

namespace fh::desktop {

namespace {

struct GFree {
  void operator()(char* p) const { g_free(p); }
};
using OwnedText = std::unique_ptr<char, GFree>;

struct GUnref {
  void operator()(GAppInfo* p) const { g_object_unref(p); }
};

// One Exec word with its field codes resolved; nothing when the word is a
// field code that stands for nothing here.
std::optional<std::string> ResolveFieldCodes(const std::string& word, const std::string& file) {
  if (word == "%f" || word == "%F" || word == "%u" || word == "%U") {
    if (file.empty()) return std::nullopt;
    return file;
  }
  std::string out;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%' || i + 1 == word.size()) {
      out += word[i];
      continue;
    }
    const char code = word[++i];
    if (code == '%') out += '%';
    if (code == 'f' || code == 'F' || code == 'u' || code == 'U') out += file;
    // %i, %c, %k and the deprecated codes give nothing.
  }
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace

std::optional<ApplicationCommand> DefaultApplicationFor(std::string_view mime_type, const std::string& file) {
  const std::string type(mime_type);
  std::unique_ptr<GAppInfo, GUnref> app(g_app_info_get_default_for_type(type.c_str(), FALSE));
  if (!app || !G_IS_DESKTOP_APP_INFO(app.get())) return std::nullopt;
  GDesktopAppInfo* entry = G_DESKTOP_APP_INFO(app.get());
  const OwnedText exec(g_desktop_app_info_get_string(entry, G_KEY_FILE_DESKTOP_KEY_EXEC));
  if (!exec) return std::nullopt;
  gchar** argv = nullptr;
  if (!g_shell_parse_argv(exec.get(), nullptr, &argv, nullptr)) return std::nullopt;
  ApplicationCommand command;
  bool takes_file = false;
  for (gchar** word = argv; *word != nullptr; ++word) {
    const std::string_view text(*word);
    takes_file = takes_file || text.find("%f") != text.npos || text.find("%F") != text.npos ||
                 text.find("%u") != text.npos || text.find("%U") != text.npos;
    if (auto resolved = ResolveFieldCodes(*word, file)) command.words.push_back(std::move(*resolved));
  }
  g_strfreev(argv);
  // An Exec line without a file's field code still gets the file: the user
  // asked for it to be opened.
  if (!takes_file && !file.empty() && !command.words.empty()) command.words.push_back(file);
  if (command.words.empty()) return std::nullopt;
  command.terminal = g_desktop_app_info_get_boolean(entry, G_KEY_FILE_DESKTOP_KEY_TERMINAL);
  return command;
}

}  // namespace fh::desktop
