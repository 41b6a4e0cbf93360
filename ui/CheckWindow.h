#pragma once
// «Проверить работы…»: the teacher's check of handed-in work without a
// terminal. The roster, the course secret, the variant template (if the
// variants were made with one of the teacher's own) and the works (files or
// folders) are chosen here; the check (course/SubmissionCheck, as packetsim-batch
// check makes it) runs on a worker thread with progress and cancel, and its
// gradebook is shown as a table and saved as the same CSV. Not modal: the
// main window's run goes on meanwhile. The secret is only read, never made,
// and no message shows any of it.

#include "course/SubmissionCheck.h"
#include "richtext/DocumentText.h"

#include <QStringList>
#include <QWidget>

#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace Ui {
class CheckWindow;
}

namespace packetsim {

class CheckWindow : public QWidget {
    Q_OBJECT
  public:
    // `read` gives a work's text on the worker thread (richtext/DocumentText for the program).
    explicit CheckWindow(QWidget* parent = nullptr, DocumentTextReader read = DocumentText);
    ~CheckWindow() override;

    // The choices, as the dialogs behind «Обзор…» and «Добавить…» make them.
    void setRosterFile(const QString& path);
    void setSecretFile(const QString& path);
    void setTemplateFile(const QString& path); // empty: the built-in template
    void addWorks(const QStringList& paths);   // files or folders, each once
    QStringList works() const;

    // «Проверить»: starts the check on a worker thread; a file at fault (the
    // roster, the secret, the template) ends it with the window's error box.
    // Returns whether it started.
    bool start();
    // «Отмена»: no further report is checked; the works checked so far stand.
    void cancel();
    bool running() const { return worker_.joinable(); }

    // The last check's rows, complete or cancelled.
    const std::vector<CheckedItem>& items() const { return items_; }
    bool cancelled() const { return cancelled_; }
    // «Сохранить журнал…»: the gradebook's CSV, the whole file or nothing; AppError.
    void saveGradebook(const QString& path) const;

  signals:
    // The check has ended, complete, cancelled or refused.
    void finished();

  protected:
    bool event(QEvent* event) override;
    // Files and folders dropped from a file manager are works to check.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    struct Outcome {
        SubmissionCheck check;
        std::map<QString, QString> names; // the roster's, by id
    };

    void connectWidgets();
    void chooseRoster();
    void chooseSecret();
    void chooseTemplate();
    void chooseFiles();
    void chooseFolder();
    void removeChosenWorks();
    void showProgress(std::size_t done, std::size_t total);
    void refuse(const AppError& error);
    void finish(const std::shared_ptr<Outcome>& outcome);
    void showSummary(std::size_t done, std::size_t total);
    void saveWithDialog();
    void updateButtons();

    std::unique_ptr<Ui::CheckWindow> ui_;
    DocumentTextReader read_;
    std::atomic<bool> cancelFlag_ = false;
    std::vector<CheckedItem> items_;
    bool cancelled_ = false;
    QStringList checkedWorks_; // the works of the check shown
    std::jthread worker_;
};

} // namespace packetsim
