// The base of the Parameter tab's type windows: each edits the Properties
// and the default value of one parameter type. The caller positions the
// parameter record set on the parameter before every operation; the base
// operations do nothing, so a window without settings (the blank window of
// categories and of types 0 and 7) never writes.
#pragma once

#include <QWidget>

#include <functional>
#include <initializer_list>

class CDBCodingParameter;
class CTabDlgParameter;
class QGridLayout;
class QLineEdit;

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

    // The number of the text's leading digits (none: 0).
    static long lLeadingDigits(const QString& clStrText);
    // The parameter's text columns take no zero-length text: an empty text is stored as no value.
    static QString cStrStored(const QString& clStrText) { return clStrText.isEmpty() ? QString() : clStrText; }

protected:
    // Puts the edit with its label into the layout's row; the window watches
    // the edit's focus (for the range checks of leaving it).
    void vAddLabelledEdit(QGridLayout* pclLayout, QWidget* pclEdit, const char* pszId, const QString& clStrLabel, int iRow);
    // The minimum, default and maximum edits of the number windows, in rows 0 to 2.
    template <class TEdit>
    void vAddRangeEdits(QGridLayout* pclLayout, TEdit*& pclMinimum, TEdit*& pclDefault, TEdit*& pclMaximum)
    {
        const auto pclAdd = [this, pclLayout](const char* pszId, const QString& clStrLabel, int iRow) {
            auto* pclEdit = new TEdit(this);
            vAddLabelledEdit(pclLayout, pclEdit, pszId, clStrLabel, iRow);
            return pclEdit;
        };
        pclMinimum = pclAdd("1053", QStringLiteral("Minimaler &Wert"), 0);
        pclDefault = pclAdd("1055", QStringLiteral("Default-&Zahl"), 1);
        pclMaximum = pclAdd("1015", QStringLiteral("Ma&ximaler Wert"), 2);
    }
    // A labelled edit for digits only.
    QLineEdit* pclAddDigitsEdit(QGridLayout* pclLayout, const char* pszId, const QString& clStrLabel, int iRow);
    // Runs a control's command; what it raises is shown within
    // "Fehler in CTypeFormView::OnCommand" and the window goes on.
    static void vRunCommand(const std::function<void()>& fnCommand);
    // Enables or disables the controls together.
    static void vEnable(std::initializer_list<QWidget*> aclControls, bool fEnabled);

    CTabDlgParameter* m_pclOwner;
    // Makes fWriteParameter write even when nothing differs: the parameter
    // has just been given this window's type.
    bool m_fTypeChanged = false;

private:
    int m_iType;
};
