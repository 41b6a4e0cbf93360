#include "batch/TraceOutput.h"

#include "experiments/HeadlessWindow.h"
#include "journal/TickEvents.h"
#include "journal/TickSnapshot.h"
#include "journal/TransferRecord.h"
#include "model/Model.h"
#include "text/AppError.h"

namespace packetsim {

QString RunTrace(const BatchOptions& options, std::uint64_t seed, const QDateTime& batchStart,
                 const LocaleFormats& formats) {
    ModelState state;
    UniformStream stream(seed + options.firstRun);
    HeadlessWindow window(options.parameters, state, batchStart, formats, false);
    StartRun(state, stream, window);
    TransferRecord record;
    TickSnapshot before = TakeSnapshot(state);
    record.startRun(before);
    while (window.timerEnabled()) {
        if (options.maxTicks != 0 && state.modelTime >= options.maxTicks) {
            throw AppError(ErrorKind::OptionRejected,
                           QStringLiteral("the run did not end within --max-ticks %1").arg(options.maxTicks));
        }
        ModelTick(state, stream, window);
        const TickSnapshot after = TakeSnapshot(state);
        record.feed(DeriveTickEvents(before, after), after);
        before = after;
    }
    return TraceCsv(record);
}

} // namespace packetsim
