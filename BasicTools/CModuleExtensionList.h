// The extensions of module files by index, as plug-in names are stored with
// them: 0 "DLL", 1 "OCX", 2 "VBX", 3 "HTM". The three kinds of code module
// are shared libraries here, so their files end in ".so"; an HTML page keeps
// its extension. The file of a module is found without case.
#pragma once

#include <QString>
#include <QStringList>

class CModuleExtensionList {
public:
    enum : int { EXT_DLL = 0, EXT_OCX = 1, EXT_VBX = 2, EXT_HTM = 3 };

    CModuleExtensionList();

    // The stored extension of the index; empty outside 0 to 3.
    QString cStrGetModuleExtension(int iIndex) const;
    // The extension the module's file has on this system; empty outside 0 to 3.
    QString cStrGetModuleFileSuffix(int iIndex) const;

private:
    QStringList m_aclStrModuleExtensions;
};
