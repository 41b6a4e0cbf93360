#pragma once
// The bytes a student's variant is drawn from: HMAC-SHA-256 under the course
// secret, of the assignment and the student's id, extended block by block by
// a counter. Whoever holds the secret and the roster draws the same bytes on
// any machine; without the secret they cannot be told from random.

#include "course/CourseSecret.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace packetsim {

class VariantStream {
  public:
    // Draw `attempt` of the student's variant (0 first, then one more for
    // each redraw). The message of the first block of draw 0 is
    // UTF-8(assignment) ‖ 0x00 ‖ UTF-8(id); draw r > 0 appends 0x00 ‖ r
    // (4 bytes, big-endian). Block k > 0 of a draw is the HMAC of that
    // message ‖ 0x01 ‖ k (4 bytes, big-endian). Neither an assignment nor an
    // id holds a 0x00 (the template and the roster refuse control characters).
    VariantStream(const CourseSecret& secret, const QString& assignment, const QString& studentId,
                  std::uint32_t attempt);

    // One of `count` choices (count >= 1), each as likely: four bytes as a
    // big-endian number v, drawn again while v < 2^32 mod count (what is left
    // is a whole number of rounds of `count`), then v mod count.
    std::uint32_t pick(std::uint32_t count);

    // A stream seed below 2^53: eight bytes, big-endian, their top eleven bits dropped.
    std::uint64_t seed();

  private:
    std::uint8_t next();

    QByteArray key_;
    QByteArray message_;
    QByteArray block_;
    qsizetype used_ = 0;
    std::uint32_t blocks_ = 0;
};

} // namespace packetsim
