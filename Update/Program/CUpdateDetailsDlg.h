// Dialog 130 "Details zum verfügbaren Online-Update": the version history
// and the files an update would transfer, with their count and total.
#pragma once

#include <QDialog>

class CFileInfoList;

class CUpdateDetailsDlg : public QDialog {
    Q_OBJECT
public:
    CUpdateDetailsDlg(const QString& clStrHistory, const CFileInfoList& clList, QWidget* pclParent);

    // "%u KB" of the rounded-up kilobytes, or "0 Byte".
    static QString cStrTotalText(quint64 ulTotal);
};
