#include "text/AppError.h"

namespace packetsim {

namespace {

// The system's description of a cause loses trailing blanks, control
// characters and periods, so the message's own period rule applies cleanly.
QString TrimReason(QString reason) {
    // Works from the end inwards and stops at the first character worth keeping: "Access
    // denied.\r\n" loses the line feed, the carriage return and the period, then stops at "d".
    // Periods inside the text stay, and a reason made only of such characters becomes empty.
    while (!reason.isEmpty()) {
        const QChar last = reason.back();
        if (last == u' ' || last == u'.' || last.unicode() < 32 || last.unicode() == 127) {
            reason.chop(1);
        } else {
            break;
        }
    }
    return reason;
}

} // namespace

const char* ErrorKindName(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::IntegerTextRejected:
        return "IntegerTextRejected";
    case ErrorKind::FloatTextRejected:
        return "FloatTextRejected";
    case ErrorKind::OutOfRange:
        return "OutOfRange";
    case ErrorKind::IntegerOverflow:
        return "IntegerOverflow";
    case ErrorKind::InvalidFloatOperation:
        return "InvalidFloatOperation";
    case ErrorKind::FloatDivisionByZero:
        return "FloatDivisionByZero";
    case ErrorKind::FloatOverflow:
        return "FloatOverflow";
    case ErrorKind::MemoryExhausted:
        return "MemoryExhausted";
    case ErrorKind::FileNotCreated:
        return "FileNotCreated";
    case ErrorKind::FileNotOpened:
        return "FileNotOpened";
    case ErrorKind::NoTimer:
        return "NoTimer";
    case ErrorKind::TextBoxLineRejected:
        return "TextBoxLineRejected";
    case ErrorKind::TextBoxLoadFailed:
        return "TextBoxLoadFailed";
    case ErrorKind::TextBoxSaveFailed:
        return "TextBoxSaveFailed";
    case ErrorKind::BitmapRejected:
        return "BitmapRejected";
    case ErrorKind::SweepTextRejected:
        return "SweepTextRejected";
    case ErrorKind::SweepTooLarge:
        return "SweepTooLarge";
    case ErrorKind::OptionRejected:
        return "OptionRejected";
    case ErrorKind::RunsTableRejected:
        return "RunsTableRejected";
    case ErrorKind::RosterRejected:
        return "RosterRejected";
    case ErrorKind::TemplateRejected:
        return "TemplateRejected";
    case ErrorKind::SecretRejected:
        return "SecretRejected";
    case ErrorKind::VariantRejected:
        return "VariantRejected";
    case ErrorKind::KeyRejected:
        return "KeyRejected";
    }
    return "Unknown";
}

QString FixedMessage(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::OutOfRange:
        return QStringLiteral("Range check error");
    case ErrorKind::IntegerOverflow:
        return QStringLiteral("Integer overflow");
    case ErrorKind::InvalidFloatOperation:
        return QStringLiteral("Invalid floating point operation");
    case ErrorKind::FloatDivisionByZero:
        return QStringLiteral("Floating point division by zero");
    case ErrorKind::FloatOverflow:
        return QStringLiteral("Floating point overflow");
    case ErrorKind::MemoryExhausted:
        return QStringLiteral("Out of memory");
    case ErrorKind::NoTimer:
        return QStringLiteral("Not enough timers available");
    case ErrorKind::TextBoxLineRejected:
        return QStringLiteral("RichEdit line insertion error");
    case ErrorKind::TextBoxLoadFailed:
        return QStringLiteral("Failed to Load Stream");
    case ErrorKind::TextBoxSaveFailed:
        return QStringLiteral("Failed to Save Stream");
    case ErrorKind::BitmapRejected:
        return QStringLiteral("Bitmap image is not valid");
    case ErrorKind::IntegerTextRejected:
    case ErrorKind::FloatTextRejected:
    case ErrorKind::FileNotCreated:
    case ErrorKind::FileNotOpened:
    case ErrorKind::SweepTextRejected:
    case ErrorKind::SweepTooLarge:
    case ErrorKind::OptionRejected:
    case ErrorKind::RunsTableRejected:
    case ErrorKind::RosterRejected:
    case ErrorKind::TemplateRejected:
    case ErrorKind::SecretRejected:
    case ErrorKind::VariantRejected:
    case ErrorKind::KeyRejected:
        break;
    }
    return QString();
}

// The parameter has been moved from by the time utf8_ is built, so utf8_ converts the member. This
// relies on message_ being declared before utf8_ in the class, because members are initialised in
// declaration order.
AppError::AppError(ErrorKind kind, QString message)
    : kind_(kind), message_(std::move(message)), utf8_(message_.toStdString()) {}

void Raise(ErrorKind kind) {
    throw AppError(kind, FixedMessage(kind));
}

void RaiseTextRejected(ErrorKind kind, const QString& text) {
    // Every kind but IntegerTextRejected gets the floating point wording.
    const QString message = kind == ErrorKind::IntegerTextRejected
                                ? QStringLiteral("'%1' is not a valid integer value")
                                : QStringLiteral("'%1' is not a valid floating point value");
    throw AppError(kind, message.arg(text));
}

void RaiseFileError(ErrorKind kind, const QString& fullPath, const QString& systemReason) {
    const QString message = kind == ErrorKind::FileNotCreated
                                ? QStringLiteral("Cannot create file \"%1\". %2")
                                : QStringLiteral("Cannot open file \"%1\". %2");
    // Both values go in with one arg call, so a path that itself contains "%2" is kept as it is;
    // chained calls would put the reason inside the path.
    throw AppError(kind, message.arg(fullPath, TrimReason(systemReason)));
}

} // namespace packetsim
