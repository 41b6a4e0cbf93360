#pragma once
// The assignment as the window shows it: the bytes of assets/Zadanie2.rtf,
// compiled in, so that every student's sheet carries the text the program
// is installed with.

#include <QByteArrayView>

namespace packetsim {

QByteArrayView AssignmentRtfText();

} // namespace packetsim
