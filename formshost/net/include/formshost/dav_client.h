// A client of one CalDAV calendar collection (RFC 4791 over WebDAV): list
// the events with their ETags, fetch their iCalendar texts, and put and
// delete single events under preconditions on their ETags.
//
// Calls are synchronous and may be made from any thread (each call runs its
// own event loop). TLS certificates are verified; plain HTTP is refused
// unless the host is a loopback address; redirects are followed only to the
// same host, port and scheme. Every answer is bounded in time and size.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace fh::dav {

struct Account {
  std::string collectionUrl;  // the calendar collection, ending in "/"
  std::string user, password;
  std::chrono::milliseconds timeout{30000};    // no byte for this long ends a call
  std::chrono::milliseconds deadline{300000};  // nor does one last longer than this
  std::size_t maxResponseBytes = 64u << 20;
};

// The answer to a call. `error` is set (a message for the user, Japanese)
// when there is no usable answer: the server unreachable, a timeout, a
// refused certificate, a response too large or unreadable.
struct Response {
  int status = 0;    // HTTP status, 0 without an answer
  std::string etag;  // the ETag header of the answer, if any
  std::string body;
  std::string error;
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

// An event resource of the collection.
struct Member {
  std::string href;  // the path on the server
  std::string etag;
  std::string calendarData;  // only when fetched
};

struct Listing {
  Response response;  // the REPORT's own answer
  std::vector<Member> members;
  std::vector<std::string> removed;  // sync-collection: hrefs gone since the token
  std::string syncToken;             // sync-collection: the token of this state
};

class Client {
 public:
  explicit Client(Account account);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // A message when the account's URL may not be used (not http(s), plain HTTP
  // to a host that is no loopback address); "" when it may.
  std::string problem() const;

  // Every event with its ETag (calendar-query).
  Listing listEvents();
  // The changes since `token` (sync-collection, RFC 6578); "" asks for all.
  // A server without the report answers with a status of 403, 404, 405 or 501.
  Listing syncCollection(const std::string& token);
  // The iCalendar texts of the named events (calendar-multiget).
  Listing fetchEvents(const std::vector<std::string>& hrefs);

  // Writes an event: with `ifMatch` empty, only when none exists at `href`
  // (If-None-Match: *), else only when its ETag is still `ifMatch` (If-Match).
  // A failed precondition answers 412.
  Response put(const std::string& href, const std::string& icalendar, const std::string& ifMatch);
  // Deletes an event whose ETag is still `ifMatch`.
  Response deleteResource(const std::string& href, const std::string& ifMatch);

  // The path of a new event's resource in the collection.
  std::string hrefFor(const std::string& uid) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fh::dav
