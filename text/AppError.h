#pragma once
// The one error type of packetsim: every failure that reaches the user is an
// AppError with its kind and finished message text.

#include <QString>

#include <exception>
#include <string>

namespace packetsim {

enum class ErrorKind {
    IntegerTextRejected,   // "'%s' is not a valid integer value" (a seed's: text/SeedText.h)
    FloatTextRejected,     // "'%s' is not a valid floating point value"
    OutOfRange,            // "Range check error"
    IntegerOverflow,       // "Integer overflow"
    InvalidFloatOperation, // "Invalid floating point operation"
    FloatDivisionByZero,   // "Floating point division by zero"
    FloatOverflow,         // "Floating point overflow"
    MemoryExhausted,       // "Out of memory"
    FileNotCreated,        // "Cannot create file "%s". %s"
    FileNotOpened,         // "Cannot open file "%s". %s"
    NoTimer,               // "Not enough timers available"
    TextBoxLineRejected,   // "RichEdit line insertion error"
    TextBoxLoadFailed,     // "Failed to Load Stream"
    TextBoxSaveFailed,     // "Failed to Save Stream"
    BitmapRejected,        // "Bitmap image is not valid"
    // The kinds below are the experiments' and the batch runner's own; their
    // messages say what is wrong in the words of the code that found it.
    SweepTextRejected, // a --vary text or a series' values: not a list or range it can take
    SweepTooLarge,     // a sweep beyond the bounds it may have
    OptionRejected,    // "--NAME: reason", a command-line value at fault
    RunsTableRejected, // a runs table that merge cannot read or join
    // A course's files, in Russian with the line at fault: the teacher's
    // roster and template, the course secret, a student's variant file.
    RosterRejected,
    TemplateRejected,
    SecretRejected,
    VariantRejected,
    KeyRejected, // the teacher's answer key: "Ключ, строка N: ..."
};

// A short stable name of the kind ("OutOfRange"), for logs and the batch runner's output.
const char* ErrorKindName(ErrorKind kind);

class AppError : public std::exception {
  public:
    AppError(ErrorKind kind, QString message);

    ErrorKind kind() const noexcept { return kind_; }
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

  private:
    ErrorKind kind_;
    QString message_;
    std::string utf8_;
};

// Raises the error of a kind whose message has no parameters
// (OutOfRange, IntegerOverflow, the float conditions, MemoryExhausted, NoTimer,
// the text box kinds and BitmapRejected).
[[noreturn]] void Raise(ErrorKind kind);

// Raises IntegerTextRejected or FloatTextRejected for the field text as typed.
[[noreturn]] void RaiseTextRejected(ErrorKind kind, const QString& text);

// Raises FileNotCreated or FileNotOpened for a full path and the system's
// description of the cause (trailing blanks, control characters and periods
// are removed from the description).
[[noreturn]] void RaiseFileError(ErrorKind kind, const QString& fullPath, const QString& systemReason);

// The message text of a kind without parameters, as Raise uses it.
QString FixedMessage(ErrorKind kind);

} // namespace packetsim
