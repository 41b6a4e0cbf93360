// Feeds arbitrary bytes to the rich-text box's loader (RTF, or plain text
// when not RTF): it must end in a document or TextBoxLoadFailed, never in a
// crash, a hang or a sanitizer report. Its output is written back as RTF and
// read again, which exercises the writer on whatever the reader produced.

#include "richtext/RichTextFile.h"
#include "richtext/RtfWriter.h"
#include "text/AppError.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QString VisibleText(const QTextDocument& document) {
    QString text = document.toRawText();
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t'; });
    return text;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QTextDocument needs an application object for its fonts; it lives as
    // long as the fuzzing process.
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    (void)app;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    try {
        packetsim::ReadRichText(bytes, document);
    } catch (const packetsim::AppError& error) {
        if (error.kind() != packetsim::ErrorKind::TextBoxLoadFailed) {
            std::abort();
        }
        return 0;
    }
    QTextDocument again;
    again.setUndoRedoEnabled(false);
    packetsim::ReadRichText(packetsim::WriteRtf(document), again);
    // Our own output reads back to the same text; only control characters,
    // which RTF cannot carry, may be lost.
    if (VisibleText(again) != VisibleText(document)) {
        std::abort();
    }
    return 0;
}
