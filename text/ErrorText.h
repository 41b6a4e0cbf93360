#pragma once
// What error boxes and notices show: the application's title and the rule
// that finishes an error's text.

#include <QString>

namespace packetsim {

// The program file's name without directory, cut before its first ".", every
// character after the first in lower case ("/usr/bin/PacketSim.bin" -> "Packetsim").
QString ApplicationTitleFromPath(const QString& programPath);
// The title fixed at program start (from QCoreApplication::applicationFilePath()).
QString ApplicationTitle();

// The text an error box shows: a period is appended when the last character's
// code is above that of "." (46).
QString ErrorBoxText(const QString& message);

} // namespace packetsim
