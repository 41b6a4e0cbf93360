#include "richtext/CellTableFormat.h"

namespace packetsim {

QTextTableFormat CellTableFormat() {
    QTextTableFormat format;
    format.setBorderCollapse(true);
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    return format;
}

} // namespace packetsim
