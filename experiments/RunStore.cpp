#include "experiments/RunStore.h"

#include "experiments/Figures.h"
#include "experiments/RunRecord.h"

#include <QDir>
#include <QTemporaryFile>

#include <algorithm>
#include <string_view>

namespace packetsim {

namespace {

std::unique_ptr<QFileDevice> OpenTemporarySpill() {
    auto file =
        std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/packetsim-runs-XXXXXX.bin"));
    if (!file->open()) {
        RaiseFileError(ErrorKind::FileNotCreated, QDir::toNativeSeparators(file->fileTemplate()),
                       file->errorString());
    }
    return file;
}

// A disk that fills takes part of a write without a word; the write of the
// rest is the one that fails and says why.
bool WriteWhole(QFileDevice& file, const std::string& bytes) {
    qint64 done = 0;
    const auto size = static_cast<qint64>(bytes.size());
    while (done < size) {
        const qint64 part = file.write(bytes.data() + done, size - done);
        if (part <= 0) {
            return false;
        }
        done += part;
    }
    return true;
}

[[noreturn]] void RaiseUnreadable(const QFileDevice& file) {
    RaiseFileError(ErrorKind::FileNotOpened, QDir::toNativeSeparators(file.fileName()), file.errorString());
}

double FigureOf(const RunResult& run, std::size_t figure) {
    return run.finished() ? FigureReal(Figures().at(figure).value(run))
                          : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

std::uint64_t SampleStep(std::uint64_t runs, std::size_t most) {
    if (most == 0) {
        return runs + 1;
    }
    return std::max<std::uint64_t>(1, runs / most + (runs % most != 0 ? 1 : 0));
}

RunStore::RunStore(std::size_t memoryCap, SpillOpener openSpill, std::size_t chunk)
    : memoryCap_(memoryCap), chunk_(std::max<std::size_t>(chunk, 1)), openSpill_(std::move(openSpill)) {}

RunStore::~RunStore() = default;
RunStore::RunStore(RunStore&& other) noexcept = default;
RunStore& RunStore::operator=(RunStore&& other) noexcept = default;

std::uint64_t RunStore::runs(std::size_t point) const {
    if (point >= index_.size()) {
        return 0;
    }
    std::uint64_t runs = 0;
    for (const Segment& segment : index_[point]) {
        runs += segment.runs;
    }
    return runs;
}

std::uint64_t RunStore::heapBytes() const {
    std::uint64_t bytes = pending_.capacity() + index_.capacity() * sizeof(std::vector<Segment>);
    for (const auto& block : memory_) {
        bytes += block.capacity();
    }
    for (const auto& segments : index_) {
        bytes += segments.capacity() * sizeof(Segment);
    }
    return bytes;
}

std::uint64_t RunStore::logSize() const {
    return spillStart_ ? *spillStart_ + written_ + pending_.size() : memorySize_;
}

void RunStore::add(const RunResult& run) {
    checkReadable();
    thread_local std::string record;
    record.clear();
    AppendRunRecord(record, run);
    const std::uint64_t offset = logSize();
    if (!spillStart_ && memorySize_ + record.size() <= memoryCap_) {
        keep(record);
    } else {
        spill(record);
    }
    if (run.point >= index_.size()) {
        index_.resize(run.point + 1);
    }
    std::vector<Segment>& segments = index_[run.point];
    if (!segments.empty() && segments.back().offset + segments.back().bytes == offset) {
        segments.back().bytes += record.size();
        ++segments.back().runs;
    } else {
        segments.push_back({offset, record.size(), 1});
    }
    ++runs_;
}

void RunStore::keep(const std::string& record) {
    const std::size_t blockSize = std::min(chunk_, memoryCap_);
    std::string_view rest = record;
    while (!rest.empty()) {
        if (memory_.empty() || memory_.back().size() == blockSize) {
            memory_.emplace_back().reserve(blockSize);
        }
        std::vector<char>& block = memory_.back();
        const std::size_t part = std::min(rest.size(), blockSize - block.size());
        block.insert(block.end(), rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(part));
        rest.remove_prefix(part);
    }
    memorySize_ += record.size();
}

void RunStore::spill(const std::string& record) {
    if (!spillStart_) {
        spillStart_ = memorySize_;
        pending_.reserve(chunk_ + record.size());
    }
    pending_ += record;
    if (pending_.size() >= chunk_) {
        flush();
    }
}

void RunStore::flush() {
    try {
        if (!file_) {
            file_ = openSpill_ ? openSpill_() : OpenTemporarySpill();
        }
        if (!file_->seek(static_cast<qint64>(written_)) || !WriteWhole(*file_, pending_) || !file_->flush()) {
            RaiseFileError(ErrorKind::FileNotCreated, QDir::toNativeSeparators(file_->fileName()),
                           file_->errorString());
        }
    } catch (const AppError& error) {
        fail(error);
        throw;
    }
    written_ += pending_.size();
    pending_.clear();
}

void RunStore::fail(const AppError& error) {
    failure_ = error;
    // What could not be written is not kept either: the store holds
    // nothing it cannot give back whole.
    pending_ = std::string();
    memory_.clear();
    memorySize_ = 0;
    index_.clear();
}

void RunStore::checkReadable() const {
    if (failure_) {
        throw AppError(failure_->kind(), failure_->message());
    }
}

void RunStore::read(std::uint64_t offset, std::size_t size, std::string& out) const {
    const std::uint64_t memoryEnd = memorySize_;
    const std::uint64_t block = std::min(chunk_, memoryCap_);
    const std::uint64_t fileEnd = memoryEnd + written_;
    while (size > 0) {
        std::size_t part = 0;
        if (offset < memoryEnd) {
            const auto& bytes = memory_[static_cast<std::size_t>(offset / block)];
            const auto start = static_cast<std::size_t>(offset % block);
            part = std::min(size, bytes.size() - start);
            out.append(bytes.data() + start, part);
        } else if (offset < fileEnd) {
            part = static_cast<std::size_t>(std::min<std::uint64_t>(size, fileEnd - offset));
            const std::size_t before = out.size();
            out.resize(before + part);
            if (!file_->seek(static_cast<qint64>(offset - memoryEnd)) ||
                file_->read(out.data() + before, static_cast<qint64>(part)) != static_cast<qint64>(part)) {
                RaiseUnreadable(*file_);
            }
        } else {
            const auto start = static_cast<std::size_t>(offset - fileEnd);
            part = std::min(size, pending_.size() - start);
            out.append(pending_, start, part);
        }
        offset += part;
        size -= part;
    }
}

void RunStore::forEachRun(const std::function<void(const RunResult&)>& take) const {
    checkReadable();
    const std::uint64_t end = logSize();
    std::uint64_t offset = 0;
    std::string buffer;
    std::size_t position = 0;
    while (true) {
        const std::string_view rest = std::string_view(buffer).substr(position);
        if (const std::size_t size = RunRecordSize(rest); size != 0) {
            take(ReadRunRecord(rest.substr(0, size)));
            position += size;
            continue;
        }
        if (offset == end) {
            break;
        }
        buffer.erase(0, position);
        position = 0;
        const auto part = static_cast<std::size_t>(std::min<std::uint64_t>(chunk_, end - offset));
        read(offset, part, buffer);
        offset += part;
    }
    if (position != buffer.size()) {
        ReadRunRecord(std::string_view(buffer).substr(position)); // throws: a record cut short
    }
}

void RunStore::forEachRun(std::size_t point, const std::function<void(const RunResult&)>& take) const {
    Cursor cursor(*this, point);
    while (const auto run = cursor.next()) {
        take(*run);
    }
}

PointRuns RunStore::pointRuns(std::size_t point) const {
    PointRuns values;
    values.reserve(static_cast<std::size_t>(runs(point)));
    forEachRun(point, [&values](const RunResult& run) { values.push_back(RunFigureValues(run)); });
    return values;
}

std::vector<double> RunStore::figureValues(std::size_t point, std::size_t figure, std::size_t most) const {
    const std::uint64_t count = runs(point);
    const std::uint64_t step = SampleStep(count, most);
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(count, most)));
    std::uint64_t k = 0;
    forEachRun(point, [&](const RunResult& run) {
        if (k++ % step == 0) {
            values.push_back(FigureOf(run, figure));
        }
    });
    return values;
}

RunStore::Cursor::Cursor(const RunStore& store, std::size_t point) : store_(store), point_(point) {
    store_.checkReadable();
}

bool RunStore::Cursor::fill() {
    if (left_ == 0) {
        if (point_ >= store_.index_.size() || segment_ >= store_.index_[point_].size()) {
            return false;
        }
        const Segment& segment = store_.index_[point_][segment_++];
        offset_ = segment.offset;
        left_ = segment.bytes;
    }
    buffer_.erase(0, position_);
    position_ = 0;
    const auto part = static_cast<std::size_t>(std::min<std::uint64_t>(store_.chunk_, left_));
    store_.read(offset_, part, buffer_);
    offset_ += part;
    left_ -= part;
    return true;
}

std::optional<RunResult> RunStore::Cursor::next() {
    store_.checkReadable();
    while (true) {
        const std::string_view rest = std::string_view(buffer_).substr(position_);
        if (const std::size_t size = RunRecordSize(rest); size != 0) {
            position_ += size;
            return ReadRunRecord(rest.substr(0, size));
        }
        if (!fill()) {
            if (!rest.empty()) {
                ReadRunRecord(rest); // throws: a record cut short
            }
            return std::nullopt;
        }
    }
}

} // namespace packetsim
