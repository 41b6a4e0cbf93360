#pragma once
// «Журнал такта»: a window beside the main one (not modal) that tells, tick by
// tick, what the model did, filtered by link if the student wishes, and shows
// below what is coming: the next arrival, the links' transfers, the reserve,
// and how many ticks did anything at all.

#include "journal/TickJournal.h"
#include "journal/TimeMachine.h"

#include <QWidget>

#include <cstdint>
#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTimer;
class QSlider;

namespace packetsim {

struct LocaleFormats;
class RunSession;

class JournalWindow : public QWidget {
    Q_OBJECT
  public:
    // Tells the session's journal; a stepped tick is shown at once.
    // Its numbers follow the formats, which outlive it (the main window's).
    JournalWindow(RunSession& session, const LocaleFormats& formats, QWidget* parent = nullptr);

    // Shows what the journal holds now; cheap when nothing is new.
    void refresh();
    // The journal's lines as shown (the filter applied).
    QString journalText() const;
    QString comingText() const;
    // Chooses the link filter: none for every event.
    void setLinkFilter(std::optional<Link> link);
    // Places the buttons for the stepping commands above the journal.
    void addCommands(const QList<QAction*>& actions);

  signals:
    // The timeline was moved to a model time: the run is to go there.
    void timeChosen(std::uint32_t time);

  public:
  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void rebuild();
    void appendNew();
    bool shows(const TickEvent& event) const;
    void copyAll() const;
    void showTime();

    const TickJournal& journal_;
    const ModelState& state_;
    const LocaleFormats& formats_;
    QComboBox* filter_;
    QPlainTextEdit* lines_;
    QLabel* kept_;
    QPlainTextEdit* coming_;
    QTimer* refresher_;
    QWidget* commandRow_;
    const TimeMachine& machine_;
    QSlider* timeline_;
    bool showingTime_ = false; // the slider is set by the window, not the user
    std::uint64_t shownRevision_ = ~std::uint64_t{0};
    // Events counted from the start of the run; those below shownUpTo_ are shown.
    std::uint64_t shownUpTo_ = 0;
    std::uint32_t lastTickShown_ = 0;
    bool anyTickShown_ = false;
};

} // namespace packetsim
