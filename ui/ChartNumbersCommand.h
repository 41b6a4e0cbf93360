#pragma once
// A chart in a window, made readable without sight: the view gets a name and
// a command, Ctrl+D or its context menu (Shift+F10, the menu key), that shows
// the numbers behind the chart as text a screen reader reads line by line.

#include <QString>

class QAction;
class QChartView;

namespace packetsim {

// The view keeps the command; the chart it shows may change later, and the
// command shows the numbers of the chart shown at the time.
QAction* OfferChartNumbers(QChartView& view, const QString& name);

} // namespace packetsim
