#pragma once
// What the series window needs of the main window: its fields as typed, its
// regional formats and date, and its report box for a table.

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
    // Lines of fixed-width text, appended so that they line up as the report's columns do.
    virtual void appendReportTable(const QStringList& lines) = 0;

  protected:
    SeriesHost() = default;
    SeriesHost(const SeriesHost&) = default;
    SeriesHost& operator=(const SeriesHost&) = default;
    ~SeriesHost() = default;
};

} // namespace packetsim
