#pragma once
// Progress bars as the model uses them: any maximum from 0 up, and a position
// at or above the maximum shows a full bar (QProgressBar itself refuses values
// outside its range and animates a "busy" bar when the maximum is 0).

class QProgressBar;

namespace packetsim {

void SetBarMaximum(QProgressBar& bar, int maximum);
void SetBarPosition(QProgressBar& bar, int position);
// The maximum and position as last set.
int BarMaximum(const QProgressBar& bar);
int BarPosition(const QProgressBar& bar);

} // namespace packetsim
