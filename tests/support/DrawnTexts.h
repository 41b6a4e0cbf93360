#pragma once
// The texts a chart draws (title, axis labels, legend), as the chart lays
// them out at its size: what a reader sees, cut or whole.

#include <QChart>
#include <QGraphicsTextItem>
#include <QStringList>

namespace packetsim::test {

inline void CollectDrawnTexts(const QGraphicsItem& item, QStringList& texts) {
    if (const auto* text = dynamic_cast<const QGraphicsTextItem*>(&item);
        text != nullptr && text->isVisible()) {
        texts.append(text->toPlainText());
    }
    for (const QGraphicsItem* child : item.childItems()) {
        CollectDrawnTexts(*child, texts);
    }
}

// Of a chart laid out already (in a view, or in a scene with a geometry).
inline QStringList DrawnTexts(const QChart& chart) {
    QStringList texts;
    CollectDrawnTexts(chart, texts);
    return texts;
}

} // namespace packetsim::test
