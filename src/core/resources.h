// Files the program ships beside its executable (pictures, the manual) and the pictures it shows.
#pragma once

#include <QPixmap>
#include <QString>

// The "resources" folder beside the executable (the bundle's Resources folder on macOS).
QString resourcesFolder();
// Looks in another folder instead; an empty folder restores the one beside the executable (tests).
void setResourcesFolder(const QString &folder);

namespace Pictures {

// Each picture is read once and kept; a file that cannot be read gives a null picture and is
// looked for again on the next call.
QPixmap books();
QPixmap tosselo();
QPixmap logo_velcaro();

} // namespace Pictures
