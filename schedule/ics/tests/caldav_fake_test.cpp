// The sync against a small server of the test's own, for answers a real
// server will not give: each is refused with a message and TALO.DAT stays as
// it was.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

#include "formshost/codepage.h"
#include "formshost/encoding.h"
#include "formshost/textfile.h"
#include "schedule/caldav_sync.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Answer {
  int status = 207;
  std::string body;
  std::string etag;                       // the ETag header, if any
  std::string location;                   // the Location header, if any
  std::chrono::milliseconds byteDelay{};  // sent a byte at a time, this far apart
  std::size_t claimedLength = 0;          // a Content-Length beyond the body
};
Answer Xml(std::string body, int status = 207) {
  Answer a;
  a.status = status;
  a.body = std::move(body);
  return a;
}
using Handler = std::function<Answer(const std::string& method, const std::string& body)>;

// An HTTP server on a free loopback port that answers each request (one a
// connection) by its handler.
class FakeServer {
 public:
  explicit FakeServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t n = sizeof a;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &n);
    port_ = ntohs(a.sin_port);
    ::listen(listener_, 8);
    thread_ = std::thread([this] { Serve(); });
  }
  ~FakeServer() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/cal/"; }

 private:
  void Serve() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int c = ::accept(listener_, nullptr, nullptr);
      if (c < 0) continue;
      std::string method, body;
      if (ReadRequest(c, method, body)) Reply(c, handler_(method, body));
      ::close(c);
    }
  }

  static bool ReadRequest(int c, std::string& method, std::string& body) {
    std::string in;
    char buf[4096];
    std::size_t end;
    while ((end = in.find("\r\n\r\n")) == std::string::npos) {
      const ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) return false;
      in.append(buf, static_cast<std::size_t>(n));
    }
    method = in.substr(0, in.find(' '));
    std::size_t length = 0;
    for (const char* key : {"Content-Length: ", "content-length: "})
      if (const std::size_t at = in.find(key); at != std::string::npos && at < end)
        length = std::stoul(in.substr(at + std::strlen(key)));
    body = in.substr(end + 4);
    while (body.size() < length) {
      const ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) return false;
      body.append(buf, static_cast<std::size_t>(n));
    }
    return true;
  }

  void Reply(int c, const Answer& a) const {
    std::string head = "HTTP/1.1 " + std::to_string(a.status) + " X\r\nConnection: close\r\n";
    if (!a.etag.empty()) head += "ETag: " + a.etag + "\r\n";
    if (!a.location.empty()) head += "Location: " + a.location + "\r\n";
    head +=
        "Content-Type: application/xml\r\nContent-Length: " + std::to_string(std::max(a.claimedLength, a.body.size())) +
        "\r\n\r\n";
    if (!Send(c, head)) return;
    if (a.byteDelay == 0ms) {
      Send(c, a.body);
      return;
    }
    for (char ch : a.body) {
      if (stop_ || !Send(c, std::string(1, ch))) return;
      std::this_thread::sleep_for(a.byteDelay);
    }
  }

  static bool Send(int c, const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
      const ssize_t n = ::send(c, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

std::string Multistatus(const std::string& etag, const std::string& calendarData = "") {
  std::string prop = "<D:getetag>" + etag + "</D:getetag>";
  if (!calendarData.empty()) prop += "<C:calendar-data>" + calendarData + "</C:calendar-data>";
  return R"(<?xml version="1.0"?><D:multistatus xmlns:D="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav">)"
         "<D:response><D:href>/cal/k.ics</D:href><D:propstat><D:prop>" +
         prop + "</D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response></D:multistatus>";
}

std::string Event(const std::string& summary) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:k\r\nDTSTAMP:20261201T000000Z\r\n"
         "DTSTART;VALUE=DATE:20261224\r\nSUMMARY:" +
         summary + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// Lists one event with a good ETag and sends `data` as its text; PUTs succeed.
Handler OneEvent(const std::string& data) {
  return [data](const std::string& method, const std::string& body) {
    if (method == "PUT") {
      Answer put = Xml("", 201);
      put.etag = "\"p\"";
      return put;
    }
    if (body.find("calendar-multiget") != std::string::npos) return Xml(Multistatus("\"1\"", data));
    return Xml(Multistatus("\"1\""));
  };
}

struct Case {
  const char* name;
  Handler handler;
  const char* message;  // a part of one of the messages
};

TEST(CalDavFakeServer, BadAnswersAreRefusedAndTaloDatStaysAsItWas) {
  const std::string huge(3u << 20, ' ');
  const Case cases[] = {
      {"malformed XML",
       [](const std::string&, const std::string&) {
         return Xml(R"(<D:multistatus xmlns:D="DAV:"><D:response><D:href>/cal/k.ics</D:multistatus>)");
       },
       "XML の誤り"},
      {"not a multistatus",
       [](const std::string&, const std::string&) { return Xml("<html><body>hello</body></html>"); }, "XML の誤り"},
      {"unquoted ETag", [](const std::string&, const std::string&) { return Xml(Multistatus("abc")); }, "ETag の誤り"},
      {"ETag with a line break", [](const std::string&, const std::string&) { return Xml(Multistatus("\"a\nb\"")); },
       "ETag の誤り"},
      {"event missing from the fetch",
       [](const std::string& method, const std::string& body) {
         if (body.find("calendar-multiget") != std::string::npos)
           return Xml(R"(<D:multistatus xmlns:D="DAV:"></D:multistatus>)");
         return OneEvent("")(method, body);
       },
       "届きません"},
      {"huge response", [huge](const std::string&, const std::string&) { return Xml(huge); }, "大きすぎます"},
      {"response cut short",
       [](const std::string&, const std::string&) {
         Answer a = Xml(Multistatus("\"1\""));
         a.claimedLength = 100000;
         return a;
       },
       "途中で切れました"},
      {"slow response",
       [](const std::string&, const std::string&) {
         Answer a = Xml(Multistatus("\"1\""));
         a.byteDelay = 20ms;
         return a;
       },
       "応答しません"},
      {"redirect to another host",
       [](const std::string&, const std::string&) {
         Answer a = Xml("", 301);
         a.location = "http://127.0.0.2:9/cal/";
         return a;
       },
       "通信に失敗しました"},
      {"server error", [](const std::string&, const std::string&) { return Xml("oops", 500); }, "状態 500"},
      {"text CP932 cannot store", OneEvent(Event("휴일")), "Shift-JIS で保存できない文字"},
      {"not a calendar", OneEvent("hello"), "iCalendar"},
  };
  const fs::path dir = fs::temp_directory_path() / ("caldav_fake_" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path dat = dir / "TALO.DAT";
    const std::string bytes = fh::ToCp932("26/12/24 クリスマス\r\n12/25 年中行事 ▼\r\nメモ\r\n");
    fh::ReplaceFile(dat, bytes);
    FakeServer server(c.handler);
    schedule::caldav::Account account{server.Url(), "alice", "secret"};
    account.timeout = 2s;
    account.deadline = 1s;
    account.maxResponseBytes = 1u << 20;
    const schedule::caldav::Result r = schedule::caldav::Sync(dat, account, fh::MakeDate(2026, 12, 1));
    std::string all;
    for (const std::string& m : r.messages) all += m + "\n";
    EXPECT_NE(all.find(c.message), std::string::npos) << all;
    EXPECT_EQ(fh::ReadFileBytes(dat), bytes);
    EXPECT_EQ(r.received, 0);
  }
  fs::remove_all(dir);
}

TEST(CalDavFakeServer, AUtf8TaloDatTakesWhatCp932CannotAndKeepsItsMark) {
  const fs::path dir = fs::temp_directory_path() / ("caldav_utf8_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path dat = dir / "TALO.DAT";
  const std::string bom(fh::kUtf8Bom);
  // The entry on the first line (after the mark) is sent like any other.
  fh::ReplaceFile(dat, bom + "26/12/20 €の精算\r\n");
  FakeServer server(OneEvent(Event("휴일 𠮷")));
  const schedule::caldav::Result r =
      schedule::caldav::Sync(dat, {server.Url(), "alice", "secret"}, fh::MakeDate(2026, 12, 1));
  EXPECT_TRUE(r.ok) << (r.messages.empty() ? "" : r.messages[0]);
  EXPECT_EQ(r.sent, 1);
  EXPECT_EQ(r.received, 1);
  EXPECT_EQ(fh::ReadFileBytes(dat), bom + "26/12/20 €の精算\r\n26/12/24 휴일 𠮷\r\n");
  fs::remove_all(dir);
}

TEST(CalDavFakeServer, WithoutSyncCollectionTheWholeCollectionIsListed) {
  const fs::path dir = fs::temp_directory_path() / ("caldav_plain_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  int syncReports = 0;
  FakeServer server([&](const std::string& method, const std::string& body) {
    if (body.find("sync-collection") != std::string::npos) {
      ++syncReports;
      return Xml("", 501);
    }
    return OneEvent(Event("クリスマス"))(method, body);
  });
  const fs::path dat = dir / "TALO.DAT";
  for (int round = 0; round < 2; ++round) {
    const schedule::caldav::Result r =
        schedule::caldav::Sync(dat, {server.Url(), "alice", "secret"}, fh::MakeDate(2026, 12, 1));
    EXPECT_TRUE(r.ok) << (r.messages.empty() ? "" : r.messages[0]);
    EXPECT_EQ(r.received, round == 0 ? 1 : 0);
  }
  EXPECT_EQ(fh::ReadTextLines(dat), std::vector<std::string>{"26/12/24 クリスマス"});
  EXPECT_EQ(syncReports, 2);
  fs::remove_all(dir);
}

}  // namespace
