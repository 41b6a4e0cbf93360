#pragma once
// The date-time text of the report's first line and the report file name.

#include "text/LocaleFormats.h"

#include <QDateTime>
#include <QString>

namespace packetsim {

QString DateTimeText(const QDateTime& moment, const LocaleFormats& formats);

} // namespace packetsim
