#include "ui/TForm1.h"

#include "text/LocaleFormats.h"
#include "ui/Documents.h"
#include "ui/EnterClicksButton.h"
#include "ui/HandlerGuard.h"
#include "ui/ModelTimer.h"
#include "ui/NotificationEvent.h"
#include "ui/Resources.h"
#include "ui/RunSession.h"
#include "ui/TForm2.h"
#include "ui_TForm1.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

namespace packetsim {

TForm1* Form1 = nullptr;

TForm1::TForm1(RunSession& session, QWidget* parent) : TForm1(session, SystemLocaleFormats(), parent) {
    followsSystem_ = true;
}

TForm1::TForm1(RunSession& session, const LocaleFormats& formats, QWidget* parent)
    : QWidget(parent), session_(session), formats_(formats), followsSystem_(false),
      ui_(std::make_unique<Ui::TForm1>()), timer1_(new ModelTimer(this)) {
    InitResources();
    ui_->setupUi(this);
    setUpControls();
    connectHandlers();
    placeOnScreen();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::setUpControls() {
    setFixedSize(551, 446);
    showPictures();
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // Labels size themselves to their captions.
    for (QLabel* label : {ui_->Label1, ui_->Label2, ui_->Label3, ui_->Label4, ui_->Label5, ui_->Label6,
                          ui_->Label7, ui_->Label8, ui_->Label9, ui_->Label10, ui_->Label11, ui_->Label12}) {
        label->adjustSize();
    }
    nameForScreenReaders();
    // Enter in an edit field or on the check box starts a run, as the
    // window's default button would; focused buttons and the report box keep
    // Enter for themselves.
    auto* enter = new EnterClicksButton(ui_->btnStart, this);
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui_->edTemp, ui_->edT1, ui_->edTTT, ui_->edT2, ui_->edT3, ui_->edT6, ui_->edT4, ui_->edT5,
             ui_->edEA, ui_->edEB, ui_->edEP, ui_->edPaket, ui_->cbSboi}) {
        enter->watch(control);
    }
    ui_->edTemp->setFocus();
}

// A screen reader names each field by the label on its left; the labels
// carry no accelerator, so the keyboard behaves as before. The pictures are
// named by what they show.
void TForm1::nameForScreenReaders() {
    const std::pair<QLabel*, QWidget*> labelled[] = {
        {ui_->Label1, ui_->edTemp}, {ui_->Label2, ui_->edT1},  {ui_->Label3, ui_->edTTT},
        {ui_->Label4, ui_->edT2},   {ui_->Label5, ui_->edT3},  {ui_->Label6, ui_->edT6},
        {ui_->Label7, ui_->edT4},   {ui_->Label8, ui_->edT5},  {ui_->Label9, ui_->edEA},
        {ui_->Label10, ui_->edEB},  {ui_->Label11, ui_->edEP}, {ui_->Label12, ui_->edPaket}};
    for (const auto& [label, field] : labelled) {
        label->setBuddy(field);
    }
    ui_->reZadanie->setAccessibleName(QStringLiteral("Задание и отчёты"));
    ui_->reZadanie->setAccessibleDescription(
        QStringLiteral("При запуске текст задания; в конце каждого прогона его отчёт"));
    const std::pair<QLabel*, const char*> pictures[] = {{ui_->imEA, "Накопитель A"},
                                                        {ui_->imEB, "Накопитель B"},
                                                        {ui_->imC, "Выход C"},
                                                        {ui_->imAB1, "Стрелка канала AB1: идёт передача"},
                                                        {ui_->imAB2, "Стрелка канала AB2: идёт передача"},
                                                        {ui_->imBC1, "Стрелка канала BC1: идёт передача"},
                                                        {ui_->imBC2, "Стрелка канала BC2: идёт передача"},
                                                        {ui_->imPaket, "Пакет, поступивший в накопитель A"}};
    for (const auto& [picture, name] : pictures) {
        picture->setAccessibleName(QString::fromUtf8(name));
    }
}

void TForm1::connectHandlers() {
    connect(ui_->btnStart, &QPushButton::clicked, this, &TForm1::btnStartClick);
    connect(ui_->btnExit, &QPushButton::clicked, this, &TForm1::btnExitClick);
    connect(ui_->btnStop, &QPushButton::clicked, this, &TForm1::btnStopClick);
    connect(ui_->btnSxema, &QPushButton::clicked, this, &TForm1::btnSxemaClick);
    connect(ui_->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(&session_, &RunSession::runFinished, this, &TForm1::reportChanged);
    connect(&session_, &RunSession::travelled, this, &TForm1::showStateAsItStands);
    connect(&session_, &RunSession::runStarted, this, [this] {
        const QLabel* counters[] = {ui_->st2AB1, ui_->st2AB2, ui_->st2BC1, ui_->st2BC2};
        for (std::size_t i = 0; i < countersAtStart_.size(); ++i) {
            countersAtStart_[i] = counters[i]->text();
        }
    });
    for (QLineEdit* field : {ui_->edTemp, ui_->edT1, ui_->edT2, ui_->edT3, ui_->edT6, ui_->edT4, ui_->edT5,
                             ui_->edEA, ui_->edEB, ui_->edEP, ui_->edPaket}) {
        connect(field, &QLineEdit::textChanged, this, &TForm1::fieldEdited);
    }
    connect(ui_->cbSboi, &QCheckBox::toggled, this, &TForm1::failuresSwitched);
    // A tick finds the display notifications of the tick before delivered.
    // Linux's event loop delivers posted events before a due timer by itself;
    // Windows' lets the timer pass them, so they are delivered here first.
    // Only this window's: a box opened by another posted event (an error
    // shown after its handler) would hold the ticks still until closed.
    connect(timer1_, &ModelTimer::tick, this, [this] {
        QCoreApplication::sendPostedEvents(this);
        Timer1Timer();
    });
}

// The stored layout shows the 1x pictures, which a finer screen would enlarge
// into blurred ones; each picture is shown again at the screen's ratio, at
// start and whenever the window moves to another screen.
void TForm1::showPictures() {
    const qreal ratio = devicePixelRatioF();
    for (QLabel* picture :
         {ui_->imEA, ui_->imEB, ui_->imC, ui_->imAB1, ui_->imAB2, ui_->imBC1, ui_->imBC2, ui_->imPaket}) {
        picture->setPixmap(
            WindowPicture(QStringLiteral(":/pictures/%1.jpg").arg(picture->objectName()), ratio));
    }
}

// Inside the program's main window, that window places itself.
void TForm1::placeOnScreen() {
    if (!isWindow()) {
        return;
    }
    if (const QScreen* where = screen()) {
        const QRect area = where->availableGeometry();
        move(area.center() - rect().center());
    }
}

void TForm1::FormCreate() {
    Guarded([this] {
        session_.seedStream();
        if (!LoadAssignmentInto(*ui_->reZadanie)) {
            ShowNotice(AssignmentMissingNotice);
        }
    });
}

void TForm1::btnStartClick() {
    Guarded([this] { session_.start(*this); });
}

void TForm1::repeatRunClick() {
    Guarded([this] { session_.replay(*this); });
}

void TForm1::btnExitClick() {
    // Queued, so the events already waiting are delivered before the loop ends.
    Guarded([] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); });
}

void TForm1::btnStopClick() {
    Guarded([this] { session_.switchTimer(*this); });
}

// Qt never re-enters the handler of a timer that is still running, so an error
// box opened inside the tick would hold the model still. The tick's error is
// shown just after it returns instead, and ticks go on behind the box.
void TForm1::Timer1Timer() {
    Guarded([this] { session_.tick(*this); }, Presentation::AfterHandler);
}

void TForm1::btnSxemaClick() {
    Guarded([this] {
        if (flowChart_ != nullptr) {
            flowChart_->exec();
        }
    });
}

void TForm1::Button1Click() {
    Guarded([this] {
        const QTextDocument& document = *ui_->reZadanie->document();
        emit reportSaved(reportOwner_ ? SaveStudentReportHere(document, currentDateTime(), formats_,
                                                              reportOwner_->first, reportOwner_->second)
                                      : SaveReportHere(document, currentDateTime(), formats_));
    });
}

bool TForm1::event(QEvent* event) {
    if (NotificationEvent* notification = AsNotification(event)) {
        notification->markDelivered();
        dispatchNotification(notification->notification());
        return true;
    }
    if (event->type() == QEvent::LocaleChange && followsSystem_) {
        Guarded([this] { formats_ = SystemLocaleFormats(); });
    }
    if (event->type() == QEvent::ScreenChangeInternal) {
        Guarded([this] { showPictures(); });
    }
    return QWidget::event(event);
}

} // namespace packetsim
