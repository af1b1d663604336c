// "Versionsdatum ändern": the version date of an action as day, month, year,
// hour and minute in five digit-only edits. OK stays disabled while the
// fields make no valid date (31 in a 30-day month, 29 February outside a
// leap year); a field out of its range is named when OK is pressed.
#pragma once

#include "Platform/Dao/COleDateTime.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;

class CVersionDateDlg : public QDialog {
    Q_OBJECT
public:
    CVersionDateDlg(const COleDateTime& clDate, QWidget* pclParent);

    int DoModal() { return exec(); }
    // The date taken by OK; 0 (30.12.1899) before.
    const COleDateTime& clGetDate() const { return m_clDate; }

    void accept() override;

protected:
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override;

private:
    struct Field {
        QLineEdit* pclEdit;
        int iMin;
        int iMax;
    };
    // The field's number; false when it is empty or out of its range.
    static bool fFieldValue(const Field& clField, int& iValue);
    // The fields' numbers as a date; invalid when one is out of range or the day does not exist.
    COleDateTime clDateFromFields() const;
    void vUpdateOk();

    // Day, month, year, hour, minute.
    std::array<Field, 5> m_aclFields{};
    QPushButton* m_pclOk = nullptr;
    COleDateTime m_clDate{0.0};
};
