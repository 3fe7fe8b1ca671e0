/*
 * Turns Qt's asynchronous HTTP into blocking CalDAV calls. Each public request method prepares a
 * body and headers and ends in Impl::send, which builds the authenticated request and hands the
 * reply to wait; that spins a local event loop until the reply finishes and sorts the outcome into
 * a status with a body or an error text. The three listing calls pass through report, which also
 * has the multistatus body parsed into the Listing. A failed HTTP status is no error text here, so
 * callers check both.
 */
#include "formshost/dav_client.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <mutex>

#include "dav_xml.h"

namespace fh::dav {

namespace {

// Qt's network code needs an application object; a program without windows
// (`talo --sync`) gets a core one on its first call.
void EnsureApplication() {
  static std::once_flag once;
  // Clients may be built on several threads at once, so the check and the creation run as one
  // step; an application that already exists is left alone.
  std::call_once(once, [] {
    if (QCoreApplication::instance()) return;
    // QCoreApplication keeps references to argc and argv, so they are static to live as long as it
    // does.
    static int argc = 1;
    static char name[] = "talo";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);  // lives until the process ends
  });
}

bool IsLoopback(const QString& host) {
  if (host.compare("localhost", Qt::CaseInsensitive) == 0) return true;
  const QHostAddress a(host);
  return !a.isNull() && a.isLoopback();
}

std::string ErrorText(QNetworkReply::NetworkError e, const QString& detail) {
  switch (e) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
      return "サーバーに接続できません（" + detail.toStdString() + "）";
    case QNetworkReply::RemoteHostClosedError:
      return "サーバーとの接続が途中で切れました";
    case QNetworkReply::TimeoutError:
    // Qt reports an aborted reply as cancelled, and the idle timeout aborts too, so this reads as
    // no answer.
    case QNetworkReply::OperationCanceledError:
      return "サーバーが応答しません";
    case QNetworkReply::SslHandshakeFailedError:
      return "サーバーの証明書を確認できません（" + detail.toStdString() + "）";
    default:
      return "通信に失敗しました（" + detail.toStdString() + "）";
  }
}

}  // namespace

struct Client::Impl {
  Account account;
  QUrl base;
  QNetworkAccessManager* manager = nullptr;  // of the thread that made the client

  QNetworkRequest request(const std::string& href) const {
    QNetworkRequest r(href.empty() ? base : base.resolved(QUrl(QString::fromStdString(href))));
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    r.setTransferTimeout(static_cast<int>(account.timeout.count()));
    // Sent with the first request, without waiting for the server to ask for credentials.
    const QByteArray credentials = QByteArray::fromStdString(account.user + ":" + account.password).toBase64();
    r.setRawHeader("Authorization", "Basic " + credentials);
    return r;
  }

  // Runs the call to its end and reads its answer, aborting one that grows
  // beyond the limit or outlasts the deadline (a server that sends a byte now
  // and then never trips the idle timeout).
  Response wait(QNetworkReply* reply) const {
    Response out;
    bool tooLarge = false, tooSlow = false;
    QByteArray body;
    // Draining the reply as data arrives lets the limit apply to the running total, so an
    // oversized answer is stopped midway. A body of exactly the limit still passes.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
      body += reply->readAll();
      if (static_cast<std::size_t>(body.size()) > account.maxResponseBytes) {
        tooLarge = true;
        reply->abort();
      }
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
      tooSlow = true;
      reply->abort();
    });
    // A reply that has already finished will not emit finished again, and the loop would then have
    // nothing to end it. The aborts above also emit finished, so they leave the loop the same way.
    if (!reply->isFinished()) {
      QEventLoop loop;
      QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
      deadline.start(account.deadline);
      loop.exec();
    }
    // Picks up bytes not yet taken by the handler; an aborted reply is closed and has nothing to
    // read.
    if (reply->isOpen()) body += reply->readAll();
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.etag = reply->rawHeader("ETag").toStdString();
    // Errors below the content ones are the connection's: the answer, if
    // any began, is not whole.
    const QNetworkReply::NetworkError e = reply->error();
    // HTTP failures also set a Qt error, but from ContentAccessDenied (201) upwards. A 404 gives
    // ContentNotFoundError (203), so it is not broken and keeps its status and body for the
    // caller.
    const bool broken = e != QNetworkReply::NoError && e < QNetworkReply::ContentAccessDenied;
    // A connection closed before the length the server declared: whether Qt
    // calls that an error depends on when the close is seen, so it is checked here.
    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
    // With 1000 bytes declared and 400 received the answer is cut short; without a declared length
    // nothing can be compared.
    const bool cutShort = declared.isValid() && body.size() < declared.toLongLong();
    // The two flags come first because our own abort also leaves a cancellation error in the
    // reply, which would hide that the size was the cause.
    if (tooLarge) {
      out.error = "サーバーの応答が大きすぎます";
    } else if (tooSlow) {
      out.error = "サーバーが応答しません";
    } else if (out.status == 0 || broken) {
      out.error = ErrorText(e, reply->errorString());
    } else if (cutShort) {
      out.error = ErrorText(QNetworkReply::RemoteHostClosedError, {});
    } else {
      out.body = body.toStdString();
    }
    reply->deleteLater();
    return out;
  }

  Response send(const QByteArray& verb, const std::string& href, const QByteArray& body,
                const std::vector<std::pair<QByteArray, QByteArray>>& headers) const {
    QNetworkRequest r = request(href);
    for (const auto& [name, value] : headers) r.setRawHeader(name, value);
    return wait(manager->sendCustomRequest(r, verb, body));
  }

  Listing report(const QByteArray& body, const QByteArray& depth) const {
    Listing l;
    // The empty href sends the report to the collection.
    l.response = send("REPORT", "", body, {{"Content-Type", "application/xml; charset=utf-8"}, {"Depth", depth}});
    if (!l.response.error.empty()) return l;
    // A 207 must parse, and any other 2xx is an error because it carries no multistatus. A status
    // such as 405 passes with an empty error, so the caller can see that the report is
    // unsupported. After a parse error the listing may already hold some entries, so check the
    // response before using them.
    if (l.response.status == 207 && !xml::ReadMultistatus(QByteArray::fromStdString(l.response.body), l))
      l.response.error = "サーバーの応答が読めません（XML の誤り）";
    else if (l.response.status != 207 && l.response.ok())
      l.response.error = "サーバーの応答が読めません（状態 " + std::to_string(l.response.status) + "）";
    return l;
  }
};

Client::Client(Account account) : impl_(std::make_unique<Impl>()) {
  EnsureApplication();
  impl_->account = std::move(account);
  // Read from impl_->account, since the parameter has just been moved from.
  impl_->base = QUrl(QString::fromStdString(impl_->account.collectionUrl));
  impl_->manager = new QNetworkAccessManager();
}

// The manager is a raw pointer, so it is deleted here, before impl_ itself goes.
Client::~Client() { delete impl_->manager; }

std::string Client::problem() const {
  const QUrl& u = impl_->base;
  if (!u.isValid() || u.host().isEmpty() || (u.scheme() != "https" && u.scheme() != "http"))
    return "同期先の URL が正しくありません：" + impl_->account.collectionUrl;
  if (u.scheme() == "http" && !IsLoopback(u.host()))
    return "暗号化されていない接続（http）はこのコンピューターの中のサーバーにだけ使えます：" +
           impl_->account.collectionUrl;
  return "";
}

Listing Client::listEvents() { return impl_->report(xml::CalendarQuery(), "1"); }

// Sync-collection is sent with Depth 0; the sync-level in its body sets the reach instead.
Listing Client::syncCollection(const std::string& token) { return impl_->report(xml::SyncCollection(token), "0"); }

Listing Client::fetchEvents(const std::vector<std::string>& hrefs) {
  return impl_->report(xml::CalendarMultiget(hrefs), "1");
}

Response Client::put(const std::string& href, const std::string& icalendar, const std::string& ifMatch) {
  std::vector<std::pair<QByteArray, QByteArray>> headers{{"Content-Type", "text/calendar; charset=utf-8"}};
  if (ifMatch.empty())
    headers.emplace_back("If-None-Match", "*");
  else
    headers.emplace_back("If-Match", QByteArray::fromStdString(ifMatch));
  return impl_->send("PUT", href, QByteArray::fromStdString(icalendar), headers);
}

Response Client::deleteResource(const std::string& href, const std::string& ifMatch) {
  return impl_->send("DELETE", href, {}, {{"If-Match", QByteArray::fromStdString(ifMatch)}});
}

std::string Client::hrefFor(const std::string& uid) const {
  return impl_->base.path(QUrl::FullyEncoded).toStdString() +
         QString::fromUtf8(QUrl::toPercentEncoding(QString::fromStdString(uid), "@")).toStdString() + ".ics";
}

}  // namespace fh::dav
