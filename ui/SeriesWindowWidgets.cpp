#include "ui/SeriesWindowWidgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>

#include <algorithm>

namespace packetsim {

namespace {

// Room to type any count: the cap is told, not enforced by refused keys.
constexpr int TypedMost = 999'999'999;

} // namespace

void OfferRunCounts(QSpinBox& box, QLabel& note, RunCountRange range) {
    box.setRange(range.least, TypedMost);
    box.setValue(range.initial);
    box.setToolTip(QStringLiteral("От %1 до %2 прогонов в точке").arg(range.least).arg(range.most));
    QObject::connect(&box, &QSpinBox::valueChanged, &note, [&box, &note, most = range.most](int value) {
        if (value > most) {
            box.setValue(most);
            note.setText(QStringLiteral("%1 — больше предела: взято %2").arg(value).arg(most));
        } else if (value < most) {
            note.clear();
        }
    });
}

void ShowCells(QTableWidget& table, const SeriesTableCells& cells) {
    table.clear();
    table.setRowCount(static_cast<int>(cells.rowHeaders.size()));
    table.setColumnCount(static_cast<int>(cells.columns.size()));
    table.setVerticalHeaderLabels(cells.rowHeaders);
    for (std::size_t c = 0; c < cells.columns.size(); ++c) {
        const auto column = static_cast<int>(c);
        auto* header = new QTableWidgetItem(cells.columnHeaders.value(column));
        header->setToolTip(cells.columnTips.value(column));
        table.setHorizontalHeaderItem(column, header);
        for (qsizetype row = 0; row < cells.columns[c].size(); ++row) {
            table.setItem(static_cast<int>(row), column, new QTableWidgetItem(cells.columns[c][row]));
        }
    }
    table.resizeColumnsToContents();
    table.resizeRowsToContents();
}

void GreyCells(QTableWidget& table, bool grey) {
    const QBrush text = grey ? table.palette().brush(QPalette::Disabled, QPalette::Text) : QBrush();
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            if (QTableWidgetItem* item = table.item(row, column)) {
                item->setForeground(text);
            }
        }
    }
}

void FitTableWidth(QSplitter& split, const QTableWidget& table) {
    if (split.count() != 2) {
        return;
    }
    const QList<int> sizes = split.sizes();
    const int total = sizes[0] + sizes[1];
    const int needed = table.verticalHeader()->sizeHint().width() + table.horizontalHeader()->length() +
                       2 * table.frameWidth() + table.verticalScrollBar()->sizeHint().width();
    const int width = std::min(needed, total - split.widget(1)->minimumSizeHint().width());
    split.setSizes({width, total - width});
}

} // namespace packetsim
