#include "ui/GradebookTable.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableWidget>

namespace packetsim {

namespace {

enum Column { FileColumn, StudentColumn, ItemColumn, VerdictColumn, ReasonColumn, ColumnCount };

// Light grounds that dark text stays readable on, the verdict's word beside
// the colour for those who do not tell the colours apart.
QColor VerdictGround(Verdict verdict) {
    switch (verdict) {
    case Verdict::Genuine:
        return {0xd8, 0xf0, 0xd8};
    case Verdict::Edited:
        return {0xf6, 0xd0, 0xd0};
    case Verdict::OtherVariant:
        return {0xfa, 0xe2, 0xc0};
    case Verdict::Unverifiable:
        break;
    }
    return {0xe4, 0xe4, 0xe4};
}

} // namespace

QString VerdictCaption(Verdict verdict) {
    switch (verdict) {
    case Verdict::Genuine:
        return QStringLiteral("подлинный (genuine)");
    case Verdict::Edited:
        return QStringLiteral("изменён (edited)");
    case Verdict::OtherVariant:
        return QStringLiteral("чужой вариант (other-variant)");
    case Verdict::Unverifiable:
        break;
    }
    return QStringLiteral("не проверяется (unverifiable)");
}

QString ItemCaption(const QString& item) {
    const QString number = item.section(u' ', 1);
    if (item.startsWith(QLatin1String("reports "))) {
        return QStringLiteral("отчёты ") + QString(number).replace(u'-', QChar(0x2013));
    }
    if (item.startsWith(QLatin1String("report "))) {
        return QStringLiteral("отчёт ") + number;
    }
    if (item.startsWith(QLatin1String("table "))) {
        return QStringLiteral("таблица ") + number;
    }
    return item.isEmpty() ? QStringLiteral("—") : item;
}

QString ShownWorkFile(const QString& file, const QStringList& chosen) {
    for (const QString& work : chosen) {
        QString folder = QDir::fromNativeSeparators(work);
        if (folder.endsWith(u'/') && folder.size() > 1) {
            folder.chop(1); // as the search names what it finds
        }
        if (file.startsWith(folder + u'/')) {
            return QDir::toNativeSeparators(QFileInfo(folder).fileName() + file.mid(folder.size()));
        }
    }
    return QFileInfo(file).fileName();
}

void PrepareGradebookTable(QTableWidget& table) {
    table.setColumnCount(ColumnCount);
    table.setHorizontalHeaderLabels({QStringLiteral("Файл"), QStringLiteral("Студент"),
                                     QStringLiteral("Работа"), QStringLiteral("Вердикт"),
                                     QStringLiteral("Причина")});
    QHeaderView* header = table.horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    table.setColumnWidth(FileColumn, 330);
    table.setColumnWidth(StudentColumn, 190);
    table.setColumnWidth(ItemColumn, 75);
    table.setColumnWidth(VerdictColumn, 240);
    table.verticalHeader()->setVisible(false);
}

void ShowGradebook(QTableWidget& table, const std::vector<CheckedItem>& items,
                   const std::map<QString, QString>& names, const QStringList& chosen) {
    table.clearContents();
    table.setRowCount(static_cast<int>(items.size()));
    for (std::size_t k = 0; k < items.size(); ++k) {
        const CheckedItem& item = items[k];
        const auto row = static_cast<int>(k);
        const auto name = names.find(item.student);
        const QString student =
            name == names.end() ? item.student : item.student + QStringLiteral(" ") + name->second;
        const QString cells[ColumnCount] = {ShownWorkFile(item.file, chosen), student, ItemCaption(item.item),
                                            VerdictCaption(item.verdict), item.reason};
        for (int column = 0; column < ColumnCount; ++column) {
            auto* cell = new QTableWidgetItem(cells[column]);
            // The whole path where the cell shows it from its folder on.
            cell->setToolTip(column == FileColumn ? QDir::toNativeSeparators(item.file) : cells[column]);
            table.setItem(row, column, cell);
        }
        QTableWidgetItem* verdict = table.item(row, VerdictColumn);
        verdict->setBackground(VerdictGround(item.verdict));
        verdict->setForeground(QColor(Qt::black));
        QFont bold = verdict->font();
        bold.setBold(true);
        verdict->setFont(bold);
    }
    table.resizeRowsToContents();
}

} // namespace packetsim
