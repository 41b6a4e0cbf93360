#include "richtext/AssignmentFile.h"

#include "richtext/InputFile.h"
#include "richtext/RichTextFile.h"

namespace packetsim {

LoadOutcome LoadAssignment(const QString& path, QTextDocument& document) {
    const std::optional<QByteArray> contents = ReadInputFile(path, ErrorKind::TextBoxLoadFailed);
    if (!contents) {
        return LoadOutcome::Missing;
    }
    ReadRichText(*contents, document);
    return LoadOutcome::Loaded;
}

} // namespace packetsim
