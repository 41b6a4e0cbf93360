/*
 * Keeps the maximum and position as dynamic properties on the bar itself and redraws from both
 * after either is set, so the two setters can be called in any order.
 */
#include "ui/ProgressBars.h"

#include <QProgressBar>
#include <QVariant>

#include <algorithm>

namespace packetsim {

namespace {

constexpr const char* MaximumProperty = "packetsimMaximum";
constexpr const char* PositionProperty = "packetsimPosition";

int Stored(const QProgressBar& bar, const char* name, int fallback) {
    const QVariant value = bar.property(name);
    // An invalid QVariant means the property was never set.
    return value.isValid() ? value.toInt() : fallback;
}

// Shows the stored position against the stored maximum: a zero maximum is a
// one-step bar that is always full.
void Show(QProgressBar& bar) {
    const int maximum = BarMaximum(bar);
    const int position = BarPosition(bar);
    if (maximum <= 0) {
        bar.setRange(0, 1);
        bar.setValue(1);
        return;
    }
    bar.setRange(0, maximum);
    // With maximum 5, a stored position of 8 draws as 5, yet BarPosition still returns 8, so a
    // later maximum of 10 shows 8.
    bar.setValue(std::clamp(position, 0, maximum));
}

} // namespace

void SetBarMaximum(QProgressBar& bar, int maximum) {
    bar.setProperty(MaximumProperty, maximum);
    Show(bar);
}

void SetBarPosition(QProgressBar& bar, int position) {
    bar.setProperty(PositionProperty, position);
    Show(bar);
}

int BarMaximum(const QProgressBar& bar) {
    return Stored(bar, MaximumProperty, bar.maximum());
}

int BarPosition(const QProgressBar& bar) {
    return Stored(bar, PositionProperty, bar.value());
}

} // namespace packetsim
