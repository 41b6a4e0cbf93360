#pragma once
// The template a course uses when the teacher gives none: the bytes of
// assets/variant-template.txt, the commented example teachers start from.

#include <QByteArrayView>

namespace packetsim {

QByteArrayView DefaultTemplateText();

} // namespace packetsim
