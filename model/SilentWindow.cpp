/*
 * Gives the silent window its starting field texts; a field missing from InitialFields stays an
 * empty string.
 */
#include "model/SilentWindow.h"

#include "model/InitialFields.h"

namespace packetsim {

SilentWindow::SilentWindow(const LocaleFormats& formats) : localeFormats(formats) {
    for (const InitialField& initial : InitialFields) {
        field(initial.field) = InitialFieldText(initial.field, formats.decimalSeparator);
    }
}

} // namespace packetsim
