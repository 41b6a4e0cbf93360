#include "batch/OutputWriter.h"

#include "experiments/Figures.h"
#include "experiments/NumberFormat.h"

namespace packetsim {

namespace {

PointColumns WindowInitialValues() {
    PointSetting point;
    point.parameters = ModelParameters::defaults();
    for (std::size_t i = 0; i < ParameterCount; ++i) {
        point.values[i] = point.parameters.texts[i].toDouble(); // "." as separator
    }
    return PointColumns::of({point});
}

// A run of a batch without points still looks up its cells with at(), which would throw on an
// empty list.
PointColumns OrDefault(PointColumns points) {
    if (points.cells.empty()) {
        return WindowInitialValues();
    }
    return points;
}

} // namespace

PointColumns PointColumns::of(const std::vector<PointSetting>& points) {
    PointColumns columns;
    for (const auto& point : points) {
        columns.cells.push_back(point.cells());
        columns.labels.push_back(point.label);
    }
    return columns;
}

OutputWriter::OutputWriter(PointColumns points) : points_(OrDefault(std::move(points))) {}

std::unique_ptr<OutputWriter> MakeWriter(OutputFormat format, PointColumns points) {
    switch (format) {
    case OutputFormat::Csv:
        return MakeCsvWriter(std::move(points));
    case OutputFormat::Json:
        return MakeJsonWriter(std::move(points));
    case OutputFormat::Text:
        break;
    }
    // Text is returned after the switch, so every path returns a writer.
    return MakeTextWriter(std::move(points));
}

} // namespace packetsim
