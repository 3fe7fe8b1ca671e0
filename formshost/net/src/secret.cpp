/*
 * Asks libsecret for one password by three string attributes, blocking the calling thread until
 * the lookup ends.
 */
#include "formshost/secret.h"

#include <libsecret/secret.h>

namespace fh {

namespace {

const SecretSchema* Schema() {
  // Matching ignores the schema name, so an item stored by another tool under the same attributes
  // is found too. The entry with a null name ends the attribute list.
  static const SecretSchema schema = {"org.fenko.Account",
                                      SECRET_SCHEMA_DONT_MATCH_NAME,
                                      {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {"url", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                       {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                      0,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr};
  return &schema;
}

}  // namespace

std::optional<std::string> LookupPassword(const std::string& service, const std::string& user, const std::string& url) {
  GError* error = nullptr;
  gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error, "service", service.c_str(), "user",
                                             user.c_str(), "url", url.c_str(), nullptr);
  // A failed lookup and a missing password both end as nullopt; the error's details are dropped.
  if (error) g_error_free(error);
  if (!found) return std::nullopt;
  // Copied first, because libsecret's own buffer has to be released with secret_password_free.
  std::string password = found;
  secret_password_free(found);
  return password;
}

}  // namespace fh
