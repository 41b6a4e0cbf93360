#include "ui/CheckWindow.h"

#include "course/Gradebook.h"
#include "richtext/ReplacingFile.h"
#include "ui/GradebookTable.h"
#include "ui/HandlerGuard.h"
#include "ui/SavePath.h"
#include "ui/WindowKeys.h"
#include "ui_CheckWindow.h"

#include <QDate>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace packetsim {

namespace {

QStringList DroppedPaths(const QMimeData* data) {
    QStringList paths;
    if (data != nullptr) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile()) {
                paths << url.toLocalFile();
            }
        }
    }
    return paths;
}

} // namespace

CheckWindow::CheckWindow(QWidget* parent, DocumentTextReader read)
    : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::CheckWindow>()), read_(std::move(read)) {
    ui_->setupUi(this);
    PrepareGradebookTable(*ui_->CheckTable);
    setAcceptDrops(true);
    CloseOnEscape(*this);
    connectWidgets();
    updateButtons();
}

void CheckWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!running() && !DroppedPaths(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void CheckWindow::dropEvent(QDropEvent* event) {
    const QStringList paths = DroppedPaths(event->mimeData());
    if (!running() && !paths.isEmpty()) {
        addWorks(paths);
        event->acceptProposedAction();
    }
}

CheckWindow::~CheckWindow() {
    cancelFlag_ = true;
    if (worker_.joinable()) {
        worker_.join();
    }
}

void CheckWindow::connectWidgets() {
    connect(ui_->CheckRosterBrowse, &QPushButton::clicked, this, &CheckWindow::chooseRoster);
    connect(ui_->CheckSecretBrowse, &QPushButton::clicked, this, &CheckWindow::chooseSecret);
    connect(ui_->CheckTemplateBrowse, &QPushButton::clicked, this, &CheckWindow::chooseTemplate);
    connect(ui_->CheckAddFiles, &QPushButton::clicked, this, &CheckWindow::chooseFiles);
    connect(ui_->CheckAddFolder, &QPushButton::clicked, this, &CheckWindow::chooseFolder);
    connect(ui_->CheckRemove, &QPushButton::clicked, this, &CheckWindow::removeChosenWorks);
    connect(ui_->CheckStart, &QPushButton::clicked, this, [this] { start(); });
    connect(ui_->CheckCancel, &QPushButton::clicked, this, &CheckWindow::cancel);
    connect(ui_->CheckSave, &QPushButton::clicked, this, &CheckWindow::saveWithDialog);
}

bool CheckWindow::event(QEvent* event) {
    // Opened again, the window starts at its first control, not in the table left last.
    if (event->type() == QEvent::Hide && focusWidget() == ui_->CheckTable) {
        ui_->CheckRoster->setFocus();
    }
    return QWidget::event(event);
}

void CheckWindow::setRosterFile(const QString& path) {
    ui_->CheckRoster->setText(QDir::toNativeSeparators(path));
}

void CheckWindow::setSecretFile(const QString& path) {
    ui_->CheckSecret->setText(QDir::toNativeSeparators(path));
}

void CheckWindow::setTemplateFile(const QString& path) {
    ui_->CheckTemplate->setText(QDir::toNativeSeparators(path));
}

void CheckWindow::addWorks(const QStringList& paths) {
    const QStringList chosen = works();
    for (const QString& path : paths) {
        const QString shown = QDir::toNativeSeparators(path);
        if (!chosen.contains(shown)) {
            ui_->CheckWorks->addItem(shown);
        }
    }
    updateButtons();
}

QStringList CheckWindow::works() const {
    QStringList paths;
    for (int row = 0; row < ui_->CheckWorks->count(); ++row) {
        paths << ui_->CheckWorks->item(row)->text();
    }
    return paths;
}

void CheckWindow::chooseRoster() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Список студентов"),
                                                      QFileInfo(ui_->CheckRoster->text()).path(),
                                                      QStringLiteral("Списки CSV (*.csv);;Все файлы (*)"));
    if (!path.isEmpty()) {
        setRosterFile(path);
    }
}

void CheckWindow::chooseSecret() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Секретный файл курса"),
                                                      QFileInfo(ui_->CheckSecret->text()).path(),
                                                      QStringLiteral("Секреты курса (*.key);;Все файлы (*)"));
    if (!path.isEmpty()) {
        setSecretFile(path);
    }
}

void CheckWindow::chooseTemplate() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Шаблон вариантов"),
                                                      QFileInfo(ui_->CheckTemplate->text()).path(),
                                                      QStringLiteral("Шаблоны (*.txt);;Все файлы (*)"));
    if (!path.isEmpty()) {
        setTemplateFile(path);
    }
}

void CheckWindow::chooseFiles() {
    addWorks(QFileDialog::getOpenFileNames(this, QStringLiteral("Работы студентов"), QString(),
                                           QStringLiteral("Отчёты (*.rtf *.txt);;Все файлы (*)")));
}

void CheckWindow::chooseFolder() {
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Папка с работами"));
    if (!folder.isEmpty()) {
        addWorks({folder});
    }
}

void CheckWindow::removeChosenWorks() {
    qDeleteAll(ui_->CheckWorks->selectedItems());
    updateButtons();
}

bool CheckWindow::start() {
    if (running()) {
        return false;
    }
    bool started = false;
    Guarded([&] {
        const QString roster = QDir::fromNativeSeparators(ui_->CheckRoster->text().trimmed());
        const QString secret = QDir::fromNativeSeparators(ui_->CheckSecret->text().trimmed());
        const QString variantTemplate = QDir::fromNativeSeparators(ui_->CheckTemplate->text().trimmed());
        if (roster.isEmpty()) {
            throw AppError(ErrorKind::RosterRejected,
                           QStringLiteral("Не выбран список студентов: укажите файл CSV, из которого "
                                          "сделаны варианты."));
        }
        if (secret.isEmpty()) {
            throw AppError(ErrorKind::SecretRejected,
                           QStringLiteral("Не выбран секретный файл курса: укажите тот, с которым сделаны "
                                          "варианты."));
        }
        QStringList paths;
        for (const QString& work : works()) {
            paths << QDir::fromNativeSeparators(work);
        }
        if (paths.isEmpty()) {
            throw AppError(ErrorKind::OptionRejected,
                           QStringLiteral("Не выбраны работы: добавьте файлы или папку с ними."));
        }
        // Grades against the key come with the key's reader (course/AnswerKey.h): its row
        // (CheckKeyLabel, CheckKey, CheckKeyBrowse) stands in the layout, hidden until then; its
        // path is to be read here beside the others and the key loaded on the worker with the course.
        cancelFlag_ = false;
        checkedWorks_ = paths;
        ui_->CheckProgress->setValue(0);
        ui_->CheckSummary->setText(QStringLiteral("Проверка: работы ищутся…"));
        SubmissionControl control;
        control.cancel = &cancelFlag_;
        control.progress = [this](std::size_t done, std::size_t total) {
            QMetaObject::invokeMethod(
                this, [this, done, total] { showProgress(done, total); }, Qt::QueuedConnection);
        };
        worker_ = std::jthread([this, roster, secret, variantTemplate, paths, control, read = read_] {
            try {
                // The course's variants are derived here: thousands of students take a moment.
                const SubmissionCourse course = LoadSubmissionCourse(roster, secret, variantTemplate);
                auto outcome = std::make_shared<Outcome>();
                for (const Student& student : course.roster.students) {
                    outcome->names.emplace(student.id, student.name);
                }
                const std::vector<SubmissionFile> files = FindSubmissionFiles(paths);
                control.progress(0, files.size());
                outcome->check = CheckSubmissions(files, course, read, control);
                QMetaObject::invokeMethod(
                    this, [this, outcome] { finish(outcome); }, Qt::QueuedConnection);
            } catch (const AppError& error) {
                QMetaObject::invokeMethod(
                    this, [this, error] { refuse(error); }, Qt::QueuedConnection);
            } catch (const std::bad_alloc&) {
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        refuse(
                            AppError(ErrorKind::MemoryExhausted, FixedMessage(ErrorKind::MemoryExhausted)));
                    },
                    Qt::QueuedConnection);
            }
        });
        started = true;
    });
    updateButtons();
    return started;
}

void CheckWindow::cancel() {
    cancelFlag_ = true;
}

void CheckWindow::showProgress(std::size_t done, std::size_t total) {
    ui_->CheckProgress->setValue(total == 0 ? 0 : static_cast<int>(done * 1000 / total));
    if (running()) {
        ui_->CheckSummary->setText(QStringLiteral("Проверено работ: %1 из %2…").arg(done).arg(total));
    }
}

void CheckWindow::refuse(const AppError& error) {
    worker_.join();
    worker_ = {};
    ui_->CheckSummary->setText(QStringLiteral("Проверка не сделана."));
    updateButtons();
    ShowError(error);
    emit finished();
}

void CheckWindow::finish(const std::shared_ptr<Outcome>& outcome) {
    worker_.join();
    worker_ = {};
    items_ = std::move(outcome->check.items);
    cancelled_ = outcome->check.cancelled;
    showProgress(outcome->check.filesDone, outcome->check.files);
    ShowGradebook(*ui_->CheckTable, items_, outcome->names, checkedWorks_);
    showSummary(outcome->check.filesDone, outcome->check.files);
    updateButtons();
    emit finished();
}

void CheckWindow::showSummary(std::size_t done, std::size_t total) {
    std::map<Verdict, int> counts;
    for (const CheckedItem& item : items_) {
        ++counts[item.verdict];
    }
    const QString verdicts = QStringLiteral("строк журнала %1: подлинных %2, изменённых %3, по чужому "
                                            "варианту %4, не проверяемых %5")
                                 .arg(items_.size())
                                 .arg(counts[Verdict::Genuine])
                                 .arg(counts[Verdict::Edited])
                                 .arg(counts[Verdict::OtherVariant])
                                 .arg(counts[Verdict::Unverifiable]);
    ui_->CheckSummary->setText(cancelled_
                                   ? QStringLiteral("Проверка отменена: проверено работ %1 из %2; %3.")
                                         .arg(done)
                                         .arg(total)
                                         .arg(verdicts)
                                   : QStringLiteral("Проверено работ: %1; %2.").arg(total).arg(verdicts));
}

void CheckWindow::saveGradebook(const QString& path) const {
    WriteReplacingFile(path, GradebookCsv(items_, false));
}

void CheckWindow::saveWithDialog() {
    const QString path = SavePath(
        this, QStringLiteral("Журнал CSV (*.csv)"), QStringLiteral(".csv"),
        ProposedFileName(QStringLiteral("Журнал проверки"), QDate::currentDate(), QStringLiteral(".csv")));
    if (!path.isEmpty()) {
        Guarded([&] { saveGradebook(path); });
    }
}

void CheckWindow::updateButtons() {
    const bool busy = running();
    // As in the series window: the key that started the check can stop it,
    // and a disabled button would pass the focus on down the chain.
    QPushButton* on = busy ? ui_->CheckCancel : ui_->CheckStart;
    QPushButton* off = busy ? ui_->CheckStart : ui_->CheckCancel;
    on->setEnabled(true);
    if (off->hasFocus()) {
        on->setFocus();
    }
    off->setEnabled(false);
    ui_->CheckSave->setEnabled(!busy && !items_.empty());
    ui_->CheckRemove->setEnabled(!busy && ui_->CheckWorks->count() > 0);
    for (QWidget* choice : std::initializer_list<QWidget*>{
             ui_->CheckRoster, ui_->CheckRosterBrowse, ui_->CheckSecret, ui_->CheckSecretBrowse,
             ui_->CheckTemplate, ui_->CheckTemplateBrowse, ui_->CheckAddFiles, ui_->CheckAddFolder}) {
        choice->setEnabled(!busy);
    }
}

} // namespace packetsim
