// The folder the program ships beside its executable (the manual) and the pictures it shows.
#pragma once

#include <QPixmap>
#include <QString>

// The "resources" folder beside the executable (the bundle's Resources folder on macOS).
QString resourcesFolder();
// Looks in another folder instead; an empty folder restores the one beside the executable (tests).
void setResourcesFolder(const QString &folder);

namespace Pictures {

// The pictures are built into the program; each is read once and kept.
QPixmap books();
QPixmap tosselo();
QPixmap logo_velcaro();

} // namespace Pictures
