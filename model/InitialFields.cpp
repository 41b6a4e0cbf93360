/*
 * Looks up a field's text by enum value; with a point as separator, "0,1" becomes "0.1".
 */
#include "model/InitialFields.h"

namespace packetsim {

QString InitialFieldText(Field field, QChar decimalSeparator) {
    QString text = QString::fromUtf16(InitialFields[static_cast<std::size_t>(field)].text);
    text.replace(u',', decimalSeparator);
    return text;
}

} // namespace packetsim
