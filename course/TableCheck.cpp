#include "course/TableCheck.h"

#include "course/Provenance.h"
#include "course/SeriesProvenance.h"
#include "course/VariantMatch.h"
#include "experiments/Figures.h"
#include "experiments/PairedDifference.h"
#include "experiments/RunStore.h"
#include "experiments/SeriesInput.h"
#include "experiments/SeriesReport.h"
#include "experiments/SeriesView.h"
#include "text/AppError.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <limits>

namespace packetsim {

namespace {

constexpr int LinesAfterTable = 3; // where its provenance line may stand
constexpr int MostNamedCells = 8;  // a reason names this many differing cells, then counts the rest

const QSet<QString>& FigureWordings() {
    static const QSet<QString> wordings = [] {
        QSet<QString> all;
        for (const Figure& figure : Figures()) {
            all.insert(FigureLabel(figure.name));
        }
        return all;
    }();
    return wordings;
}

bool IsFigureRow(const QStringList& cells) {
    return !cells.isEmpty() && FigureWordings().contains(cells.front());
}

// A table saved as text a cell a line: at most this many of its lines are read.
constexpr qsizetype MaxColumnLines = MaxTableRows * (static_cast<qsizetype>(MaxSeriesAxisValues) + 2);

bool IsWording(const QString& line) {
    return FigureWordings().contains(line.trimmed());
}

// A figure's cell as the window writes it ("13,4 ± 2,2", "—", "1e+06"):
// nothing of a heading or of a report's line, whose words and "=" or ":" end
// a table saved a cell a line.
bool LooksLikeCell(const QString& line) {
    static const QRegularExpression cell(QStringLiteral("^[-+−0-9.,eE ±—∞]*$|^[-+]?(inf|nan)$"));
    const QString trimmed = line.trimmed();
    return trimmed.size() <= 60 && cell.match(trimmed).hasMatch();
}

// What ends the lines of a table saved a cell a line: a provenance line, the
// heading of the next series, or a row of a table whose cells stand apart.
bool EndsCellLines(const QString& line) {
    if (IsSeriesProvenanceLine(line) || IsProvenanceLine(line) ||
        line.trimmed().startsWith(QStringLiteral("Серия прогонов:"))) {
        return true;
    }
    const QStringList cells = TableCells(line);
    return cells.size() > 1 && IsFigureRow(cells);
}

// A figure's wording alone on its line, and the line after it not another
// wording: the first row of a table saved a cell a line.
bool StartsCellLines(const QStringList& all, qsizetype k, qsizetype count) {
    return IsWording(all[k]) && !all[k].contains(u'\t') && k + 1 < count && !IsWording(all[k + 1]) &&
           !EndsCellLines(all[k + 1]);
}

// The columns a series' table has after its figures' wording: one a point,
// and «Разность» where two points are paired; none for a provenance that does not read.
std::optional<qsizetype> ColumnsOf(const QString& provenance) {
    const SeriesProvenanceReading reading = ReadSeriesProvenanceLine(provenance);
    if (!reading.provenance) {
        return std::nullopt;
    }
    qsizetype points = 1;
    for (const SeriesAxis& axis : reading.provenance->axes) {
        points *= std::max<qsizetype>(axis.axis.values.size(), 1);
        if (points > MaxColumnLines) {
            return std::nullopt;
        }
    }
    return points == 2 ? 3 : points;
}

// The cells as rows, each from a figure's wording to the next: the
// best a table whose columns are not known can be read.
std::vector<QStringList> RowsByWording(const QStringList& cells) {
    std::vector<QStringList> rows;
    for (const QString& cell : cells) {
        if (IsWording(cell) && static_cast<qsizetype>(rows.size()) < MaxTableRows) {
            rows.push_back({cell});
        } else if (!rows.empty()) {
            rows.back().append(cell);
        }
    }
    return rows;
}

// The table saved a cell a line whose first wording is at `k`; `k` is left
// past it and its provenance line.
FoundTable ReadCellLines(const QStringList& all, qsizetype count, qsizetype& k) {
    const qsizetype first = k;
    qsizetype end = k;
    while (end < count && end - first < MaxColumnLines) {
        if (all[end].trimmed().isEmpty()) {
            // An emptied cell, or the table's end: what follows the blanks tells.
            qsizetype next = end + 1;
            while (next < count && next - first < MaxColumnLines && all[next].trimmed().isEmpty()) {
                ++next;
            }
            if (next >= count || (!IsWording(all[next]) && !LooksLikeCell(all[next]))) {
                break;
            }
            end = next; // the blanks are cells: each line is looked at once
            continue;
        }
        if (EndsCellLines(all[end])) {
            break;
        }
        ++end;
    }
    qsizetype last = end;
    while (last > first && all[last - 1].trimmed().isEmpty()) {
        --last;
    }
    QStringList cells;
    for (qsizetype line = first; line < last; ++line) {
        cells.append(all[line].trimmed());
    }
    FoundTable table;
    table.line = static_cast<int>(first + 1);
    k = end;
    const qsizetype stop = std::min<qsizetype>(end + LinesAfterTable, count);
    for (qsizetype after = end; after < stop && !IsWording(all[after]); ++after) {
        if (IsSeriesProvenanceLine(all[after])) {
            table.provenance = all[after].left(MaxProvenanceLine + 1);
            k = after + 1;
            break;
        }
    }
    table.rows = RowsByWording(cells);
    const std::optional<qsizetype> columns = table.provenance ? ColumnsOf(*table.provenance) : std::nullopt;
    if (!columns) {
        return table; // its verdict comes from the provenance, whatever its rows
    }
    const qsizetype width = *columns + 1;
    bool fits = cells.size() % width == 0 && cells.size() / width <= MaxTableRows;
    for (qsizetype cell = 0; fits && cell < cells.size(); ++cell) {
        fits = IsWording(cells[cell]) == (cell % width == 0);
    }
    if (!fits) {
        table.fault = QStringLiteral("таблица сохранена как текст по ячейке в строке, и её %1 ячеек не "
                                     "складываются в строки по %2 (подпись и %3 столбцов)")
                          .arg(cells.size())
                          .arg(width)
                          .arg(*columns);
        return table;
    }
    table.rows.clear();
    for (qsizetype row = 0; row < cells.size(); row += width) {
        table.rows.push_back(cells.mid(row, width));
    }
    // Its heads stand just above its first row, the empty corner above them.
    for (qsizetype head = std::max<qsizetype>(first - *columns, 0); head < first; ++head) {
        const QString cell = all[head].trimmed();
        if (cell.isEmpty() || EndsCellLines(all[head]) || IsWording(cell)) {
            table.heads.clear();
        } else {
            table.heads.append(cell);
        }
    }
    if (!table.heads.isEmpty()) {
        table.line = static_cast<int>(first - table.heads.size() + 1);
    }
    return table;
}

// A cell as both sides compare it: decimal commas as points (the window
// writes the user's separator, the run made again points), blanks of any
// kind and number as one.
QString Comparable(const QString& cell) {
    return QString(cell).replace(u',', u'.').simplified();
}

TableVerdict Verdicted(const QString& student, Verdict verdict, const QString& reason) {
    return {student, verdict, reason, {}, {}, false, {}};
}

// Every value the series ran a parameter at: its axis's, or its base's.
QStringList SeriesValues(const SeriesProvenance& series, std::size_t parameter) {
    const auto axis =
        std::find_if(series.axes.begin(), series.axes.end(),
                     [parameter](const SeriesAxis& varied) { return varied.parameter == parameter; });
    return axis != series.axes.end() ? axis->axis.values
                                     : QStringList{ParameterValue(series.parameters, parameter)};
}

// a × b, or none past `most`.
std::optional<std::uint64_t> Product(std::uint64_t a, std::uint64_t b, std::uint64_t most) {
    if (a != 0 && b > most / a) {
        return std::nullopt;
    }
    const std::uint64_t product = a * b;
    return product <= most ? std::optional(product) : std::nullopt;
}

// Why the series is more than the check runs, or empty.
QString TooMuchWork(const SeriesProvenance& series, const TableCheckLimits& limits) {
    std::uint64_t points = 1;
    std::uint64_t packets = 0;
    const auto packetsOf = [](const QString& text) {
        bool ok = false;
        const std::uint64_t value = text.trimmed().toULongLong(&ok);
        return ok ? value : 0;
    };
    const std::size_t packetsParameter = static_cast<std::size_t>(Field::Paket);
    packets = packetsOf(series.parameters.texts[packetsParameter]);
    for (const SeriesAxis& axis : series.axes) {
        points =
            Product(points, static_cast<std::uint64_t>(axis.axis.values.size()), limits.maxRuns).value_or(0);
        if (axis.parameter == packetsParameter) {
            packets = 0;
            for (const QString& value : axis.axis.values) {
                packets = std::max(packets, packetsOf(value));
            }
        }
    }
    const std::uint64_t perPoint =
        series.precision ? std::max(series.precision->maxRuns, series.runsPerPoint) : series.runsPerPoint;
    const std::optional<std::uint64_t> runs = Product(points, perPoint, limits.maxRuns);
    if (points == 0 || !runs) {
        return QStringLiteral("серия заявляет больше %1 прогонов").arg(limits.maxRuns);
    }
    if (packets > limits.maxPackets) {
        return QStringLiteral("серия заявляет прогоны больше чем по %1 пакетов").arg(limits.maxPackets);
    }
    if (!Product(*runs, std::max<std::uint64_t>(packets, 1), limits.maxPacketRuns)) {
        return QStringLiteral("серия заявляет больше %1 пакетов за все прогоны").arg(limits.maxPacketRuns);
    }
    return {};
}

// The cells of the file's table that differ from the series made again, as a reason; empty for none.
QString DifferingCells(const FoundTable& found, const SeriesReportTable& again) {
    QStringList differ;
    int count = 0;
    const auto note = [&](const QString& what) {
        if (++count <= MostNamedCells) {
            differ << what;
        }
    };
    const QStringList heads = again.rows.front().mid(1);
    if (found.heads.size() != heads.size()) {
        note(QStringLiteral("столбцов %1 вместо %2").arg(found.heads.size()).arg(heads.size()));
    } else {
        for (qsizetype column = 0; column < heads.size(); ++column) {
            if (Comparable(found.heads[column]) != Comparable(heads[column])) {
                note(QStringLiteral("заголовок столбца %1 «%2»")
                         .arg(column + 1)
                         .arg(found.heads[column].left(40)));
            }
        }
    }
    std::vector<bool> used(found.rows.size(), false);
    for (std::size_t row = 1; row < again.rows.size(); ++row) {
        const QStringList& expected = again.rows[row];
        const auto mine = std::find_if(found.rows.begin(), found.rows.end(), [&](const QStringList& cells) {
            return cells.front() == expected.front();
        });
        if (mine == found.rows.end()) {
            note(QStringLiteral("нет строки «%1»").arg(expected.front()));
            continue;
        }
        used[static_cast<std::size_t>(mine - found.rows.begin())] = true;
        if (mine->size() != expected.size()) {
            note(QStringLiteral("«%1»: ячеек %2 вместо %3")
                     .arg(expected.front())
                     .arg(mine->size() - 1)
                     .arg(expected.size() - 1));
            continue;
        }
        for (qsizetype column = 1; column < expected.size(); ++column) {
            if (Comparable((*mine)[column]) != Comparable(expected[column])) {
                note(QStringLiteral("«%1» × «%2»").arg(expected.front(), heads.value(column - 1)));
            }
        }
    }
    for (std::size_t row = 0; row < found.rows.size(); ++row) {
        if (!used[row]) {
            note(QStringLiteral("лишняя строка «%1»").arg(found.rows[row].front()));
        }
    }
    if (count > MostNamedCells) {
        differ << QStringLiteral("и ещё %1").arg(count - MostNamedCells);
    }
    return differ.join(QStringLiteral("; "));
}

} // namespace

QStringList TableCells(const QString& line) {
    static const QRegularExpression wide(QStringLiteral("\\s{2,}"));
    QStringList cells = line.contains(u'\t') ? line.split(u'\t') : line.trimmed().split(wide);
    for (QString& cell : cells) {
        cell = cell.trimmed();
    }
    return cells;
}

std::vector<FoundTable> FindTables(const QStringList& all) {
    const qsizetype count = std::min<qsizetype>(all.size(), MaxScannedLines);
    std::vector<FoundTable> tables;
    qsizetype k = 0;
    while (k < count) {
        if (IsSeriesProvenanceLine(all[k])) {
            tables.push_back({static_cast<int>(k + 1), {}, {}, all[k].left(MaxProvenanceLine + 1), {}});
            ++k;
            continue;
        }
        if (StartsCellLines(all, k, count)) {
            tables.push_back(ReadCellLines(all, count, k));
            continue;
        }
        QStringList cells = TableCells(all[k]);
        if (!IsFigureRow(cells)) {
            ++k;
            continue;
        }
        FoundTable table;
        table.line = static_cast<int>(k + 1);
        if (k > 0 && !all[k - 1].trimmed().isEmpty() && !IsSeriesProvenanceLine(all[k - 1])) {
            table.heads = TableCells(all[k - 1]);
            if (!table.heads.isEmpty() && table.heads.front().isEmpty()) {
                table.heads.removeFirst(); // the corner above the figures' wording
            }
            table.line = static_cast<int>(k);
        }
        while (k < count && IsFigureRow(cells) && static_cast<qsizetype>(table.rows.size()) < MaxTableRows) {
            table.rows.push_back(std::move(cells));
            ++k;
            cells = k < count ? TableCells(all[k]) : QStringList();
        }
        const qsizetype end = std::min<qsizetype>(k + LinesAfterTable, count);
        for (qsizetype after = k; after < end && !IsFigureRow(TableCells(all[after])); ++after) {
            if (IsSeriesProvenanceLine(all[after])) {
                table.provenance = all[after].left(MaxProvenanceLine + 1);
                k = after + 1;
                break;
            }
        }
        tables.push_back(std::move(table));
    }
    return tables;
}

TableVerdict CheckTable(const FoundTable& table, const VariantsById& variants,
                        const std::optional<QString>& submitter, unsigned jobs,
                        const TableCheckLimits& limits, const std::atomic<bool>* cancel) {
    const QString handedIn = submitter.value_or(QString());
    if (table.rows.empty()) {
        return Verdicted(handedIn, Verdict::Unverifiable,
                         QStringLiteral("строка параметров серии без таблицы перед ней"));
    }
    if (!table.provenance) {
        return Verdicted(handedIn, Verdict::Unverifiable, QStringLiteral("нет строки параметров серии"));
    }
    const SeriesProvenanceReading reading = ReadSeriesProvenanceLine(*table.provenance);
    if (!reading.provenance) {
        return Verdicted(handedIn, Verdict::Unverifiable,
                         QStringLiteral("строка параметров серии повреждена: ") + reading.reason);
    }
    const SeriesProvenance& series = *reading.provenance;
    const VariantLookup lookup = LookUpVariant(series.variant, variants, submitter,
                                               {QStringLiteral("серия сделана не по варианту"),
                                                QStringLiteral("серия сделана по варианту студента %1")});
    if (!lookup.variant) {
        return Verdicted(lookup.student, lookup.verdict, lookup.reason);
    }
    const QString& named = lookup.student;
    const Variant& variant = *lookup.variant;
    if (series.variant->assignment != variant.assignment || series.variant->attempt != variant.attempt) {
        return Verdicted(named, Verdict::OtherVariant,
                         QStringLiteral("задание или вытягивание не те, что в варианте студента"));
    }
    if (const QString foreign =
            ForeignFields(variant, [&series](std::size_t i) { return SeriesValues(series, i); });
        !foreign.isEmpty()) {
        return Verdicted(named, Verdict::OtherVariant, QStringLiteral("поля не из варианта: ") + foreign);
    }
    if (table.fault) {
        return Verdicted(named, Verdict::Unverifiable, *table.fault);
    }
    if (!series.complete) {
        return Verdicted(named, Verdict::Unverifiable, QStringLiteral("серию прервали до конца"));
    }
    if (const QString tooMuch = TooMuchWork(series, limits); !tooMuch.isEmpty()) {
        return Verdicted(named, Verdict::Unverifiable,
                         tooMuch + QStringLiteral(": проверка столько не запускает"));
    }
    TableVerdict verdict = Verdicted(named, Verdict::Genuine, QString());
    const SeriesPlan plan = PlanOf(series);
    SeriesRuns runs;
    try {
        CheckSeriesInput(plan);
        runs = plan.runs();
    } catch (const AppError& error) {
        return Verdicted(named, Verdict::Edited,
                         QStringLiteral("с этими параметрами серия не запускается: ") + error.message());
    }
    runs.maxTicks = limits.maxTicks;
    const bool paired = runs.points.size() == 2;
    RunStore store;
    std::atomic<bool> stopped = false;
    SeriesControl control;
    control.jobs = std::max(jobs, 1U);
    control.cancel = cancel;
    control.take = [&](const RunResult& run) {
        if (run.error && run.error->kind == QLatin1String("TickLimit")) {
            stopped = true;
        }
        if (paired) {
            store.add(run);
        }
    };
    SeriesResult result;
    std::vector<FigureSummary> differences;
    try {
        result = RunSeries(runs, control);
        differences = paired ? PairedDifferences(store, 0, 1) : std::vector<FigureSummary>{};
    } catch (const AppError& error) {
        return Verdicted(named, Verdict::Unverifiable,
                         QStringLiteral("серию не удалось повторить: ") + error.message());
    }
    if (stopped) {
        return Verdicted(named, Verdict::Unverifiable,
                         QStringLiteral("прогон серии не уложился в %1 тактов").arg(limits.maxTicks));
    }
    const SeriesView view(plan.sweepAxes(), runs, result);
    const QString differ = DifferingCells(table, SeriesTable(view, differences));
    if (!differ.isEmpty()) {
        verdict.verdict = Verdict::Edited;
        verdict.reason = QStringLiteral("не совпадают ячейки таблицы: ") + differ;
    }
    verdict.ownVariant = plan.seed == variant.seed;
    verdict.plan = plan;
    verdict.result = std::move(result);
    verdict.differences = std::move(differences);
    return verdict;
}

std::vector<TableVerdict> CheckTables(const std::vector<FoundTable>& tables, const VariantsById& variants,
                                      const std::optional<QString>& submitter, unsigned jobs,
                                      const TableCheckLimits& limits, const std::atomic<bool>* cancel) {
    std::vector<TableVerdict> verdicts;
    std::uint64_t left = limits.maxRunsPerFile;
    for (std::size_t k = 0; k < std::min(tables.size(), MaxTablesPerFile); ++k) {
        if (cancel != nullptr && cancel->load()) {
            break;
        }
        TableCheckLimits within = limits;
        within.maxRuns = std::min(limits.maxRuns, left);
        verdicts.push_back(CheckTable(tables[k], variants, submitter, jobs, within, cancel));
        if (verdicts.back().result) {
            left -= std::min(left, verdicts.back().result->runsDone);
        }
    }
    return verdicts;
}

} // namespace packetsim
