#include "RecordingWindow.h"

#include "model/InitialFields.h"
#include "text/NumberText.h"

#include <algorithm>
#include <utility>

namespace packetsim::test {

namespace {

// The enum value is the index, so the names must keep the order of Field; the assertion checks
// only how many there are.
const char* FieldName(Field field) {
    static const char* const names[] = {"T1", "T2", "T3", "T4",    "T5",   "T6",
                                        "EA", "EB", "EP", "Paket", "Temp", "TTT"};
    static_assert(std::size(names) == FieldCount);
    return names[static_cast<int>(field)];
}

} // namespace

LocaleFormats CommaFormats() {
    LocaleFormats formats = LocaleFormats::defaults();
    formats.decimalSeparator = u',';
    return formats;
}

std::map<Field, QString> DefaultFields() {
    std::map<Field, QString> fields;
    for (const InitialField& initial : InitialFields) {
        fields[initial.field] = QString::fromUtf16(initial.text);
    }
    return fields;
}

const char* LinkName(Link link) {
    static const char* const names[] = {"AB1", "AB2", "BC1", "BC2"};
    return names[static_cast<int>(link)];
}

RecordingWindow::RecordingWindow() : fields(DefaultFields()), now(QDate(2024, 3, 5), QTime(14, 7, 9)) {}

std::vector<std::string> RecordingWindow::take() {
    return std::exchange(calls, {});
}

int RecordingWindow::postCount(Notification notification) const {
    return static_cast<int>(std::count(posts.begin(), posts.end(), notification));
}

void RecordingWindow::record(std::string line) const {
    if (recording) {
        calls.push_back(std::move(line));
    }
}

QString RecordingWindow::fieldText(Field field) const {
    record(std::string("read ") + FieldName(field));
    return fields.at(field);
}

void RecordingWindow::setLinkCaption(Link link, const QString& text) {
    captions[static_cast<int>(link)] = text;
    record(std::string("caption ") + LinkName(link) + " " + text.toStdString());
}

void RecordingWindow::setLinkDuration(Link link, double duration) {
    captions[static_cast<int>(link)] = FixedText(duration, 6);
    record(std::string("duration ") + LinkName(link) + " " + FixedText(duration, 0).toStdString());
}

void RecordingWindow::setLinkColor(Link link, CaptionColor color) {
    colors[static_cast<int>(link)] = color;
    record(std::string("color ") + LinkName(link) + (color == CaptionColor::Red ? " red" : " text"));
}

void RecordingWindow::setBarMaximum(Bar bar, std::int32_t maximum) {
    barMaxima[static_cast<int>(bar)] = maximum;
    static const char* const names[] = {"EA", "EB", "C"};
    record(std::string("bar ") + names[static_cast<int>(bar)] + " " + std::to_string(maximum));
}

void RecordingWindow::setTimerInterval(std::uint32_t milliseconds) {
    timerInterval = milliseconds;
    record("interval " + std::to_string(milliseconds));
}

void RecordingWindow::setTimerEnabled(bool enabled) {
    timer = enabled;
    record(enabled ? "timer on" : "timer off");
}

void RecordingWindow::setStopEnabled(bool enabled) {
    stopEnabled = enabled;
    record(enabled ? "stop on" : "stop off");
}

void RecordingWindow::post(Notification notification) {
    posts.push_back(notification);
    record(std::string("post ") + NotificationName(notification));
}

bool RecordingWindow::failuresEnabled() const {
    record("read cbSboi");
    return failures;
}

void RecordingWindow::clearReport() {
    report.clear();
    record("clear report");
}

void RecordingWindow::appendReportLine(const QString& line) {
    report.append(line);
    record("append " + line.toStdString());
}

void RecordingWindow::formatReportHead(int length) {
    formattedHeads.push_back(length);
    record("format " + std::to_string(length));
}

} // namespace packetsim::test
