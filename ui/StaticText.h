#pragma once
// Static texts whose control follows its caption's width.

#include <QString>

class QLabel;

namespace packetsim {

// Sets the caption and makes the control as wide as the caption; its height stays.
void SetAutoSizedText(QLabel& label, const QString& text);

} // namespace packetsim
