#include "theory/TheoryFigures.h"

#include "theory/TickTheory.h"

#include <array>

namespace packetsim {

namespace {

// Ticks are model milliseconds: per tick times 1000 is per second.
constexpr double TicksPerSecond = 1000;

const std::array<const char*, 4> LinkNames = {"AB1", "AB2", "BC1", "BC2"};

class FigureList {
  public:
    void add(const QString& id, const QString& label, std::optional<double> value, FigureKind kind,
             const QString& method, const QString& explanation) {
        figures_.push_back({id, label, value, kind, method, explanation});
    }
    void exact(const QString& id, const QString& label, double value, const QString& method,
               const QString& explanation) {
        add(id, label, value, FigureKind::Exact, method, explanation);
    }
    std::vector<TheoryFigure> take() { return std::move(figures_); }

  private:
    std::vector<TheoryFigure> figures_;
};

QString LinkId(std::size_t link, const char* what) {
    return QStringLiteral("link.%1.%2").arg(QLatin1String(LinkNames[link]), QLatin1String(what));
}

QString LinkLabel(std::size_t link, const QString& what) {
    return QStringLiteral("%1: %2").arg(QLatin1String(LinkNames[link]), what);
}

void AddLinks(const TickTheory& theory, FigureList& list) {
    for (std::size_t link = 0; link < theory.links.size(); ++link) {
        const TransferLaw& law = theory.links[link];
        list.exact(
            LinkId(link, "attempts"), LinkLabel(link, QStringLiteral("попыток на пакет")), law.attempts,
            QStringLiteral("1/(1 − p)"),
            QStringLiteral(
                "Число попыток геометрическое: каждая завершённая попытка не удаётся с вероятностью p."));
        list.exact(LinkId(link, "failures"), LinkLabel(link, QStringLiteral("сбоев на пакет")), law.failures,
                   QStringLiteral("p/(1 − p)"),
                   QStringLiteral("Все попытки, кроме последней, кончаются сбоем."));
        list.exact(
            LinkId(link, "repeatTicks"), LinkLabel(link, QStringLiteral("тактов повторов на пакет, мс")),
            law.repeatTicks, QStringLiteral("p/(1 − p)·E[max(1, ⌈d⌉)]"),
            QStringLiteral(
                "Счётчик сбоев растёт в каждом такте повтора; повтор идёт с обычной длительностью канала."));
        list.exact(
            LinkId(link, "occupancy"), LinkLabel(link, QStringLiteral("занятость канала на пакет, мс")),
            law.occupancy.mean, QStringLiteral("1 + E[⌈d⌉] + p/(1 − p)·E[max(1, ⌈d⌉)]"),
            link < IndexBC1 ? QStringLiteral("От такта начала до такта успешного завершения включительно: "
                                             "следующий пакет канал берёт в следующем такте.")
                            : QStringLiteral("То же в обычном режиме, без резерва."));
        list.exact(
            LinkId(link, "capacity"), LinkLabel(link, QStringLiteral("пропускная способность, пакетов/с")),
            TicksPerSecond / law.occupancy.mean, QStringLiteral("1000/E[B]"),
            QStringLiteral(
                "Столько пакетов в секунду модельного времени канал передаёт, если очередь не пустеет."));
    }
    for (std::size_t link = IndexBC1; link <= IndexBC2; ++link) {
        list.exact(LinkId(link, "occupancyReserve"),
                   LinkLabel(link, QStringLiteral("занятость канала на пакет через резерв, мс")),
                   theory.reserve[link - IndexBC1].occupancy.mean,
                   QStringLiteral("1 + E[⌈d₆⌉] + p/(1 − p)·E[max(1, ⌈d⌉)]"),
                   QStringLiteral("Первая попытка идёт с резервной длительностью, повторы — с обычной."));
    }
}

void AddStageAB(const TickTheory& theory, FigureList& list) {
    list.exact(QStringLiteral("ab.load"), QStringLiteral("Предлагаемая загрузка этапа AB, ρ"), theory.abLoad,
               QStringLiteral("a/(1/E[B₁] + 1/E[B₂])"),
               theory.abStable()
                   ? QStringLiteral("ρ < 1: этап AB успевает, очередь A устойчива.")
                   : QStringLiteral("ρ ≥ 1: этап AB не успевает, очередь A растёт без предела."));
    if (!theory.abStable()) {
        list.exact(QStringLiteral("ab.utilisation"), QStringLiteral("Загрузка каналов AB"), 1.0,
                   QStringLiteral("насыщение"),
                   QStringLiteral("При ρ ≥ 1 очередь A не пустеет и оба канала заняты всегда."));
        for (std::size_t link = IndexAB1; link <= IndexAB2; ++link) {
            list.exact(LinkId(link, "utilisation"), LinkLabel(link, QStringLiteral("загрузка")), 1.0,
                       QStringLiteral("насыщение"),
                       QStringLiteral("Очередь A не пустеет: канал занят всегда."));
        }
    } else {
        if (theory.sameAbServers) {
            list.exact(
                QStringLiteral("ab.utilisation"), QStringLiteral("Загрузка каналов AB"), theory.abLoad,
                QStringLiteral("a·E[B]/2"),
                QStringLiteral(
                    "Каждый пакет занимает канал на E[B] тактов; их в среднем a за такт на два канала."));
        } else {
            list.add(QStringLiteral("ab.utilisation"), QStringLiteral("Загрузка каналов AB"), std::nullopt,
                     FigureKind::SimulationOnly, QString(),
                     QStringLiteral("Каналы различны (t2 ≠ t3): средняя загрузка зависит от того, как пакеты "
                                    "делятся между ними."));
        }
        for (std::size_t link = IndexAB1; link <= IndexAB2; ++link) {
            list.add(
                LinkId(link, "utilisation"), LinkLabel(link, QStringLiteral("загрузка")), std::nullopt,
                FigureKind::SimulationOnly, QString(),
                QStringLiteral(
                    "AB1 берёт пакет первым, когда оба свободны: доля каждого канала — из моделирования."));
        }
    }
    list.exact(QStringLiteral("ab.throughput"), QStringLiteral("Пропускная способность этапа AB, пакетов/с"),
               TicksPerSecond * theory.abThroughput, QStringLiteral("1000·min(a, 1/E[B₁] + 1/E[B₂])"),
               theory.abStable()
                   ? QStringLiteral("Этап устойчив: проходят все пришедшие пакеты.")
                   : QStringLiteral("Этап перегружен: проходит столько, сколько успевают оба канала."));
    if (theory.saturationLambda1) {
        list.exact(QStringLiteral("ab.saturationLambda1"), QStringLiteral("Lambda1 насыщения этапа AB"),
                   *theory.saturationLambda1, QStringLiteral("−1/(100·ln(1 − (1/E[B₁] + 1/E[B₂])))"),
                   QStringLiteral("При меньших Lambda1 пакеты приходят чаще, чем успевают оба канала AB."));
    } else {
        list.add(QStringLiteral("ab.saturationLambda1"), QStringLiteral("Lambda1 насыщения этапа AB"),
                 std::nullopt, FigureKind::Exact, QString(),
                 QStringLiteral("Каналы AB успевают даже при пакете в каждом такте: насыщения нет."));
    }
}

void AddQueueA(const TickTheory& theory, FigureList& list) {
    struct Method {
        const char* id;
        QString name;
        double (*wait)(const QueueInputs&);
        const QueueInputs& inputs;
    };
    const std::array<Method, 3> methods = {{
        {"leeLongton", QStringLiteral("Ли–Лонгтон, M/G/2, непрерывное время"), WaitLeeLongton,
         theory.continuous},
        {"allenCunneen", QStringLiteral("Аллен–Каннин, GI/G/2, законы такта"), WaitAllenCunneen,
         theory.ticks},
        {"whitt", QStringLiteral("Уитт (1993), GI/G/2, законы такта"), WaitWhitt, theory.ticks},
    }};
    const QString servers = theory.sameAbServers
                                ? QString()
                                : QStringLiteral(" Каналы различны (t2 ≠ t3): формула для одинаковых каналов "
                                                 "взята с их средней пропускной способностью.");
    for (const Method& method : methods) {
        const QString id = QLatin1String(method.id);
        const bool stable = Utilisation(method.inputs) < 1;
        const QString unstable = QStringLiteral("ρ ≥ 1: установившейся очереди нет, она растёт весь прогон.");
        std::optional<double> wait;
        std::optional<double> length;
        if (stable) {
            wait = method.wait(method.inputs);
            length = *wait * method.inputs.arrivalRate;
        }
        list.add(
            QStringLiteral("queueA.length.") + id, QStringLiteral("Средняя длина очереди A"), length,
            FigureKind::Approximate, method.name,
            stable
                ? QStringLiteral(
                      "Установившийся режим; короткий прогон, начатый с пустого накопителя, даёт меньше.") +
                      servers
                : unstable);
        list.add(QStringLiteral("queueA.wait.") + id, QStringLiteral("Среднее ожидание в очереди A, мс"),
                 wait, FigureKind::Approximate, method.name,
                 stable ? QStringLiteral("Wq = Lq/λ по формуле Литтла.") + servers : unstable);
    }
}

void AddStageBC(const TickTheory& theory, FigureList& list) {
    list.add(QStringLiteral("bc.load.normal"), QStringLiteral("Загрузка этапа BC без резерва"),
             theory.bcLoadNormal, FigureKind::Approximate,
             QStringLiteral("граница по суммарной мощности BC1 и BC2"),
             QStringLiteral("Поток с этапа AB, делённый на пропускную способность BC1 и BC2 вместе; пакеты "
                            "делятся между ними не поровну."));
    const bool congests = theory.bcLoadReserve >= 1;
    list.add(QStringLiteral("bc.load.reserve"), QStringLiteral("Загрузка этапа BC через резерв"),
             theory.bcLoadReserve, FigureKind::Approximate,
             QStringLiteral("граница по суммарной мощности BC1 и BC2"),
             congests ? QStringLiteral("Не меньше 1: как только включается резерв, накопитель B "
                                       "переполняется, какой бы ни была обычная загрузка.")
                      : QStringLiteral("Меньше 1: резерв справляется с потоком."));
    const QString stateDependent = QStringLiteral(
        "Режим зависит от B1 + B2 ≥ P, а приходы в B — уходы с этапа AB, не пуассоновские: формулы нет.");
    list.add(QStringLiteral("bc.utilisation"), QStringLiteral("Загрузка каналов BC"), std::nullopt,
             FigureKind::SimulationOnly, QString(), stateDependent);
    list.add(QStringLiteral("reserve.share"), QStringLiteral("Вероятность подключ. резерва, %"), std::nullopt,
             FigureKind::SimulationOnly, QString(),
             congests ? stateDependent + QStringLiteral(" Внимание: резервный режим перегружен.")
                      : stateDependent);
    list.add(QStringLiteral("queueB.mean"), QStringLiteral("Средняя длина очередей B"), std::nullopt,
             FigureKind::SimulationOnly, QString(),
             congests ? stateDependent +
                            QStringLiteral(" Внимание: в резервном режиме очередь B растёт без предела.")
                      : stateDependent);
}

} // namespace

QString FigureKindLabel(FigureKind kind) {
    switch (kind) {
    case FigureKind::Exact:
        return QStringLiteral("точно");
    case FigureKind::Approximate:
        return QStringLiteral("приближённо");
    case FigureKind::SimulationOnly:
        return QStringLiteral("только моделирование");
    }
    return {};
}

std::vector<TheoryFigure> TheoryFigures(const TheoryInput& input) {
    const TickTheory theory = TickTheoryOf(input);
    FigureList list;
    list.exact(QStringLiteral("failure.probability"), QStringLiteral("Вероятность сбоя передачи"),
               theory.failure, input.failures ? QStringLiteral("1 − Φ(2)") : QStringLiteral("сбои выключены"),
               input.failures ? QStringLiteral("Розыгрыш 2,5 + 0,5·z даёт сбой (4) ровно при z ≥ 2.")
                              : QStringLiteral("Флажок «Сбои» снят: передачи не сбоят."));
    list.exact(
        QStringLiteral("arrival.probability"), QStringLiteral("Вероятность прихода пакета за такт"),
        theory.arrival, QStringLiteral("1 − exp(−1/(100·Lambda1))"),
        QStringLiteral(
            "Пакет приходит в первый такт не раньше разыгранного срока: промежуток ⌈X⌉ геометрический."));
    list.exact(QStringLiteral("arrival.gap"), QStringLiteral("Средний промежуток между приходами, мс"),
               theory.gap.mean, QStringLiteral("1/a"),
               QStringLiteral(
                   "Больше 100·Lambda1 почти на полтакта: промежуток округляется вверх до целого такта."));
    AddLinks(theory, list);
    AddStageAB(theory, list);
    AddQueueA(theory, list);
    AddStageBC(theory, list);
    return list.take();
}

const TheoryFigure* FindFigure(const std::vector<TheoryFigure>& figures, QStringView id) {
    for (const TheoryFigure& figure : figures) {
        if (figure.id == id) {
            return &figure;
        }
    }
    return nullptr;
}

} // namespace packetsim
