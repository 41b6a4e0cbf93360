#pragma once
// `packetsim-batch variants`: every student of a roster gets a variant file,
// drawn from the course secret by the template, in a folder of the teacher's.

#include "batch/BatchProgram.h"

#include <QStringList>

#include <ostream>

namespace packetsim {

// The arguments after "variants" (the program name first). Writes one file
// per student into --out, says on `out` how many were written and how many
// draws were put back and why. Returns the exit status: 0; 2 for a bad option,
// roster, template or secret (nothing written); 1 when a file cannot be
// written. No output holds a byte of the secret.
int RunVariantsCommand(const QStringList& arguments, std::ostream& out, std::ostream& err,
                       const BatchEnvironment& environment = {});

} // namespace packetsim
