// The row of a Text parameter: typed text (case by "case"), the project's
// text constants and, with "multiline", the text editor as first entry.
#pragma once

#include "Applikationen/Kestrum/Manager/Taglinker/CParameterRow.h"

class CDBSystem;

class CTextRow : public CParameterRow {
    Q_OBJECT
public:
    explicit CTextRow(const SParameterRowArgs& clArgs);

    void vSetSystem(CDBSystem* pclSystem) { m_pclSystem = pclSystem; }
    void vInit() override;
    void vFillList() override;
    CIPCValue* pChooseValue(CIPCValue* pclEntry) override;
    QChar cFilterChar(QChar cChar) override;
    void vDrawIcon(const CIPCValue& clValue, QPainter& clDC, const QRect& clRect, unsigned uiState) override;

    // The editor's text as the Properties want it: case, exclusions, length.
    QString cStrApplyRules(const QString& clStrText) const;

    static const QString s_clStrEditorEntry;

private:
    CDBSystem* m_pclSystem = nullptr;
    bool m_fMultiline;
    int m_iCase;
    int m_iMaxLen;
    QString m_clStrExclusion;
    bool m_fListFilled = false;
    int m_iImageSystem = -1;
    int m_iImageLiteral = -1;
};
