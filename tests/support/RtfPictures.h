#pragma once
// The pictures of an RTF document as our own tokenizer splits it: every
// {\pict ...} group with its size words and its data decoded from hex.
// For tests of code that embeds pictures (the reader steps over them).

#include "richtext/RtfTokenizer.h"

#include <QByteArray>
#include <QByteArrayView>

#include <utility>
#include <vector>

namespace packetsim::test {

struct RtfPicture {
    QByteArray format; // the blip word: "pngblip", "jpegblip", ...
    int picw = 0, pich = 0, picwgoal = 0, pichgoal = 0;
    QByteArray data;
};

inline std::vector<RtfPicture> RtfPictures(QByteArrayView rtf) {
    std::vector<RtfPicture> pictures;
    RtfTokenizer tokens(rtf);
    int depth = 0;
    int pictureDepth = 0; // the depth of the \pict group being read; 0: none
    bool groupJustOpened = false;
    QByteArray hex;
    for (RtfToken token = tokens.next(); token.kind != RtfToken::Kind::End; token = tokens.next()) {
        const bool first = std::exchange(groupJustOpened, false);
        switch (token.kind) {
        case RtfToken::Kind::GroupStart:
            ++depth;
            groupJustOpened = true;
            break;
        case RtfToken::Kind::GroupEnd:
            if (pictureDepth != 0 && depth == pictureDepth) {
                pictures.back().data = QByteArray::fromHex(hex);
                pictureDepth = 0;
            }
            --depth;
            break;
        case RtfToken::Kind::ControlWord:
            if (first && token.word == QByteArrayView("pict")) {
                pictureDepth = depth;
                pictures.emplace_back();
                hex.clear();
            } else if (pictureDepth != 0 && depth == pictureDepth) {
                RtfPicture& picture = pictures.back();
                if (token.word.endsWith("blip")) {
                    picture.format = token.word.toByteArray();
                } else if (token.word == QByteArrayView("picw")) {
                    picture.picw = token.parameter;
                } else if (token.word == QByteArrayView("pich")) {
                    picture.pich = token.parameter;
                } else if (token.word == QByteArrayView("picwgoal")) {
                    picture.picwgoal = token.parameter;
                } else if (token.word == QByteArrayView("pichgoal")) {
                    picture.pichgoal = token.parameter;
                }
            }
            break;
        case RtfToken::Kind::Text:
            if (pictureDepth != 0 && depth == pictureDepth) {
                hex += token.word.toByteArray().trimmed();
            }
            break;
        default:
            break;
        }
    }
    return pictures;
}

} // namespace packetsim::test
