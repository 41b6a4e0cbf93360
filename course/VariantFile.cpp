#include "course/VariantFile.h"

#include "course/CourseVariants.h"
#include "course/TextDecoding.h"
#include "experiments/SeriesInput.h"
#include "text/AppError.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QStringDecoder>

#include <limits>
#include <map>

namespace packetsim {

namespace {

constexpr QLatin1StringView VersionLine("packetsim variant 1");
constexpr qsizetype MaxLines = 100;

[[noreturn]] void Refuse(int line, const QString& reason) {
    throw AppError(ErrorKind::VariantRejected,
                   QStringLiteral("Файл варианта, строка %1: %2.").arg(line).arg(reason));
}

QByteArray CheckCode(const QByteArray& content, const CourseSecret& secret) {
    // A key of its own, so that no check code is ever an HMAC a variant's draw also uses.
    const QByteArray key = QMessageAuthenticationCode::hash(QByteArrayLiteral("packetsim variant check key"),
                                                            secret.bytes(), QCryptographicHash::Sha256);
    return QMessageAuthenticationCode::hash(content, key, QCryptographicHash::Sha256).toHex();
}

QString TaskText(const TaskPlan& task) {
    QString text = task.parameter ? ParameterOption(*task.parameter) : QStringLiteral("runs");
    if (!task.values.isEmpty()) {
        text += QStringLiteral(": ") + task.values.join(QStringLiteral("; "));
    }
    return text;
}

// The lines of a file, without their ends, and the content the check code covers.
struct FileLines {
    QStringList lines;
    QByteArray checked; // the lines before "check = " as WriteVariantFile writes them, each with "\n"
    QString check;
    int checkLine = 0;
};

FileLines SplitLines(QByteArrayView bytes) {
    if (bytes.size() > MaxVariantFileBytes) {
        throw AppError(
            ErrorKind::VariantRejected,
            QStringLiteral("Файл варианта больше %1 КиБ: это не вариант.").arg(MaxVariantFileBytes / 1024));
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes = bytes.sliced(3);
    }
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        throw AppError(ErrorKind::VariantRejected,
                       QStringLiteral("Файл варианта не в UTF-8: это не вариант."));
    }
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    FileLines file;
    file.lines = text.split(u'\n');
    while (!file.lines.isEmpty() && file.lines.back().isEmpty()) {
        file.lines.removeLast();
    }
    if (file.lines.size() > MaxLines) {
        Refuse(MaxLines + 1, QStringLiteral("строк больше %1: это не вариант").arg(MaxLines));
    }
    return file;
}

class VariantReader {
  public:
    explicit VariantReader(QByteArrayView bytes) : file_(SplitLines(bytes)) {}

    Variant read();
    const FileLines& file() const { return file_; }

  private:
    void readLine(int line, const QString& key, const QString& value);
    void readTask(int line, const QString& number, const QString& value);
    QString text(int line, const QString& key, const QString& value, bool required) const;
    QString parameterValue(int line, std::size_t parameter, const QString& value) const;
    std::uint64_t integer(int line, const QString& key, const QString& value, std::uint64_t below) const;

    FileLines file_;
    Variant variant_;
    std::map<QString, int> keys_; // each key read, and its line
};

Variant VariantReader::read() {
    if (file_.lines.isEmpty() || file_.lines.front() != VersionLine) {
        static const QRegularExpression other(QStringLiteral("^packetsim variant ([0-9]{1,6})$"));
        const auto match = other.match(file_.lines.isEmpty() ? QString() : file_.lines.front());
        Refuse(1, match.hasMatch()
                      ? QStringLiteral("версия %1 этой программе неизвестна; она читает версию 1")
                            .arg(match.captured(1))
                      : QStringLiteral("это не файл варианта: первая строка не «%1»").arg(VersionLine));
    }
    static const QRegularExpression keyValue(QStringLiteral("^([A-Za-z0-9 ]+?) =(?: (.*))?$"));
    for (qsizetype k = 0; k < file_.lines.size(); ++k) {
        const int line = static_cast<int>(k + 1);
        if (file_.checkLine > 0) {
            Refuse(line, QStringLiteral("после кода проверки ничего быть не должно"));
        }
        if (k == 0) {
            file_.checked = file_.lines[k].toUtf8() + '\n';
            continue;
        }
        const auto match = keyValue.match(file_.lines[k]);
        if (!match.hasMatch()) {
            Refuse(line, QStringLiteral("нужно «ключ = значение»"));
        }
        // Blanks an editor added or took away around a value change nothing.
        const QString value = match.captured(2).trimmed();
        readLine(line, match.captured(1), value);
        if (file_.checkLine == 0) {
            file_.checked += (match.captured(1) + QStringLiteral(" = ") + value).toUtf8() + '\n';
        }
    }
    for (const QString& key : {QStringLiteral("assignment"), QStringLiteral("id"), QStringLiteral("name"),
                               QStringLiteral("group"), QStringLiteral("seed"), QStringLiteral("attempt")}) {
        if (keys_.count(key) == 0) {
            Refuse(static_cast<int>(file_.lines.size()), QStringLiteral("нет строки «%1 = …»").arg(key));
        }
    }
    for (std::size_t parameter = 0; parameter <= FailuresParameter; ++parameter) {
        if (keys_.count(ParameterOption(parameter)) == 0) {
            Refuse(static_cast<int>(file_.lines.size()),
                   QStringLiteral("нет строки «%1 = …»").arg(ParameterOption(parameter)));
        }
    }
    if (file_.checkLine == 0) {
        Refuse(static_cast<int>(file_.lines.size()), QStringLiteral("нет кода проверки «check = …» в конце"));
    }
    return std::move(variant_);
}

QString VariantReader::text(int line, const QString& key, const QString& value, bool required) const {
    if (required && value.isEmpty()) {
        Refuse(line, QStringLiteral("«%1» пусто").arg(key));
    }
    if (value.size() > MaxRosterField) {
        Refuse(line, QStringLiteral("«%1» длиннее %2 знаков").arg(key).arg(MaxRosterField));
    }
    for (const QChar c : value) {
        if (IsControlCharacter(c)) {
            Refuse(line, QStringLiteral("в «%1» недопустимый знак").arg(key));
        }
    }
    return value;
}

std::uint64_t VariantReader::integer(int line, const QString& key, const QString& value,
                                     std::uint64_t below) const {
    static const QRegularExpression digits(QStringLiteral("^(0|[1-9][0-9]{0,15})$"));
    bool ok = digits.match(value).hasMatch();
    const std::uint64_t number = ok ? value.toULongLong(&ok) : 0;
    if (!ok || number >= below) {
        Refuse(line, QStringLiteral("«%1» — не целое число от 0 до %2").arg(key).arg(below - 1));
    }
    return number;
}

QString VariantReader::parameterValue(int line, std::size_t parameter, const QString& value) const {
    if (parameter == FailuresParameter) {
        if (value != QLatin1String("on") && value != QLatin1String("off")) {
            Refuse(line, QStringLiteral("«failures» — on или off"));
        }
        return value;
    }
    if (ParameterSpecs()[parameter].kind == ParameterKind::Float) {
        static const QRegularExpression decimal(QStringLiteral("^-?[0-9]{1,9}(\\.[0-9]{1,9})?$"));
        if (!decimal.match(value).hasMatch()) {
            Refuse(line,
                   QStringLiteral("«%1» — не десятичное число с точкой").arg(ParameterOption(parameter)));
        }
        return value;
    }
    integer(line, ParameterOption(parameter), value,
            std::uint64_t{std::numeric_limits<std::int32_t>::max()} + 1);
    return value;
}

void VariantReader::readTask(int line, const QString& number, const QString& value) {
    static const QRegularExpression task(QStringLiteral("^([A-Za-z0-9]+)(?:: (.+))?$"));
    const auto match = task.match(value);
    const int index = static_cast<int>(integer(line, QStringLiteral("task"), number, MaxTemplateTasks + 1));
    if (!match.hasMatch() || index < 1) {
        Refuse(line, QStringLiteral("задание — «task N = параметр: значение; значение…»"));
    }
    TaskPlan plan{index, ParameterOfOption(match.captured(1)), {}, 0};
    const bool runs = match.captured(1) == QLatin1String("runs");
    if (!plan.parameter && !runs) {
        Refuse(line, QStringLiteral("«%1» — не параметр").arg(match.captured(1)));
    }
    const QStringList values =
        match.captured(2).isEmpty() ? QStringList() : match.captured(2).split(QStringLiteral("; "));
    if (values.size() > MaxTaskValues) {
        Refuse(line, QStringLiteral("значений больше %1").arg(MaxTaskValues));
    }
    for (const QString& each : values) {
        plan.values.append(runs ? QString::number(integer(line, QStringLiteral("runs"), each,
                                                          std::uint64_t{MaxRunsPerPoint} + 1))
                                : parameterValue(line, *plan.parameter, each));
        if (runs && plan.values.back() == u'0') {
            Refuse(line, QStringLiteral("число прогонов 0"));
        }
    }
    variant_.tasks.push_back(std::move(plan));
}

void VariantReader::readLine(int line, const QString& key, const QString& value) {
    if (const auto earlier = keys_.find(key); earlier != keys_.end()) {
        Refuse(line, QStringLiteral("«%1» уже было в строке %2").arg(key).arg(earlier->second));
    }
    keys_.emplace(key, line);
    if (key == QLatin1String("check")) {
        static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
        if (!hex.match(value).hasMatch()) {
            Refuse(line, QStringLiteral("код проверки — 64 шестнадцатеричные цифры"));
        }
        file_.check = value;
        file_.checkLine = line;
    } else if (key == QLatin1String("assignment")) {
        variant_.assignment = text(line, key, value, true);
    } else if (key == QLatin1String("id")) {
        variant_.student.id = text(line, key, value, true);
    } else if (key == QLatin1String("name")) {
        variant_.student.name = text(line, key, value, true);
    } else if (key == QLatin1String("group")) {
        variant_.student.group = text(line, key, value, false);
    } else if (key == QLatin1String("seed")) {
        variant_.seed = integer(line, key, value, std::uint64_t{1} << 53);
    } else if (key == QLatin1String("attempt")) {
        variant_.attempt = static_cast<std::uint32_t>(integer(line, key, value, MaxVariantAttempts));
    } else if (key.startsWith(QLatin1String("task "))) {
        readTask(line, key.mid(5), value);
    } else if (const auto parameter = ParameterOfOption(key)) {
        SetParameterValue(variant_.parameters, *parameter, parameterValue(line, *parameter, value));
    } else {
        Refuse(line, QStringLiteral("ключ «%1» этой программе неизвестен").arg(key));
    }
}

} // namespace

QByteArray WriteVariantFile(const Variant& variant, const CourseSecret& secret) {
    QString text = VersionLine + u'\n';
    const auto add = [&text](const QString& key, const QString& value) {
        text += key + QStringLiteral(" = ") + value.trimmed() + u'\n';
    };
    add(QStringLiteral("assignment"), variant.assignment);
    add(QStringLiteral("id"), variant.student.id);
    add(QStringLiteral("name"), variant.student.name);
    add(QStringLiteral("group"), variant.student.group);
    add(QStringLiteral("seed"), QString::number(variant.seed));
    add(QStringLiteral("attempt"), QString::number(variant.attempt));
    for (std::size_t parameter = 0; parameter <= FailuresParameter; ++parameter) {
        add(ParameterOption(parameter), ParameterValue(variant.parameters, parameter));
    }
    for (const TaskPlan& task : variant.tasks) {
        add(QStringLiteral("task %1").arg(task.task), TaskText(task));
    }
    QByteArray content = text.toUtf8();
    return content + "check = " + CheckCode(content, secret) + '\n';
}

Variant ReadVariantFile(QByteArrayView bytes) {
    return VariantReader(bytes).read();
}

bool VariantCheckHolds(QByteArrayView bytes, const CourseSecret& secret) {
    VariantReader reader(bytes);
    reader.read();
    const QByteArray expected = CheckCode(reader.file().checked, secret);
    const QByteArray given = reader.file().check.toLatin1();
    // Compared in full, whatever differs first, so the time says nothing of where.
    unsigned char difference = 0;
    for (qsizetype k = 0; k < expected.size(); ++k) {
        difference |= static_cast<unsigned char>(expected[k] ^ given[k]);
    }
    return difference == 0;
}

Variant LoadVariantFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        RaiseFileError(ErrorKind::FileNotOpened, QFileInfo(path).absoluteFilePath(), file.errorString());
    }
    const QByteArray bytes = file.read(MaxVariantFileBytes + 1);
    try {
        return ReadVariantFile(bytes);
    } catch (const AppError& error) {
        throw AppError(error.kind(),
                       QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), error.message()));
    }
}

} // namespace packetsim
