#pragma once
// The student whose variant the tests of several layers check, with the
// window's default fields: each test then sets the fields, seed and tasks
// its case needs.

#include "course/Variant.h"
#include "experiments/ModelParameters.h"

#include <QString>

namespace packetsim::test {

inline Variant SokolovaVariant(int rosterLine = 0) {
    Variant variant;
    variant.assignment = QStringLiteral("Zadanie2");
    variant.student = {QStringLiteral("2021007"), QStringLiteral("Соколова Анна"), QStringLiteral("ИВТ-21"),
                       rosterLine};
    variant.parameters = ModelParameters::defaults();
    return variant;
}

} // namespace packetsim::test
