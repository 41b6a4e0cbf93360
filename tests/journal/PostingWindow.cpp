#include "PostingWindow.h"

namespace packetsim::test {

PostingWindow::PostingWindow(const std::map<Field, QString>& changes)
    : fields_{{Field::T1, QStringLiteral("0,1")},     {Field::T2, QStringLiteral("20")},
              {Field::T3, QStringLiteral("20")},      {Field::T4, QStringLiteral("25")},
              {Field::T5, QStringLiteral("25")},      {Field::T6, QStringLiteral("15")},
              {Field::EA, QStringLiteral("20")},      {Field::EB, QStringLiteral("25")},
              {Field::EP, QStringLiteral("20")},      {Field::Paket, QStringLiteral("200")},
              {Field::Temp, QStringLiteral(" 0,02")}, {Field::TTT, QStringLiteral("0")}} {
    for (const auto& [field, text] : changes) {
        fields_[field] = text;
    }
}

} // namespace packetsim::test
