#include "ui/AssignmentWindow.h"

#include "ui/Documents.h"

#include <QTextEdit>
#include <QVBoxLayout>

namespace packetsim {

AssignmentWindow::AssignmentWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), text_(new QTextEdit(this)) {
    setObjectName(QStringLiteral("AssignmentWindow"));
    setWindowTitle(QStringLiteral("Задание"));
    text_->setReadOnly(true);
    text_->setAccessibleName(QStringLiteral("Задание"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    resize(640, 560);
}

bool AssignmentWindow::reload() {
    return LoadAssignmentInto(*text_);
}

} // namespace packetsim
