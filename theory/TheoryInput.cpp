#include "theory/TheoryInput.h"

#include "model/InitialFields.h"
#include "model/SilentWindow.h"
#include "text/NumberText.h"

namespace packetsim {

namespace {

double FieldNumber(Field field) {
    return static_cast<double>(ParseFloatText(InitialFieldText(field, QChar(u',')), QChar(u',')));
}

std::uint32_t FieldInteger(Field field) {
    return static_cast<std::uint32_t>(ParseIntegerText(InitialFieldText(field, QChar(u','))));
}

} // namespace

TheoryInput TheoryInput::defaults() {
    TheoryInput input;
    input.lambda1 = FieldNumber(Field::T1);
    input.t2 = FieldInteger(Field::T2);
    input.t3 = FieldInteger(Field::T3);
    input.t4 = FieldNumber(Field::T4);
    input.t5 = FieldInteger(Field::T5);
    input.t6 = FieldInteger(Field::T6);
    input.capacityP = FieldInteger(Field::EP);
    input.packetTotal = FieldInteger(Field::Paket);
    input.failures = true;
    return input;
}

TheoryInput TheoryInputOf(const ModelState& state, bool failures) {
    TheoryInput input;
    input.lambda1 = state.lambda1;
    input.t2 = state.t2;
    input.t3 = state.t3;
    input.t4 = state.t4;
    input.t5 = state.t5;
    input.t6 = state.t6;
    input.capacityP = state.capacityP;
    input.packetTotal = state.packetTotal;
    input.failures = failures;
    return input;
}

void EnterFields(SilentWindow& window, const TheoryInput& input) {
    const QChar separator = window.formats().decimalSeparator;
    // 17 digits give the very double back.
    const auto real = [separator](double value) {
        return QString::number(value, 'g', 17).replace(u'.', separator);
    };
    window.field(Field::T1) = real(input.lambda1);
    window.field(Field::T2) = QString::number(input.t2);
    window.field(Field::T3) = QString::number(input.t3);
    window.field(Field::T4) = real(input.t4);
    window.field(Field::T5) = QString::number(input.t5);
    window.field(Field::T6) = QString::number(input.t6);
    window.field(Field::EP) = QString::number(input.capacityP);
    window.field(Field::Paket) = QString::number(input.packetTotal);
    window.failures = input.failures;
}

} // namespace packetsim
