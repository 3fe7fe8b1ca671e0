// Passwords from the desktop's secret service (libsecret).
#pragma once

#include <optional>
#include <string>

namespace fh {

// The password stored for the account (attributes "service", "user" and
// "url"); nothing when no secret service answers or none is stored. Store
// one with: secret-tool store --label=NAME service SERVICE user USER url URL
std::optional<std::string> LookupPassword(const std::string& service, const std::string& user, const std::string& url);

}  // namespace fh
