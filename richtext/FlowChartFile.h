#pragma once
// Loading a sheet of the flow chart.

#include "richtext/AssignmentFile.h"

#include <QImage>
#include <QString>

namespace packetsim {

// Loads a BMP file into the image. Missing when there is no regular file of
// that name (the caller shows its notice). Raises FileNotOpened when the file
// cannot be opened and BitmapRejected when it is not a valid BMP picture; the
// image is unchanged in every case but success.
LoadOutcome LoadFlowChart(const QString& path, QImage& image);

} // namespace packetsim
