#pragma once
// A run read back from a runs table, as merge needs it: its point, its
// number, whether it finished, and its figures.

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace packetsim {

struct ParsedRun {
    std::vector<std::string> parameters; // cells of ParameterColumns(), as the tables write them
    std::uint64_t run = 0;
    std::optional<std::uint64_t> seed; // the run's own; none where the table cannot say it exactly
    bool finished = true;
    std::vector<double> figures; // indexed like Figures(); NaN for none
};

// One line of a --format json runs table. Throws AppError of kind
// RunsTableRejected, naming the file, when the line is no run object.
ParsedRun ReadJsonRun(const std::string& line, const QString& path);

} // namespace packetsim
