// The custom properties of a control model as a designer's property list
// sees them: read from the model's descriptors (names, types, flags and
// enumeration texts), with the value shown as text and read back from text.
#pragma once

#include <formshost/ctlhost.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gallery {

struct PropertyEntry {
  int index = 0;  // number in the model's property list
  const PROPINFO* info = nullptr;
  std::vector<std::string> enumTexts;  // empty unless the type is an enumeration
  int type() const { return static_cast<int>(info->fl & 0xFF); }
  bool writable() const { return (info->fl & PF_fNoRuntimeW) == 0; }
  bool readable() const { return (info->fl & PF_fNoRuntimeR) == 0; }
};

// The texts of a zero-separated list ended by an empty text.
std::vector<std::string> SplitEnumList(const char* list);
// Every custom (descriptor) entry of the model's property list, in list order.
std::vector<PropertyEntry> CustomProperties(const MODEL* model);
const PropertyEntry* FindProperty(const std::vector<PropertyEntry>& entries, const std::string& name);

// "True"/"False" for a boolean, "&H00BBGGRR&" for a colour, the enumeration
// text for a known enumeration value, decimal otherwise.
std::string FormatValue(const PropertyEntry& p, int32_t value);
// Reads decimal, "&H..." (optionally ending in "&"), "0x...", "True"/"False"
// or an enumeration text (or its leading number). Empty when unreadable.
std::optional<int32_t> ParseValue(const PropertyEntry& p, const std::string& text);

// The names of the model's custom events by list index ("" for standard entries).
std::vector<std::string> EventNames(const MODEL* model);

}  // namespace gallery
