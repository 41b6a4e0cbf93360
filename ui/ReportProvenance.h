#pragma once
// While a student's variant is open, or the user asked for it («Записывать
// параметры в отчёт»), every report gets its provenance line below it: what
// the run read at its Start, whether the failures switch changed while it
// went on, where it began in the stream, the variant and the program. With
// neither, the reports stay as they always were.

#include "course/Provenance.h"
#include "course/SeriesProvenance.h"
#include "course/Variant.h"

#include <QObject>
#include <QString>

#include <optional>

namespace packetsim {

class RunSession;
class TForm1;

class ReportProvenance : public QObject {
    Q_OBJECT
  public:
    ReportProvenance(RunSession& session, TForm1& form1, QString version, QObject* parent = nullptr);

    // The variant the runs are made under from the next Start on.
    void setVariant(const Variant& variant);
    const std::optional<Variant>& variant() const { return variant_; }

    // The menu's switch: lines without a variant too.
    void setAlwaysRecording(bool on) { alwaysRecording_ = on; }
    // Whether the next report gets its line.
    bool recording() const { return alwaysRecording_ || variant_.has_value(); }

    // The line below a series' table while lines are written: `series` with
    // the variant open now and the program's version; none otherwise.
    std::optional<QString> seriesLine(SeriesProvenance series) const;

    // The provenance of the run that began last, once one has.
    const std::optional<Provenance>& lastRun() const { return lastRun_; }

  private:
    void runStarted();
    void failuresSwitched();
    void runFinished();

    RunSession& session_;
    TForm1& form1_;
    QString version_;
    std::optional<Variant> variant_;
    bool alwaysRecording_ = false;
    std::optional<Provenance> lastRun_;
};

} // namespace packetsim
