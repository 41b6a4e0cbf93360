#include "PostingWindow.h"

namespace packetsim::test {

namespace {

LocaleFormats CommaFormats() {
    LocaleFormats formats = LocaleFormats::defaults();
    formats.decimalSeparator = u',';
    return formats;
}

} // namespace

PostingWindow::PostingWindow(const std::map<Field, QString>& changes) : silent_(CommaFormats()) {
    silent_.now = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
    for (const auto& [f, text] : changes) {
        silent_.field(f) = text;
    }
}

} // namespace packetsim::test
