#pragma once
// The file name a save asks for, with the suffix its filter names.

#include <QString>

class QWidget;

namespace packetsim {

// A path from the save dialog ("Сохранить", one filter) ending in `suffix`;
// empty when the dialog is cancelled.
QString SavePath(QWidget* parent, const QString& filter, const QString& suffix);

} // namespace packetsim
