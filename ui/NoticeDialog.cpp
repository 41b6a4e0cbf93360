#include "ui/NoticeDialog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace packetsim {

namespace {

// The fallback rectangle gives wrapping and centring something to work with when the widget has no
// screen.
QRect ScreenArea(const QWidget& widget) {
    const QScreen* screen = widget.screen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Lines longer than half the screen wrap there; shorter texts keep their lines.
QLabel* MakeTextLabel(const QString& text, int wrapWidth, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString& line : text.split(u'\n')) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // On a screen 1920 wide the limit is 960: a widest line of 700 leaves the label at its natural
    // width, one of 1200 fixes it at 960 and wraps.
    if (widest > wrapWidth) {
        label->setWordWrap(true);
        label->setFixedWidth(wrapWidth);
    }
    return label;
}

} // namespace

NoticeDialog::NoticeDialog(const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent), text_(text) {
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    const QRect area = ScreenArea(*this);
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MakeTextLabel(lines, area.width() / 2, this));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true); // Enter
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter); // Escape: QDialog rejects, which closes too
    layout->setSizeConstraint(QLayout::SetFixedSize);

    adjustSize();
    move(area.center() - rect().center());
}

void NoticeDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QRect frame = frameGeometry();
    frame.moveCenter(ScreenArea(*this).center());
    move(frame.topLeft());
}

} // namespace packetsim
