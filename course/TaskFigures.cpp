#include "course/AnswerKey.h"

namespace packetsim {

const std::vector<std::string>& TaskFigures(int task) {
    static const std::vector<std::string> none;
    static const std::vector<std::string> reserveThreshold{"reservePercent", "meanQueueA", "meanQueueB"};
    static const std::vector<std::string> arrivals{"meanQueueA"};
    static const std::vector<std::string> failures{"modelTime", "failTicksAB1", "meanQueueA"};
    static const std::vector<std::string> spread{"reservePercent"};
    switch (task) {
    case 2:
        return reserveThreshold;
    case 3:
        return arrivals;
    case 4:
        return failures;
    case 5:
        return spread;
    default:
        return none;
    }
}

} // namespace packetsim
