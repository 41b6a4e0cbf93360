// Turns the assignment's HTML source into the RTF file the program loads:
//   packetsim-assignment-rtf assets/Zadanie2.html assets/Zadanie2.rtf

#include "richtext/RtfWriter.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE.html OUTPUT.rtf\n", argv[0]);
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument document;
    // The report box shows text in the window's font, Arial 8 pt; the
    // assignment sets its own sizes.
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    document.setHtml(QString::fromUtf8(source.readAll()));

    QFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        output.write(packetsim::WriteRtf(document)) < 0 || !output.flush()) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
