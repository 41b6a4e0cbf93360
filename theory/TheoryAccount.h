#pragma once
// The theory told in plain Russian for one parameter set, step by step with
// the numbers put in: what the «Теория» window shows and what can be copied
// into the report box.

#include "theory/TheoryInput.h"

#include <QStringList>

namespace packetsim {

// One paragraph a line, numbers with a decimal comma.
QStringList TheoryAccount(const TheoryInput& input);

} // namespace packetsim
