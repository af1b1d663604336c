// What the installation program did once the files were in place, done here
// at the first start of a new installation, when the project database has
// just been created: the folder of table templates beside the database, and
// the backup of the installation's state that the reset of the database
// tools restores, made by Setupaid's fFreezeDB unless a backup exists.
#pragma once

class CKestrumPathHandler;

namespace CInstallationEnd {

// Reports what it cannot make and goes on: the program runs without them.
// An installation without Setupaid gets no backup, which the reset names.
void vFinish(const CKestrumPathHandler& clPaths);

} // namespace CInstallationEnd
