// The XML of the CalDAV reports: the request bodies and the multistatus answer.
#pragma once

#include <QByteArray>
#include <string>
#include <vector>

#include "formshost/dav_client.h"

namespace fh::dav::xml {

QByteArray CalendarQuery();
QByteArray SyncCollection(const std::string& token);
QByteArray CalendarMultiget(const std::vector<std::string>& hrefs);

// The members of a multistatus answer into `listing` (hrefs as sent; a
// response whose status is 404 goes to `removed`); false when the text is no
// well-formed multistatus.
bool ReadMultistatus(const QByteArray& body, Listing& listing);

}  // namespace fh::dav::xml
