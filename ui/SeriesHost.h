#pragma once
// What the series window needs of the main window: its fields as typed, its
// regional formats and date, and its report box for a table.

#include "experiments/SeriesReport.h"
#include "model/ModelWindow.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace packetsim {

class SeriesHost {
  public:
    virtual QString fieldText(Field field) const = 0;
    virtual bool failuresEnabled() const = 0;
    virtual const LocaleFormats& formats() const = 0;
    virtual QDateTime currentDateTime() const = 0;
    // A series' table in the report's face: its heading lines, the table,
    // and below it `note` (its provenance) where not empty.
    virtual void appendReportTable(const SeriesReportTable& table, const QString& note) = 0;

  protected:
    SeriesHost() = default;
    SeriesHost(const SeriesHost&) = default;
    SeriesHost& operator=(const SeriesHost&) = default;
    ~SeriesHost() = default;
};

} // namespace packetsim
