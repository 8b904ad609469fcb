#pragma once

#include <QCursor>

// The print preview's pointer over a page that a click zooms into: a magnifying glass, black
// outlined in white so that it shows on the page and on dark pictures alike, its hot spot at
// the centre of the lens. Needs the application object.
QCursor MagnifierCursor();
