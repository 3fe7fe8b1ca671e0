/*
 * Reads a model's zero-terminated property and event tables into lists, and converts 32-bit
 * property values to text and back. Positions in the model's tables are kept throughout, because
 * the host addresses properties and events by them. ParseValue accepts the forms FormatValue
 * writes, and more that a user may type.
 */
#include "property_catalog.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gallery {

// The texts lie one after another, each ended by a zero byte, and an empty text ends the list:
// "A\0B\0\0" gives A and B. Null gives no texts.
std::vector<std::string> SplitEnumList(const char* list) {
  std::vector<std::string> texts;
  for (const char* p = list; p && *p; p += std::strlen(p) + 1) texts.emplace_back(p);
  return texts;
}

std::vector<PropertyEntry> CustomProperties(const MODEL* model) {
  std::vector<PropertyEntry> out;
  if (!model || !model->npproplist) return out;
  // Standard entries are skipped but still counted: after three of them the first custom property
  // has index 3.
  for (int i = 0; model->npproplist[i] != 0; ++i) {
    const PROPLISTENTRY e = model->npproplist[i];
    if (FH_IS_STD_ENTRY(e)) continue;
    PropertyEntry p;
    p.index = i;
    p.info = reinterpret_cast<const PROPINFO*>(e);
    // The low byte of fl holds the type, so the other bits are masked off before comparing.
    if ((p.info->fl & 0xFF) == DT_ENUM) p.enumTexts = SplitEnumList(p.info->npszEnumList);
    out.push_back(std::move(p));
  }
  return out;
}

// The match is case-sensitive. The pointer leads into entries and is valid while that vector is
// unchanged.
const PropertyEntry* FindProperty(const std::vector<PropertyEntry>& entries, const std::string& name) {
  for (const PropertyEntry& p : entries)
    if (name == p.info->npszName) return &p;
  return nullptr;
}

// A colour such as 0x00C8C8C8 becomes "&H00C8C8C8&". An enum value without a text falls through to
// its plain number.
std::string FormatValue(const PropertyEntry& p, int32_t value) {
  char buf[32];
  switch (p.type()) {
    case DT_BOOL:
      return value ? "True" : "False";
    case DT_COLOR:
      std::snprintf(buf, sizeof buf, "&H%08X&", static_cast<unsigned>(value));
      return buf;
    case DT_ENUM:
      if (value >= 0 && static_cast<size_t>(value) < p.enumTexts.size()) return p.enumTexts[static_cast<size_t>(value)];
      break;
    default:
      break;
  }
  return std::to_string(value);
}

namespace {
std::optional<int64_t> Number(const std::string& s, int base) {
  if (s.empty()) return std::nullopt;
  // strtoll reports overflow through errno, which it does not clear itself. The check of *end
  // refuses trailing characters, as in "12x".
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(s.c_str(), &end, base);
  if (errno || *end) return std::nullopt;
  return v;
}
}  // namespace

std::optional<int32_t> ParseValue(const PropertyEntry& p, const std::string& raw) {
  const size_t first = raw.find_first_not_of(' ');
  const size_t last = raw.find_last_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  std::string s = raw.substr(first, last - first + 1);
  if (p.type() == DT_BOOL) {
    if (s == "True" || s == "true") return -1;
    if (s == "False" || s == "false") return 0;
  }
  // Enum texts are tried before numbers, so a text that starts with a digit is matched as a whole.
  for (size_t i = 0; i < p.enumTexts.size(); ++i)
    if (s == p.enumTexts[i]) return static_cast<int32_t>(i);
  std::optional<int64_t> v;
  if (s.size() > 2 && (s[0] == '&') && (s[1] == 'H' || s[1] == 'h')) {
    std::string hex = s.substr(2);
    if (!hex.empty() && hex.back() == '&') hex.pop_back();
    v = Number(hex, 16);
  } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    v = Number(s.substr(2), 16);
  } else {
    // "3 - Right" typed by hand: its leading number counts.
    const size_t dash = s.find(" - ");
    v = Number(dash == std::string::npos ? s : s.substr(0, dash), 10);
  }
  // Unsigned 32-bit input is allowed and keeps its bits, so &HFFFFFFFF& becomes -1. Anything
  // outside that range is refused, not cut down.
  if (!v || *v < INT32_MIN || *v > static_cast<int64_t>(UINT32_MAX)) return std::nullopt;
  return static_cast<int32_t>(static_cast<uint32_t>(*v));
}

std::vector<std::string> EventNames(const MODEL* model) {
  std::vector<std::string> names;
  if (!model || !model->npeventlist) return names;
  for (int i = 0; model->npeventlist[i] != 0; ++i) {
    const EVENTLISTENTRY e = model->npeventlist[i];
    // A standard event leaves an empty name so that positions in the result still equal the event
    // index.
    names.emplace_back(FH_IS_STD_ENTRY(e) ? "" : reinterpret_cast<const EVENTINFO*>(e)->npszName);
  }
  return names;
}

}  // namespace gallery
