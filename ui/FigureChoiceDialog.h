#pragma once
// Which figures' charts a series document holds: a list of every figure with
// a check box each, worked from the keyboard (arrows, Space, Enter).

#include <QDialog>

#include <cstddef>
#include <vector>

class QListWidget;

namespace packetsim {

class FigureChoiceDialog : public QDialog {
    Q_OBJECT
  public:
    // `chosen`: indexes into Figures(), checked at first; the first of them is
    // the current row.
    FigureChoiceDialog(const std::vector<std::size_t>& chosen, QWidget* parent = nullptr);

    // The checked figures, in the order of Figures().
    std::vector<std::size_t> chosen() const;
    void setChosen(const std::vector<std::size_t>& chosen);

  private:
    QListWidget* list_;
};

} // namespace packetsim
