#pragma once
// One varied parameter of a sweep, as `--vary NAME=LIST` or `NAME=A:B:STEP`
// gives it: the parameter's name and its values as texts, in order.

#include <QString>
#include <QStringList>

#include <cstddef>

namespace packetsim {

struct SweepAxis {
    QString name;
    QStringList values;
};

// Reads "NAME=V1,V2,..." (";" separates instead when the list holds one, so
// that "0,05;0,07" keeps its decimal commas) or "NAME=A:B:STEP". A range is
// computed in decimal text, both ends inclusive: "0.05:0.07:0.01" gives
// "0.05", "0.06", "0.07" exactly. Refuses more than `maxValues` values before
// making any. Throws AppError of kind SweepTextRejected, whose message says
// what is wrong; the caller adds the option's name.
SweepAxis ParseSweepAxis(const QString& text, std::size_t maxValues);

// The values of A, A+STEP, ... up to B as decimal texts with as many
// fraction digits as the most precise of the three. Plain decimals only (an
// optional sign, digits, an optional "." or "," and digits).
QStringList DecimalRange(const QString& from, const QString& to, const QString& step, std::size_t maxValues);

} // namespace packetsim
