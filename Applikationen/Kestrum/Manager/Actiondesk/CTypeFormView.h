// The base of the Parameter tab's type windows: each edits the Properties
// and the default value of one parameter type. The caller positions the
// parameter record set on the parameter before every operation; the base
// operations do nothing, so a window without settings (the blank window of
// categories and of types 0 and 7) never writes.
#pragma once

#include <QWidget>

class CDBCodingParameter;
class CTabDlgParameter;
class QGridLayout;

class CTypeFormView : public QWidget {
    Q_OBJECT
public:
    CTypeFormView(CTabDlgParameter* pclOwner, int iType, const QString& clStrWindowName);

    int iType() const { return m_iType; }
    void vSetTypeChanged(bool fChanged) { m_fTypeChanged = fChanged; }

    virtual void vSetTypeDefaults(CDBCodingParameter* pclRow);
    virtual void vReadParameter(CDBCodingParameter* pclRow);
    // True when the row was written.
    virtual bool fWriteParameter(CDBCodingParameter* pclRow);
    virtual void vFillParameterList(CDBCodingParameter* pclRow);
    virtual void vSetReadOnly(bool fReadOnly);

protected:
    // Puts the edit with its label into the layout's row; the window watches
    // the edit's focus (for the range checks of leaving it).
    void vAddLabelledEdit(QGridLayout* pclLayout, QWidget* pclEdit, const char* pszId, const QString& clStrLabel, int iRow);

    CTabDlgParameter* m_pclOwner;
    // Makes fWriteParameter write even when nothing differs: the parameter
    // has just been given this window's type.
    bool m_fTypeChanged = false;

private:
    int m_iType;
};
