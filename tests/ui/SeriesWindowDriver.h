#pragma once
// The series window's choices made as a user makes them, through its
// widgets found by name, for the tests and the screenshots.

#include "experiments/ModelParameters.h"
#include "ui/SeriesWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

#include <cstdint>
#include <optional>

namespace packetsim::test {

template <class Widget> Widget& SeriesWidget(SeriesWindow& window, const char* name) {
    auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        qFatal("the series window has no %s", name);
    }
    return *widget;
}

// The parameter by its index in ParameterSpecs() (FailuresParameter for the check box).
inline void Choose(SeriesWindow& window, std::size_t parameter, const QString& values) {
    SeriesWidget<QComboBox>(window, "SeriesParameter").setCurrentIndex(static_cast<int>(parameter));
    SeriesWidget<QLineEdit>(window, "SeriesValues").setText(values);
}

inline void ChooseSecond(SeriesWindow& window, std::optional<std::size_t> parameter,
                         const QString& values = {}) {
    SeriesWidget<QComboBox>(window, "SecondSeriesParameter")
        .setCurrentIndex(parameter ? static_cast<int>(*parameter) + 1 : 0);
    SeriesWidget<QLineEdit>(window, "SecondSeriesValues").setText(values);
}

inline void SetRunsPerPoint(SeriesWindow& window, int runs) {
    SeriesWidget<QSpinBox>(window, "SeriesRuns").setValue(runs);
}

// «Точность: до ±» `percent` %, up to `maxRuns` a point; none: unchecked.
inline void SetPrecision(SeriesWindow& window, std::optional<double> percent, int maxRuns = 10000) {
    SeriesWidget<QCheckBox>(window, "SeriesPrecision").setChecked(percent.has_value());
    if (percent) {
        SeriesWidget<QDoubleSpinBox>(window, "SeriesPercent").setValue(*percent);
    }
    SeriesWidget<QSpinBox>(window, "SeriesMaxRuns").setValue(maxRuns);
}

inline void SetSeed(SeriesWindow& window, std::uint64_t seed) {
    SeriesWidget<QLineEdit>(window, "SeriesSeed").setText(QString::number(seed));
}

inline void ChooseFigure(SeriesWindow& window, int figure) {
    SeriesWidget<QComboBox>(window, "SeriesFigure").setCurrentIndex(figure);
}

// The means over the points (0) or the histogram of point `view` − 1.
inline void ChooseView(SeriesWindow& window, int view) {
    SeriesWidget<QComboBox>(window, "SeriesView").setCurrentIndex(view);
}

} // namespace packetsim::test
