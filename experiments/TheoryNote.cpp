#include "experiments/TheoryNote.h"

#include "experiments/Figures.h"
#include "experiments/SeriesTheory.h"

#include <map>
#include <utility>

namespace packetsim {

namespace {

FigureKind KindOf(const std::string& name) {
    for (const FigureKind kind : {FigureKind::Exact, FigureKind::Approximate, FigureKind::SimulationOnly}) {
        if (name == FigureKindName(kind)) {
            return kind;
        }
    }
    return FigureKind::SimulationOnly;
}

// Three digits: the theory is no more precise than the runs it stands beside.
QString Number(double value, QChar decimalSeparator) {
    return QString::number(value, 'g', 3).replace(u'.', decimalSeparator);
}

QString Points(const QStringList& captions, const std::vector<std::size_t>& points) {
    QStringList named;
    for (const std::size_t point : points) {
        if (point < static_cast<std::size_t>(captions.size()) &&
            !captions[static_cast<qsizetype>(point)].isEmpty()) {
            named.append(captions[static_cast<qsizetype>(point)]);
        }
    }
    return named.isEmpty() ? QString() : QStringLiteral(" при ") + named.join(QStringLiteral(", "));
}

// Why a figure's runs lie below (or above) the theory's steady state.
QString Reason(const std::string& figure, bool below) {
    if (figure == "meanQueueA") {
        return below ? QStringLiteral("прогон начинается с пустого накопителя, и его средняя очередь ниже "
                                      "установившейся, которую даёт теория")
                     : QStringLiteral("приближённая формула здесь занижает очередь");
    }
    if (figure.starts_with("utilisation")) {
        return below ? QStringLiteral("теория говорит об установившемся режиме, а прогон начинается с пустой "
                                      "сети и кончается, пока каналы AB уже простаивают")
                     : QStringLiteral("теория здесь занижает загрузку");
    }
    return below ? QStringLiteral("моделирование ниже теории") : QStringLiteral("моделирование выше теории");
}

} // namespace

QString TheoryCellText(const TheoryCell& cell, const FigureSummary& simulated, QChar decimalSeparator) {
    const FigureKind kind = KindOf(cell.kind);
    if (!cell.value) {
        if (kind == FigureKind::SimulationOnly) {
            return FigureKindLabel(kind);
        }
        return QStringLiteral("нет (%1): ρ ≥ 1").arg(FigureKindLabel(kind));
    }
    return QStringLiteral("%1 (%2): %3")
        .arg(Number(*cell.value, decimalSeparator), FigureKindLabel(kind),
             VerdictText(VerdictOf(cell.value, simulated)));
}

std::vector<std::size_t> TheoryFigureIndexesOfTable(const SummaryTable& table) {
    return table.theory.empty() ? std::vector<std::size_t>() : TheoryFigureIndexes();
}

TheoryCell TheoryCellOf(const SummaryTable& table, std::size_t point, std::size_t figure) {
    if (point < table.theory.size()) {
        for (const TheoryCell& cell : table.theory[point]) {
            if (cell.figure == figure) {
                return cell;
            }
        }
    }
    return {figure, std::nullopt, FigureKindName(FigureKind::SimulationOnly)};
}

QString TheoryNote(const SummaryTable& table, const QStringList& captions) {
    if (table.theory.empty()) {
        return {};
    }
    // Per figure, the points where the runs lie below the theory, above it,
    // and where the theory has no steady state to give.
    struct Parts {
        std::vector<std::size_t> below, above, unstable;
    };
    std::map<std::size_t, Parts> parts;
    bool inside = false;
    bool compared = false;
    for (std::size_t point = 0; point < table.rows.size() && point < table.theory.size(); ++point) {
        const auto figures = table.rows[point].summary.figures();
        for (const TheoryCell& cell : table.theory[point]) {
            const FigureSummary& simulated = figures.at(cell.figure);
            if (!cell.value) {
                if (KindOf(cell.kind) != FigureKind::SimulationOnly) {
                    parts[cell.figure].unstable.push_back(point);
                }
                continue;
            }
            switch (VerdictOf(cell.value, simulated)) {
            case TheoryVerdict::Inside:
                inside = compared = true;
                break;
            case TheoryVerdict::Outside:
                compared = true;
                (simulated.mean < *cell.value ? parts[cell.figure].below : parts[cell.figure].above)
                    .push_back(point);
                break;
            case TheoryVerdict::NoInterval:
            case TheoryVerdict::NoValue:
                break;
            }
        }
    }
    // Figures that part from the theory at the same points for the same
    // reason are named together: «загрузка канала AB1, загрузка канала AB2 при …».
    std::vector<std::pair<QString, QStringList>> said; // what is said, of which figures
    const auto say = [&said](const QString& what, const QString& figure) {
        for (auto& [text, figures] : said) {
            if (text == what) {
                figures.append(figure);
                return;
            }
        }
        said.push_back({what, {figure}});
    };
    for (const auto& [figure, at] : parts) {
        const std::string& name = Figures()[figure].name;
        const QString label = FigureLabel(name);
        if (!at.below.empty()) {
            say(QStringLiteral("%1 ниже теории: %2").arg(Points(captions, at.below), Reason(name, true)),
                label);
        }
        if (!at.above.empty()) {
            say(QStringLiteral("%1 выше теории: %2").arg(Points(captions, at.above), Reason(name, false)),
                label);
        }
        if (!at.unstable.empty()) {
            const QString where = Points(captions, at.unstable).trimmed();
            say((where.isEmpty() ? QString() : where + u' ') +
                    QStringLiteral("этап AB перегружен (ρ ≥ 1), очередь A растёт весь прогон, и теория не "
                                   "даёт её среднего"),
                QString());
        }
    }
    QStringList sentences;
    for (const auto& [text, figures] : said) {
        QStringList named;
        for (const QString& figure : figures) {
            if (!figure.isEmpty()) {
                named.append(figure);
            }
        }
        sentences.append(named.isEmpty() ? text : named.join(QStringLiteral(" и ")) + text);
    }
    if (!sentences.isEmpty()) {
        return QStringLiteral("Теория и моделирование расходятся: ") + sentences.join(QStringLiteral("; ")) +
               QStringLiteral(".");
    }
    if (inside) {
        return QStringLiteral("Теория в 95 % интервалах моделирования везде, где она даёт значение.");
    }
    return compared || table.rows.empty()
               ? QString()
               : QStringLiteral("Сравнить теорию не с чем: нужны хотя бы два прогона в точке, а остальные "
                                "показатели — только моделирование.");
}

} // namespace packetsim
