/*
 * Writes the three report bodies and reads the multistatus answer back, both as streams. The
 * request builders share Report for the document frame and Props for the wanted properties.
 * ReadMultistatus walks the answer downwards through ReadResponse and ReadPropstat, which share
 * one reader: each must leave it at the end of the element it was given, or the caller's loop
 * loses its place.
 */
#include "dav_xml.h"

#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <functional>

namespace fh::dav::xml {

namespace {

constexpr auto kDav = "DAV:";
constexpr auto kCalDav = "urn:ietf:params:xml:ns:caldav";

// Declares both namespaces ahead of the root, so that the root carries them and everything inside
// uses the prefixes D and C. `content` must close each element it opens, because the end written
// after it is meant for the root.
QByteArray Report(const char* ns, const char* name, const std::function<void(QXmlStreamWriter&)>& content) {
  QByteArray out;
  QXmlStreamWriter w(&out);
  w.writeStartDocument();
  w.writeNamespace(kDav, "D");
  w.writeNamespace(kCalDav, "C");
  w.writeStartElement(ns, name);
  content(w);
  w.writeEndElement();
  w.writeEndDocument();
  return out;
}

void Props(QXmlStreamWriter& w, bool withData) {
  w.writeStartElement(kDav, "prop");
  w.writeEmptyElement(kDav, "getetag");
  if (withData) w.writeEmptyElement(kCalDav, "calendar-data");
  w.writeEndElement();
}

// Compares the namespace and the local name, so the prefixes a server chooses do not matter.
bool Is(const QXmlStreamReader& r, const char* ns, const char* name) {
  return r.namespaceUri() == QLatin1String(ns) && r.name() == QLatin1String(name);
}

int StatusCode(const QString& line) {
  // "HTTP/1.1 200 OK"
  const QStringList parts = line.trimmed().split(' ');
  // The example yields 200; a line with no second word, or one that is no number, yields 0.
  return parts.size() >= 2 ? parts[1].toInt() : 0;
}

// One <response>: its href, status, and the properties of its 200 propstat.
struct Entry {
  std::string href, etag, data;
  int status = 0;
  bool hasProps = false;
};

void ReadPropstat(QXmlStreamReader& r, Entry& e) {
  // Held back until the whole propstat is read, since the status may follow the properties. A
  // second propstat with 404 for missing properties then cannot overwrite the values of the 200
  // one.
  std::string etag, data;
  int status = 0;
  while (r.readNextStartElement()) {
    if (Is(r, kDav, "prop")) {
      while (r.readNextStartElement()) {
        if (Is(r, kDav, "getetag"))
          etag = r.readElementText().trimmed().toStdString();
        else if (Is(r, kCalDav, "calendar-data"))
          data = r.readElementText().toStdString();
        else
          r.skipCurrentElement();
      }
    } else if (Is(r, kDav, "status")) {
      status = StatusCode(r.readElementText());
    } else {
      r.skipCurrentElement();
    }
  }
  if (status == 200) {
    e.etag = etag;
    e.data = data;
    e.hasProps = true;
  }
}

Entry ReadResponse(QXmlStreamReader& r) {
  Entry e;
  while (r.readNextStartElement()) {
    // Hrefs are kept decoded, "/cal/a%20b.ics" as "/cal/a b.ics"; CalendarMultiget encodes them
    // again, leaving the slashes.
    if (Is(r, kDav, "href"))
      e.href = QUrl::fromPercentEncoding(r.readElementText().trimmed().toUtf8()).toStdString();
    else if (Is(r, kDav, "status"))
      e.status = StatusCode(r.readElementText());
    else if (Is(r, kDav, "propstat"))
      ReadPropstat(r, e);
    else
      r.skipCurrentElement();
  }
  return e;
}

}  // namespace

QByteArray CalendarQuery() {
  return Report(kCalDav, "calendar-query", [](QXmlStreamWriter& w) {
    Props(w, false);
    w.writeStartElement(kCalDav, "filter");
    // The nested filters select calendars that contain a VEVENT; with no time range given, events
    // of any date match.
    w.writeStartElement(kCalDav, "comp-filter");
    w.writeAttribute("name", "VCALENDAR");
    w.writeStartElement(kCalDav, "comp-filter");
    w.writeAttribute("name", "VEVENT");
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
  });
}

QByteArray SyncCollection(const std::string& token) {
  return Report(kDav, "sync-collection", [&](QXmlStreamWriter& w) {
    w.writeTextElement(kDav, "sync-token", QString::fromStdString(token));
    w.writeTextElement(kDav, "sync-level", "1");
    Props(w, false);
  });
}

QByteArray CalendarMultiget(const std::vector<std::string>& hrefs) {
  return Report(kCalDav, "calendar-multiget", [&](QXmlStreamWriter& w) {
    Props(w, true);
    for (const std::string& h : hrefs)
      w.writeTextElement(kDav, "href", QString::fromUtf8(QUrl::toPercentEncoding(QString::fromStdString(h), "/")));
  });
}

bool ReadMultistatus(const QByteArray& body, Listing& listing) {
  QXmlStreamReader r(body);
  if (!r.readNextStartElement() || !Is(r, kDav, "multistatus")) return false;
  while (r.readNextStartElement()) {
    if (Is(r, kDav, "response")) {
      const Entry e = ReadResponse(r);
      if (e.href.empty()) continue;
      // Only a status directly under the response marks a removal; a 404 inside a propstat does
      // not reach it.
      if (e.status == 404)
        listing.removed.push_back(e.href);
      else if (e.hasProps && !e.href.ends_with("/"))
        listing.members.push_back(Member{e.href, e.etag, e.data});
    } else if (Is(r, kDav, "sync-token")) {
      listing.syncToken = r.readElementText().trimmed().toStdString();
    } else {
      r.skipCurrentElement();
    }
  }
  while (!r.atEnd()) r.readNext();
  // The loops also stop at malformed or truncated XML, so only this check tells that from a proper
  // end. Entries read before the error stay in the listing.
  return !r.hasError();
}

}  // namespace fh::dav::xml
