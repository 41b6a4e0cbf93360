#include "ui/FigureChoiceDialog.h"

#include "experiments/Figures.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace packetsim {

FigureChoiceDialog::FigureChoiceDialog(const std::vector<std::size_t>& chosen, QWidget* parent)
    : QDialog(parent), list_(new QListWidget) {
    setObjectName(QStringLiteral("FigureChoiceDialog"));
    setWindowTitle(QStringLiteral("Документ RTF"));
    auto* label = new QLabel(QStringLiteral("Графики каких показателей включить (пробел отмечает):"));
    label->setBuddy(list_);
    list_->setObjectName(QStringLiteral("DocumentFigures"));
    list_->setAccessibleName(QStringLiteral("Графики в документ"));
    for (const Figure& figure : Figures()) {
        auto* item = new QListWidgetItem(FigureLabel(figure.name), list_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    }
    setChosen(chosen);

    auto* buttons = new QDialogButtonBox;
    QPushButton* save = buttons->addButton(QStringLiteral("Сохранить…"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    save->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    list_->setMinimumHeight(list_->sizeHintForRow(0) * static_cast<int>(Figures().size()) +
                            2 * list_->frameWidth());
    list_->setFocus();
}

std::vector<std::size_t> FigureChoiceDialog::chosen() const {
    std::vector<std::size_t> figures;
    for (int row = 0; row < list_->count(); ++row) {
        if (list_->item(row)->checkState() == Qt::Checked) {
            figures.push_back(static_cast<std::size_t>(row));
        }
    }
    return figures;
}

void FigureChoiceDialog::setChosen(const std::vector<std::size_t>& chosen) {
    for (int row = 0; row < list_->count(); ++row) {
        const bool on =
            std::find(chosen.begin(), chosen.end(), static_cast<std::size_t>(row)) != chosen.end();
        list_->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    if (!chosen.empty()) {
        list_->setCurrentRow(static_cast<int>(*std::min_element(chosen.begin(), chosen.end())));
    } else {
        list_->setCurrentRow(0);
    }
}

} // namespace packetsim
