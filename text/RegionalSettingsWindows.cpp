#include "text/RegionalSettings.h"

#include <QString>
#include <QtGlobal>

namespace packetsim {

QLocale RegionalSettings() {
    // As on Linux: LC_ALL, when set, decides over the user's settings; its
    // encoding part (".UTF-8") means nothing to QLocale.
    const QString chosen = qEnvironmentVariable("LC_ALL").section(u'.', 0, 0).section(u'@', 0, 0);
    if (chosen.isEmpty()) {
        return QLocale::system();
    }
    return chosen == u"C" || chosen == u"POSIX" ? QLocale::c() : QLocale(chosen);
}

} // namespace packetsim
