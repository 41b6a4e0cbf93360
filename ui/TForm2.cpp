#include "ui/TForm2.h"

#include "ui/Documents.h"
#include "ui/HandlerGuard.h"
#include "ui_TForm2.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace packetsim {

namespace {

constexpr int ScrollStep = 20;
constexpr int FirstScrollTop = 118;

// Distances of the anchored controls to the client area's right and bottom edges.
struct Anchor {
    int right;
    int bottom;
};
constexpr Anchor Sheet1Anchor{7, 52};
constexpr Anchor Sheet2Anchor{7, 28};
constexpr Anchor ExitAnchor{6, 3};

void PlaceAnchored(QWidget& control, const QSize& client, Anchor anchor) {
    control.move(client.width() - anchor.right - control.width(),
                 client.height() - anchor.bottom - control.height());
}

} // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TForm2>()) {
    ui_->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    move(21, 181); // the frame's top left corner on the screen
    setUpScrollBox();
    connect(ui_->Button3, &QPushButton::clicked, this, &TForm2::Button3Click);
    connect(ui_->Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    connect(ui_->Button1, &QPushButton::clicked, this, &QDialog::accept);
    ui_->Button1->setFocus();
    FormCreate();
}

TForm2::~TForm2() = default;

// Fixed ranges (the picture area is 485 x 800 whatever the picture), steps of
// 20 pixels, the money-green background where the picture ends.
void TForm2::setUpScrollBox() {
    QScrollArea& box = *ui_->ScrollBox1;
    box.viewport()->setBackgroundRole(QPalette::Window);
    box.viewport()->setAutoFillBackground(true);
    box.widget()->setAutoFillBackground(false);
    box.horizontalScrollBar()->setSingleStep(ScrollStep);
    box.verticalScrollBar()->setSingleStep(ScrollStep);
    ui_->Image1->setScaledContents(false);
}

void TForm2::FormCreate() {
    Button3Click();
}

void TForm2::Button3Click() {
    Guarded([this] { loadSheet(QStringLiteral("block_Sxema.bmp")); });
}

void TForm2::Button2Click() {
    Guarded([this] { loadSheet(QStringLiteral("block_Sxema2.bmp")); });
}

void TForm2::loadSheet(const QString& fileName) {
    if (!LoadSheetInto(*ui_->Image1, fileName)) {
        ShowNotice(QStringLiteral("Потерян файл схемы ") + fileName);
    }
}

void TForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!shownBefore_) {
        // The ranges exist only once the box has its size, at the first showing.
        shownBefore_ = true;
        ui_->ScrollBox1->verticalScrollBar()->setValue(FirstScrollTop);
    }
}

// The scroll box keeps its width and follows the bottom edge; the buttons keep
// their distance to the bottom right corner.
void TForm2::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    keepAnchors();
}

void TForm2::keepAnchors() {
    const QSize client = size();
    ui_->ScrollBox1->resize(ui_->ScrollBox1->width(), client.height());
    PlaceAnchored(*ui_->Button3, client, Sheet1Anchor);
    PlaceAnchored(*ui_->Button2, client, Sheet2Anchor);
    PlaceAnchored(*ui_->Button1, client, ExitAnchor);
}

// Escape does nothing here: the window has no cancel button.
void TForm2::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace packetsim
