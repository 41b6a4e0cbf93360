#include "ui/CheckWindow.h"

#include "course/AnswerKey.h"
#include "course/FeedbackFiles.h"
#include "course/Gradebook.h"
#include "richtext/ReplacingFile.h"
#include "richtext/SheetDocument.h"
#include "ui/GradebookTable.h"
#include "ui/GradesSummary.h"
#include "ui/HandlerGuard.h"
#include "ui/SavePath.h"
#include "ui/WindowKeys.h"
#include "ui/WorkerGuard.h"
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
    connect(ui_->CheckKeyBrowse, &QPushButton::clicked, this, &CheckWindow::chooseKey);
    connect(ui_->CheckAddFiles, &QPushButton::clicked, this, &CheckWindow::chooseFiles);
    connect(ui_->CheckAddFolder, &QPushButton::clicked, this, &CheckWindow::chooseFolder);
    connect(ui_->CheckRemove, &QPushButton::clicked, this, &CheckWindow::removeChosenWorks);
    connect(ui_->CheckStart, &QPushButton::clicked, this, [this] { start(); });
    connect(ui_->CheckCancel, &QPushButton::clicked, this, &CheckWindow::cancel);
    connect(ui_->CheckSave, &QPushButton::clicked, this, &CheckWindow::saveWithDialog);
    connect(ui_->CheckSaveGrades, &QPushButton::clicked, this, &CheckWindow::saveGradesWithDialog);
    connect(ui_->CheckSaveFeedback, &QPushButton::clicked, this, &CheckWindow::saveFeedbackWithDialog);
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

void CheckWindow::setKeyFile(const QString& path) {
    ui_->CheckKey->setText(QDir::toNativeSeparators(path));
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

void CheckWindow::chooseKey() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Ключ с эталонными значениями"),
                                                      QFileInfo(ui_->CheckKey->text()).path(),
                                                      QStringLiteral("Ключи CSV (*.csv);;Все файлы (*)"));
    if (!path.isEmpty()) {
        setKeyFile(path);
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
        const QString key = QDir::fromNativeSeparators(ui_->CheckKey->text().trimmed());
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
        cancelFlag_ = false;
        checkedWorks_ = paths;
        ui_->CheckProgress->setValue(0);
        ui_->CheckSummary->setText(QStringLiteral("Проверка: работы ищутся…"));
        SubmissionControl control;
        control.cancel = &cancelFlag_;
        control.progress =
            Queued(this, [this](std::size_t done, std::size_t total) { showProgress(done, total); });
        worker_ = std::jthread([this, roster, secret, variantTemplate, key, paths, control, read = read_] {
            const auto check = [&] {
                // The course's variants are derived here: thousands of students take a moment.
                const SubmissionCourse course = LoadSubmissionCourse(roster, secret, variantTemplate);
                // As the batch does, the key after the course, and both before any work is read.
                std::optional<std::vector<KeyRow>> keyRows;
                if (!key.isEmpty()) {
                    keyRows = LoadKeyCsv(key);
                }
                auto outcome = std::make_shared<Outcome>();
                for (const Student& student : course.roster.students) {
                    outcome->names.emplace(student.id, student.name);
                }
                outcome->roster = course.roster;
                outcome->withKey = keyRows.has_value();
                const std::vector<SubmissionFile> files = FindSubmissionFiles(paths);
                control.progress(0, files.size());
                outcome->check = CheckSubmissions(files, course, read, control);
                // A cancelled check would fail every student whose works were not reached.
                if (keyRows && !outcome->check.cancelled) {
                    outcome->grades =
                        GradeCourse(course.roster, *keyRows, outcome->check.tables, outcome->check.items);
                }
                QMetaObject::invokeMethod(
                    this, [this, outcome] { finish(outcome); }, Qt::QueuedConnection);
            };
            GuardedOnWorker(this, check, [this](const AppError& error) { refuse(error); });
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
    grades_ = std::move(outcome->grades);
    checkedRoster_.reset();
    if (!cancelled_) {
        checkedRoster_ = std::move(outcome->roster);
    }
    showProgress(outcome->check.filesDone, outcome->check.files);
    ShowGradebook(*ui_->CheckTable, items_, outcome->names, checkedWorks_, grades_.has_value());
    showSummary(outcome->check.filesDone, outcome->check.files, outcome->withKey);
    updateButtons();
    emit finished();
}

void CheckWindow::showSummary(std::size_t done, std::size_t total, bool withKey) {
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
    QString summary = cancelled_ ? QStringLiteral("Проверка отменена: проверено работ %1 из %2; %3.")
                                       .arg(done)
                                       .arg(total)
                                       .arg(verdicts)
                                 : QStringLiteral("Проверено работ: %1; %2.").arg(total).arg(verdicts);
    if (grades_) {
        summary += QStringLiteral("\n") + GradesSummary(*grades_);
    } else if (withKey) {
        summary += QStringLiteral("\nОценки не выставлены: проверка отменена.");
    }
    ui_->CheckSummary->setText(summary);
}

void CheckWindow::saveGradebook(const QString& path) const {
    WriteReplacingFile(path, GradebookCsv(items_, grades_.has_value()));
}

void CheckWindow::saveGrades(const QString& path) const {
    if (!grades_) {
        throw AppError(ErrorKind::OptionRejected,
                       QStringLiteral("Оценок нет: выберите ключ и проверьте работы до конца."));
    }
    WriteReplacingFile(path, GradesCsv(grades_->students, grades_->tasks));
}

void CheckWindow::saveFeedback(const QString& folder) const {
    if (!checkedRoster_) {
        throw AppError(ErrorKind::OptionRejected,
                       QStringLiteral("Отзывов нет: сначала проверьте работы до конца."));
    }
    WriteFeedbackSheets(folder, *checkedRoster_, items_, grades_, SaveSheetDocument);
}

void CheckWindow::saveWithDialog() {
    const QString path = SavePath(
        this, QStringLiteral("Журнал CSV (*.csv)"), QStringLiteral(".csv"),
        ProposedFileName(QStringLiteral("Журнал проверки"), QDate::currentDate(), QStringLiteral(".csv")));
    if (!path.isEmpty()) {
        Guarded([&] { saveGradebook(path); });
    }
}

void CheckWindow::saveGradesWithDialog() {
    const QString path = SavePath(
        this, QStringLiteral("Оценки CSV (*.csv)"), QStringLiteral(".csv"),
        ProposedFileName(QStringLiteral("Оценки по заданиям"), QDate::currentDate(), QStringLiteral(".csv")));
    if (!path.isEmpty()) {
        Guarded([&] { saveGrades(path); });
    }
}

void CheckWindow::saveFeedbackWithDialog() {
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Папка для отзывов"));
    if (!folder.isEmpty()) {
        Guarded([&] { saveFeedback(folder); });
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
    ui_->CheckSaveGrades->setEnabled(!busy && grades_.has_value());
    ui_->CheckSaveFeedback->setEnabled(!busy && checkedRoster_.has_value());
    ui_->CheckRemove->setEnabled(!busy && ui_->CheckWorks->count() > 0);
    for (QWidget* choice : std::initializer_list<QWidget*>{
             ui_->CheckRoster, ui_->CheckRosterBrowse, ui_->CheckSecret, ui_->CheckSecretBrowse,
             ui_->CheckTemplate, ui_->CheckTemplateBrowse, ui_->CheckKey, ui_->CheckKeyBrowse,
             ui_->CheckAddFiles, ui_->CheckAddFolder}) {
        choice->setEnabled(!busy);
    }
}

} // namespace packetsim
