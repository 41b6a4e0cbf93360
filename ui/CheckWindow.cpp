#include "ui/CheckWindow.h"

#include "richtext/ReplacingFile.h"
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
#include <QHeaderView>
#include <QMimeData>
#include <QUrl>

namespace packetsim {

namespace {

enum Column { FileColumn, StudentColumn, ItemColumn, VerdictColumn, ReasonColumn, ColumnCount };

// Light grounds that dark text stays readable on, the verdict's word beside
// the colour for those who do not tell the colours apart.
QColor VerdictGround(Verdict verdict) {
    switch (verdict) {
    case Verdict::Genuine:
        return {0xd8, 0xf0, 0xd8};
    case Verdict::Edited:
        return {0xf6, 0xd0, 0xd0};
    case Verdict::OtherVariant:
        return {0xfa, 0xe2, 0xc0};
    case Verdict::Unverifiable:
        break;
    }
    return {0xe4, 0xe4, 0xe4};
}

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

// "report 3" as the table says it; the gradebook keeps its own words for the LMS.
QString ItemCaption(const QString& item) {
    const QString number = item.section(u' ', 1);
    if (item.startsWith(QLatin1String("reports "))) {
        return QStringLiteral("отчёты ") + QString(number).replace(u'-', QChar(0x2013));
    }
    if (item.startsWith(QLatin1String("report "))) {
        return QStringLiteral("отчёт ") + number;
    }
    if (item.startsWith(QLatin1String("table "))) {
        return QStringLiteral("таблица ") + number;
    }
    return item.isEmpty() ? QStringLiteral("—") : item;
}

} // namespace

CheckWindow::CheckWindow(QWidget* parent, DocumentTextReader read)
    : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::CheckWindow>()), read_(std::move(read)) {
    ui_->setupUi(this);
    ui_->CheckTable->setColumnCount(ColumnCount);
    ui_->CheckTable->setHorizontalHeaderLabels({QStringLiteral("Файл"), QStringLiteral("Студент"),
                                                QStringLiteral("Работа"), QStringLiteral("Вердикт"),
                                                QStringLiteral("Причина")});
    QHeaderView* header = ui_->CheckTable->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    ui_->CheckTable->setColumnWidth(FileColumn, 330);
    ui_->CheckTable->setColumnWidth(StudentColumn, 190);
    ui_->CheckTable->setColumnWidth(ItemColumn, 75);
    ui_->CheckTable->setColumnWidth(VerdictColumn, 240);
    ui_->CheckTable->verticalHeader()->setVisible(false);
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
    showItems(outcome->names);
    showSummary(outcome->check.filesDone, outcome->check.files);
    updateButtons();
    emit finished();
}

QString VerdictCaption(Verdict verdict) {
    switch (verdict) {
    case Verdict::Genuine:
        return QStringLiteral("подлинный (genuine)");
    case Verdict::Edited:
        return QStringLiteral("изменён (edited)");
    case Verdict::OtherVariant:
        return QStringLiteral("чужой вариант (other-variant)");
    case Verdict::Unverifiable:
        break;
    }
    return QStringLiteral("не проверяется (unverifiable)");
}

// A work found in a folder chosen is shown from that folder on; the tool tip has the whole path.
QString CheckWindow::shownFile(const QString& file) const {
    for (const QString& work : checkedWorks_) {
        QString folder = QDir::fromNativeSeparators(work);
        if (folder.endsWith(u'/') && folder.size() > 1) {
            folder.chop(1); // as the search names what it finds
        }
        if (file.startsWith(folder + u'/')) {
            return QDir::toNativeSeparators(QFileInfo(folder).fileName() + file.mid(folder.size()));
        }
    }
    return QFileInfo(file).fileName();
}

void CheckWindow::showItems(const std::map<QString, QString>& names) {
    QTableWidget& table = *ui_->CheckTable;
    table.clearContents();
    table.setRowCount(static_cast<int>(items_.size()));
    for (std::size_t k = 0; k < items_.size(); ++k) {
        const CheckedItem& item = items_[k];
        const auto row = static_cast<int>(k);
        const auto name = names.find(item.student);
        const QString student =
            name == names.end() ? item.student : item.student + QStringLiteral(" ") + name->second;
        const QString cells[ColumnCount] = {shownFile(item.file), student, ItemCaption(item.item),
                                            VerdictCaption(item.verdict), item.reason};
        for (int column = 0; column < ColumnCount; ++column) {
            auto* cell = new QTableWidgetItem(cells[column]);
            cell->setToolTip(column == FileColumn ? QDir::toNativeSeparators(item.file) : cells[column]);
            table.setItem(row, column, cell);
        }
        QTableWidgetItem* verdict = table.item(row, VerdictColumn);
        verdict->setBackground(VerdictGround(item.verdict));
        verdict->setForeground(QColor(Qt::black));
        QFont bold = verdict->font();
        bold.setBold(true);
        verdict->setFont(bold);
    }
    table.resizeRowsToContents();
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
    WriteReplacingFile(path, GradebookCsv(items_));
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
