/*
 * Fits a label's width to new text.
 */
#include "ui/StaticText.h"

#include <QLabel>

namespace packetsim {

void SetAutoSizedText(QLabel& label, const QString& text) {
    label.setText(text);
    // The size hint depends on the text set above.
    label.resize(label.sizeHint().width(), label.height());
}

} // namespace packetsim
