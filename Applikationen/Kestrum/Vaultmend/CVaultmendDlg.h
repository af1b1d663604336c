// "Datenbanktools" (dialog 129): repair and compaction of the project
// database, and the reset of all objects to the state of the installation.
#pragma once

#include "Applikationen/Kestrum/Vaultmend/CVaultPaths.h"

#include <QDialog>

class CVaultmendDlg : public QDialog {
    Q_OBJECT
public:
    explicit CVaultmendDlg(const CVaultPaths& clPaths, QWidget* pclParent = nullptr);

    void OnCompact();
    void OnReset();
    // Enter does nothing here.
    void accept() override {}

private:
    CVaultPaths m_clPaths;
};
