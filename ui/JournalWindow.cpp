#include "ui/JournalWindow.h"

#include "journal/ComingEvents.h"
#include "journal/EventText.h"
#include "text/LocaleFormats.h"
#include "ui/RunSession.h"
#include "ui/WindowKeys.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>

namespace packetsim {

namespace {

// The text box holds at most this many lines; the journal keeps more, and a
// new filter shows the newest of them.
constexpr int ShownLines = 6000;
// While the model runs by the timer the window redraws at this period; a
// stepped tick redraws at once.
constexpr int RefreshMs = 50;

// The interaction flags come after setReadOnly, because setReadOnly sets flags of its own and
// would drop selection by keyboard.
QPlainTextEdit* ReadOnlyText(QWidget* parent) {
    auto* text = new QPlainTextEdit(parent);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return text;
}

} // namespace

JournalWindow::JournalWindow(RunSession& session, const LocaleFormats& formats, QWidget* parent)
    : QWidget(parent, Qt::Window), journal_(session.journal()), state_(session.state()), formats_(formats),
      filter_(new QComboBox(this)), lines_(ReadOnlyText(this)), kept_(new QLabel(this)),
      coming_(ReadOnlyText(this)), refresher_(new QTimer(this)), commandRow_(new QWidget(this)),
      machine_(session.timeMachine()), timeline_(new QSlider(Qt::Horizontal, this)) {
    setObjectName(QStringLiteral("JournalWindow"));
    setWindowTitle(QStringLiteral("Журнал такта"));
    CloseOnEscape(*this);
    resize(720, 560);
    filter_->setObjectName(QStringLiteral("cbJournalLink"));
    filter_->addItem(QStringLiteral("все события"));
    for (Link link : {Link::AB1, Link::AB2, Link::BC1, Link::BC2}) {
        filter_->addItem(QStringLiteral("только канал %1").arg(LinkName(link)));
    }
    lines_->setObjectName(QStringLiteral("teJournal"));
    lines_->setAccessibleName(QStringLiteral("Журнал такта"));
    lines_->setMaximumBlockCount(ShownLines);
    coming_->setObjectName(QStringLiteral("teComing"));
    coming_->setAccessibleName(QStringLiteral("Ближайшие события"));
    auto* copy = new QPushButton(QStringLiteral("Копировать"), this);
    copy->setObjectName(QStringLiteral("btnJournalCopy"));
    copy->setToolTip(QStringLiteral("Скопировать показанные строки журнала"));

    auto* commands = new QHBoxLayout(commandRow_);
    commands->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(commandRow_);
    top->addStretch();
    auto* show = new QLabel(QStringLiteral("Показать:"), this);
    show->setBuddy(filter_);
    top->addWidget(show);
    top->addWidget(filter_);
    top->addWidget(copy);

    auto* comingBox = new QGroupBox(QStringLiteral("Ближайшие события"), this);
    auto* comingLayout = new QVBoxLayout(comingBox);
    comingLayout->addWidget(coming_);
    auto* journalBox = new QWidget(this);
    auto* journalLayout = new QVBoxLayout(journalBox);
    journalLayout->setContentsMargins(0, 0, 0, 0);
    journalLayout->addWidget(lines_);
    journalLayout->addWidget(kept_);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(journalBox);
    split->addWidget(comingBox);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    timeline_->setObjectName(QStringLiteral("slJournalTime"));
    timeline_->setAccessibleName(QStringLiteral("Время модели"));
    timeline_->setToolTip(QStringLiteral("Время модели остановленного прогона: назад или вперёд сразу"));
    timeline_->setRange(0, 0);
    auto* timeLabel = new QLabel(QStringLiteral("Время:"), this);
    timeLabel->setBuddy(timeline_);
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(timeLabel);
    timeRow->addWidget(timeline_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(timeRow);
    layout->addWidget(split);

    connect(filter_, &QComboBox::currentIndexChanged, this, &JournalWindow::rebuild);
    connect(copy, &QPushButton::clicked, this, &JournalWindow::copyAll);
    refresher_->setInterval(RefreshMs);
    connect(refresher_, &QTimer::timeout, this, &JournalWindow::refresh);
    connect(timeline_, &QSlider::valueChanged, this, [this](int value) {
        if (!showingTime_) {
            emit timeChosen(static_cast<std::uint32_t>(value));
        }
    });
    connect(&session, &RunSession::travelled, this, [this] {
        shownRevision_ = ~std::uint64_t{0};
        rebuild();
        refresh();
    });
    connect(&session, &RunSession::stepped, this, [this] {
        if (isVisible()) {
            refresh();
        }
    });
}

void JournalWindow::addCommands(const QList<QAction*>& actions) {
    for (QAction* action : actions) {
        auto* button = new QToolButton(commandRow_);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        commandRow_->layout()->addWidget(button);
        // Their shortcuts work in this window too.
        addAction(action);
    }
}

// Refreshes at once instead of waiting for the first timeout, so the window does not open with the
// text it had when it was hidden.
void JournalWindow::showEvent(QShowEvent* event) {
    refresher_->start();
    refresh();
    QWidget::showEvent(event);
}

// Nothing is lost while hidden: shownUpTo_ keeps its place, and the next showEvent catches up from
// there with what the journal still holds.
void JournalWindow::hideEvent(QHideEvent* event) {
    refresher_->stop();
    QWidget::hideEvent(event);
}

// Only moves the combo box; its currentIndexChanged signal does the rebuild, so choosing the
// filter already in force costs nothing.
void JournalWindow::setLinkFilter(std::optional<Link> link) {
    filter_->setCurrentIndex(link ? static_cast<int>(*link) + 1 : 0);
}

// Index 3 lets through events whose link has the value 2. An event without a link passes only when
// no filter is set; an index of -1 (no item chosen) counts as no filter.
bool JournalWindow::shows(const TickEvent& event) const {
    const int index = filter_->currentIndex();
    return index <= 0 || (event.hasLink() && static_cast<int>(event.link) == index - 1);
}

QString JournalWindow::journalText() const {
    return lines_->toPlainText();
}

QString JournalWindow::comingText() const {
    return coming_->toPlainText();
}

void JournalWindow::copyAll() const {
    QApplication::clipboard()->setText(lines_->toPlainText());
}

// Both the place and the heading state are reset, so appendNew reads from the oldest event it may
// show and starts with a tick heading again.
void JournalWindow::rebuild() {
    lines_->clear();
    shownUpTo_ = 0;
    anyTickShown_ = false;
    appendNew();
}

// The journal counts what it dropped, so an event's place from the start of
// the run is the same in every refresh; only those not yet shown are added.
void JournalWindow::appendNew() {
    const std::uint64_t first = journal_.dropped();
    const std::uint64_t end = first + journal_.size();
    if (end < shownUpTo_) { // a new run began
        lines_->clear();
        shownUpTo_ = 0;
        anyTickShown_ = false;
    }
    // Not more than the box holds: a long stride between two redraws shows its end.
    const std::uint64_t from = std::max({shownUpTo_, first, end > ShownLines ? end - ShownLines : 0});
    const LocaleFormats& formats = formats_;
    QStringList added;
    for (std::uint64_t place = from; place < end; ++place) {
        const TickEvent& event = journal_.at(static_cast<std::size_t>(place - first));
        if (!shows(event)) {
            continue;
        }
        if (!anyTickShown_ || event.tick != lastTickShown_) {
            added << TickHeading(event.tick);
            lastTickShown_ = event.tick;
            anyTickShown_ = true;
        }
        added << QStringLiteral("    ") + EventText(event, formats);
    }
    shownUpTo_ = end;
    if (!added.isEmpty()) {
        lines_->appendPlainText(added.join(u'\n'));
        lines_->verticalScrollBar()->setValue(lines_->verticalScrollBar()->maximum());
    }
    kept_->setText(QStringLiteral("В журнале событий: %1 (хранится не больше %2; старые уходят)")
                       .arg(journal_.size())
                       .arg(journal_.capacity()));
}

// Only a recorded tick or a new run changes what the panel and the journal
// tell: the state is read then, right after the tick. So a Start that fails
// part way, which changes the state but starts no run, leaves the panel
// telling what comes next in the run that is still going.
void JournalWindow::refresh() {
    if (journal_.revision() == shownRevision_) {
        return;
    }
    shownRevision_ = journal_.revision();
    const QString coming =
        ComingEventsText(ComingEventsOf(state_), journal_.ticks(), journal_.busyTicks(), formats_)
            .join(u'\n');
    if (coming != coming_->toPlainText()) {
        coming_->setPlainText(coming);
    }
    appendNew();
    showTime();
}

// The timeline reaches as far as the run has gone.
void JournalWindow::showTime() {
    const bool wasShowing = showingTime_;
    showingTime_ = true;
    const auto clamp = [](std::uint32_t t) {
        return static_cast<int>(std::min<std::uint32_t>(t, 2147483647U));
    };
    timeline_->setRange(0, clamp(std::max(machine_.horizon(), state_.modelTime)));
    timeline_->setValue(clamp(state_.modelTime));
    showingTime_ = wasShowing;
}

} // namespace packetsim
