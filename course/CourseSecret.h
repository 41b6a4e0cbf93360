#pragma once
// The course secret: the key every variant of a course is derived from. It
// stays on the teacher's machine, in a file only its owner may read, and no
// message, log or file this program writes ever holds it.

#include <QByteArray>
#include <QString>

namespace packetsim {

class CourseSecret {
  public:
    // At least MinBytes bytes; the file holds them as hex digits.
    static constexpr qsizetype MinBytes = 32;
    static constexpr qsizetype MaxBytes = 256;

    // A secret from its bytes (tests and derived keys); MinBytes to MaxBytes
    // of them, else SecretRejected.
    explicit CourseSecret(QByteArray bytes);

    const QByteArray& bytes() const { return bytes_; }

  private:
    QByteArray bytes_;
};

// Reads the secret file at `path`; when there is no file there, first
// creates it with 32 bytes from the system's secure random source, as hex,
// readable and writable by its owner only. An existing file is never
// written: a file that is no secret (not hex, too short or too long) is
// SecretRejected, a file that cannot be read FileNotOpened, one that cannot
// be made FileNotCreated. No message holds a byte of the file.
CourseSecret LoadOrCreateCourseSecret(const QString& path);

// Reads an existing secret file (the checker's side, which must never make a
// new secret): FileNotOpened when there is none.
CourseSecret LoadCourseSecret(const QString& path);

} // namespace packetsim
