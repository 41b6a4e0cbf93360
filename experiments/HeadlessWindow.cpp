#include "experiments/HeadlessWindow.h"

#include "text/NumberText.h"

#include <utility>

namespace packetsim {

HeadlessWindow::HeadlessWindow(const ModelParameters& parameters, const ModelState& state,
                               QDateTime reportDate, const LocaleFormats& formats, bool keepReport)
    : SilentWindow(formats), parameters_(parameters), state_(state), keepReport_(keepReport) {
    now = std::move(reportDate);
    failures = parameters.failures;
}

QString HeadlessWindow::fieldText(Field field) const {
    switch (field) {
    case Field::Temp:
        return SilentWindow::fieldText(field);
    case Field::TTT:
        // The window's field lags one tick behind at the end of a run; here
        // the report shows the model time the run actually ended at.
        return IntegerText(state_.modelTime);
    default:
        return parameters_.fieldText(field);
    }
}

} // namespace packetsim
