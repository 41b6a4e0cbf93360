#pragma once
// The main window: the animated model, the parameter fields, the buttons and
// the report box. Its code is split by concern: TForm1.cpp (controls, start-up
// and click handlers), TForm1Notifications.cpp (the eight display
// notification handlers), TForm1ModelWindow.cpp (the model's view of it).

#include "experiments/ModelParameters.h"
#include "model/ModelWindow.h"
#include "text/LocaleFormats.h"
#include "ui/SeriesHost.h"

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QTextDocument;

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace Ui {
class TForm1;
}

namespace packetsim {

class ModelTimer;
class RunSession;
class TForm2;

class TForm1 : public QWidget, public ModelWindow, public SeriesHost {
    Q_OBJECT
  public:
    // Builds the window from its stored layout, then runs FormCreate, which
    // seeds the session's stream. The window shows the session's run and
    // makes its model calls through the session.
    // Its texts follow the user's regional settings, read again whenever
    // the system announces a change.
    explicit TForm1(RunSession& session, QWidget* parent = nullptr);
    // Its texts follow these settings for good (the tests' and the picture
    // programs' chosen ones).
    TForm1(RunSession& session, const LocaleFormats& formats, QWidget* parent = nullptr);
    ~TForm1() override;

    // Event handlers, named after their control and event.
    void btnStartClick();
    void FormCreate();
    void btnExitClick();
    void btnStopClick();
    void Timer1Timer();
    void btnSxemaClick();
    void Button1Click();
    // «Повторить прогон»: the last run again on a stream of its own, with the
    // fields as they are now. Does nothing before the first run.
    void repeatRunClick();

    // The flow-chart window that btnSxemaClick shows, given by the windows' owner.
    void setFlowChart(TForm2* flowChart) { flowChart_ = flowChart; }

    // The report box's document, for keeping it against a crash.
    QTextDocument& reportDocument() const;
    // Whether the box holds more than the assignment: a report or a table.
    bool holdsWork() const;
    // The box now holds reports recovered from an earlier program: the next
    // report goes below them instead of replacing the box.
    void reportRecovered();

    // Types the parameters into their fields, as a user would, with the
    // window's decimal separator, and sets the failures check box.
    void enterParameters(const ModelParameters& parameters);
    // A line of the program's own below the report just ended (its
    // provenance), in the report's face, the report kept in view.
    void appendReportNote(const QString& line);
    // The student whose reports the box holds: the report file's name names them.
    void setReportOwner(const QString& studentId, const QString& studentName) {
        reportOwner_ = {studentId, studentName};
    }

  signals:
    // The report box was written to the file at `path`.
    void reportSaved(const QString& path);
    // A report or a table was appended, or the box cleared for a report.
    void reportChanged();
    // A parameter field was edited (by the user or by code), not the model
    // time that the window writes itself.
    void fieldEdited();
    // The failures check box was switched (by the user or by code).
    void failuresSwitched();

  public:
    // ModelWindow
    QString fieldText(Field field) const override;
    void setLinkCaption(Link link, const QString& text) override;
    void setLinkDuration(Link link, double duration) override;
    void setLinkColor(Link link, CaptionColor color) override;
    void setBarMaximum(Bar bar, std::int32_t maximum) override;
    void setTimerInterval(std::uint32_t milliseconds) override;
    void setTimerEnabled(bool enabled) override;
    bool timerEnabled() const override;
    void setStopEnabled(bool enabled) override;
    void post(Notification notification) override;
    bool failuresEnabled() const override;
    // The regional settings its texts follow; the reference stays valid and
    // up to date for the window's life.
    const LocaleFormats& formats() const override;
    void clearReport() override;
    void appendReportLine(const QString& line) override;
    void formatReportHead(int length) override;
    // A table of the student's own, a series', appended in the report's
    // face: its heading lines, a table of its cells, the note below it.
    void appendReportTable(const SeriesReportTable& table, const QString& note) override;
    // Lines of the student's own (the theory's account of the fields),
    // appended in the report's face so that they line up as its columns do.
    void appendReportTable(const QStringList& lines);
    QDateTime currentDateTime() const override;

    // Timer1, for the tests that watch its ticks.
    ModelTimer& timer1() const { return *timer1_; }

    RunSession& session() const { return session_; }

  protected:
    bool event(QEvent* event) override;

  private:
    void setUpControls();
    void nameForScreenReaders();
    void connectHandlers();
    void placeOnScreen();
    void showPictures();
    void dispatchNotification(Notification notification);
    // Scrolls the report box so that the report appended last, `linesAfter`
    // lines above the box's end, starts at its top.
    void showNewReport(int linesAfter = 0);
    QLineEdit* fieldEdit(Field field) const;

    // Display notification handlers.
    void UmStoreA();
    void UmTime();
    void UmLinkAB1();
    void UmLinkAB2();
    void UmStoreB();
    void UmLinkBC1();
    void UmLinkBC2();
    void UmOutputC();
    void showLink(Link link);
    void movePacket();
    // After a jump to another tick: every bar, text and picture as the
    // deliveries of a forward run to that tick leave them (the captions the
    // session has given already).
    void showStateAsItStands();

    RunSession& session_;
    LocaleFormats formats_;
    bool followsSystem_;
    std::unique_ptr<Ui::TForm1> ui_;
    ModelTimer* timer1_;
    TForm2* flowChart_ = nullptr;
    // Where the tables the student appended begin while the box still holds
    // the assignment (before the first report).
    std::optional<int> studentTablesStart_;
    // Set while a UM_STORE_A delivery lets the event loop deliver waiting
    // events; a delivery nested in it does not wait again.
    bool deliveringWaitingEvents_ = false;
    std::optional<std::pair<QString, QString>> reportOwner_; // id and name
    // UM_STORE_A deliveries, each of which moves the packet picture one place.
    std::uint64_t storeADelivered_ = 0;
    // The transfer counters' texts as the run found them, shown again before
    // a link's first transfer.
    std::array<QString, LinkCount> countersAtStart_;
};

// The main window, set at start-up and never replaced.
extern TForm1* Form1;

} // namespace packetsim
