#include "experiments/Figures.h"

#include <map>

namespace packetsim {

namespace {

std::map<std::string, QString> MakeLabels() {
    std::map<std::string, QString> labels{
        {"modelTime", QStringLiteral("затраченное время, мсек")},
        {"delivered", QStringLiteral("пакетов на выходе C")},
        {"queueSumA", QStringLiteral("сумма длин очередей A")},
        {"queueSumB", QStringLiteral("сумма длин очередей B")},
        {"reserveTime", QStringLiteral("время работы резервной аппаратуры")},
        {"reservePercent", QStringLiteral("вероятность подключ резерв., %")},
        {"meanQueueA", QStringLiteral("средняя длина очередей A")},
        {"meanQueueB", QStringLiteral("средняя длина очередей B")},
        {"maxQueueA", QStringLiteral("наибольшая длина очередей A")},
        {"maxQueueB", QStringLiteral("наибольшая длина очередей B")},
    };
    for (std::size_t link = 0; link < 4; ++link) {
        // Spelled as the window's link captions are, Latin «AB1» … «BC2», so
        // that a search for one finds every label; the report's own line
        // keeps the Cyrillic letters its reports have always had.
        const QString name = QString::fromLatin1(LinkNames[link]);
        labels[std::string("transfers") + LinkNames[link]] = QStringLiteral("передач ") + name;
        labels[std::string("failTicks") + LinkNames[link]] = QStringLiteral("Сбоев ") + name;
        labels[std::string("utilisation") + LinkNames[link]] = QStringLiteral("загрузка канала ") + name;
    }
    for (int k = 1; k <= 6; ++k) {
        std::string series = "t"; // appended: see Figures.cpp on GCC 12 at -O3
        series += std::to_string(k);
        labels[series + ".count"] = QStringLiteral("t%1: число значений").arg(k);
        labels[series + ".mean"] = QStringLiteral("t%1: среднее знач").arg(k);
        labels[series + ".std"] = QStringLiteral("t%1: станд. отклонен").arg(k);
    }
    return labels;
}

} // namespace

QString FigureLabel(const std::string& name) {
    // Built on the first call and only read afterwards.
    static const std::map<std::string, QString> labels = MakeLabels();
    const auto found = labels.find(name);
    // A figure without an entry shows its plain name instead of failing.
    return found == labels.end() ? QString::fromStdString(name) : found->second;
}

int FigureIndex(const std::string& name) {
    const auto& figures = Figures();
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (figures[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace packetsim
