#pragma once
// The fonts a chart drawn without a display writes with. Qt's offscreen
// platform finds them through fontconfig on Linux; on Windows it reads only
// the folder QT_QPA_FONTDIR names (by default one inside Qt's own files,
// which a deployed program does not have), and without fonts every letter
// of a chart comes out as a box.

namespace packetsim {

// Points the offscreen platform at the system's fonts, unless the user has
// named a folder. Call before the QApplication is made. Nothing to do on Linux.
void UseSystemFontsOffscreen();

// Gives the charts a plain sans-serif face: without fontconfig, the offscreen
// platform's default is whichever family comes first by name (a monospaced
// one, a symbol font). Call once the QApplication is made. Nothing to do on
// Linux, where fontconfig's sans-serif is the default.
void ChooseOffscreenFont();

} // namespace packetsim
