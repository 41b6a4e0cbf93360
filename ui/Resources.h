#pragma once
// The pictures and icons compiled into the program.

#include <QtGlobal>

class QIcon;
class QPixmap;
class QString;

namespace packetsim {

// Registers the compiled-in resources (they live in a static library, whose
// initialiser nothing else would pull in). Safe to call more than once.
void InitResources();

// The application icon in all its sizes.
QIcon ApplicationIcon();

// A window picture of the resources (":/pictures/imEA.jpg") for a screen of
// a device pixel ratio, sharp at every ratio: on a screen finer than 1x its
// "@2x" or "@3x" PNG file (":/pictures/imEA@2x.png"), the smallest at least
// as fine as the screen, else the finest, scaled down smoothly to a ratio
// between the drawn ones. Its device-independent size is the 1x picture's.
QPixmap WindowPicture(const QString& path, qreal devicePixelRatio);

} // namespace packetsim
