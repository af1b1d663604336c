// The value an in-place control edits: the stored text, the text shown in its
// place when there is one, and whether it names a list entry by its id
// (drawn green) or has never been set.
#pragma once

#include <QString>

class CIPCValue {
public:
    // Undefined, with empty texts.
    CIPCValue() = default;
    // A literal text: nothing shown in its place, not undefined.
    CIPCValue(const QString& clStrValue);
    CIPCValue(const char* pszValue);
    virtual ~CIPCValue() = default;
    CIPCValue(const CIPCValue&) = default;
    CIPCValue& operator=(const CIPCValue&) = default;

    void vAssign(const CIPCValue& clOther) { *this = clOther; }
    // Takes the text as a literal; the display text stays but is no longer shown.
    CIPCValue& operator=(const QString& clStrValue);
    void vSetInt(int iValue);
    // The value text as a decimal integer; 0 when it holds no number.
    int iGetInt() const;

    void vSetDisplayText(const QString& clStrText);
    void vSetHasDisplay(bool fHasDisplay) { m_fHasDisplay = fHasDisplay; }
    void vSetReference(bool fReference) { m_fReference = fReference; }
    bool fHasDisplay() const { return m_fHasDisplay; }
    bool fIsReference() const { return m_fReference; }
    bool fIsUndefined() const { return m_fUndefined; }

    // What the user sees: the display text when there is one, else the value text.
    const QString& cStrGetText() const { return m_fHasDisplay ? m_clStrDisplay : m_clStrValue; }
    const QString& pcGetValue() const { return m_clStrValue; }
    const QString& cStrGetDisplayText() const { return m_clStrDisplay; }

    // Undefined equals only undefined; otherwise the value texts decide,
    // letter case included; display texts and flags don't count.
    bool fEquals(const CIPCValue& clOther) const;

private:
    QString m_clStrValue;
    QString m_clStrDisplay;
    bool m_fReference = false;
    bool m_fHasDisplay = false;
    bool m_fUndefined = true;
};
