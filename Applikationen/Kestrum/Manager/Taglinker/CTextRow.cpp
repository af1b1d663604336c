#include "Applikationen/Kestrum/Manager/Taglinker/CTextRow.h"

#include "Applikationen/Kestrum/Datenbank/DBCoding/CDBCodingParameter.h"
#include "Applikationen/Kestrum/Datenbank/DBServices/CDBRecordServices.h"
#include "Applikationen/Kestrum/Manager/Taglinker/CTagPropertyList.h"
#include "Applikationen/Kestrum/Manager/Taglinker/SystemConstantEntries.h"
#include "Applikationen/Kestrum/Manager/Taglinker/TaglinkerPictures.h"

const QString CTextRow::s_clStrEditorEntry = QStringLiteral("(... mit Editor bearbeiten)");

CTextRow::CTextRow(const SParameterRowArgs& clArgs)
    : CParameterRow(clArgs, 1, IPC_ICON | IPC_BUTTON | IPC_LIST | IPC_EDIT),
      m_fMultiline(CDBCodingParameter::GetPropertyAsInt(clArgs.clStrProperties, QStringLiteral("multiline")) != 0),
      m_iCase(CDBCodingParameter::GetPropertyAsInt(clArgs.clStrProperties, QStringLiteral("case"))),
      m_iMaxLen(CDBCodingParameter::GetPropertyAsInt(clArgs.clStrProperties, QStringLiteral("maxlen"))),
      m_clStrExclusion(CDBCodingParameter::GetProperty(clArgs.clStrProperties, QStringLiteral("exclusion")))
{
}

void CTextRow::vInit()
{
    CParameterRow::vInit();
    m_iImageSystem = pclGetList()->iAddBitmap(TaglinkerPictures::cStrPicture(164), TaglinkerPictures::s_crMask);
    m_iImageLiteral = pclGetList()->iAddBitmap(TaglinkerPictures::cStrPicture(166), TaglinkerPictures::s_crMask);
}

void CTextRow::vFillList()
{
    if (m_fListFilled)
        return;
    m_fListFilled = true;
    if (m_fMultiline) {
        CIPCValue clEditor(s_clStrEditorEntry);
        clEditor.vSetReference(true);
        clGetValueList().pAdd(clEditor);
    }
    vAppendSystemEntries(m_pclSystem, 1, cStrGetProperties(), 1, ESystemEntryStyle::Quoted, clGetValueList());
}

QString CTextRow::cStrApplyRules(const QString& clStrText) const
{
    QString clStr = m_iCase == -1 ? clStrText.toLower() : m_iCase == 1 ? clStrText.toUpper() : clStrText;
    for (QChar c : m_clStrExclusion)
        clStr.remove(c);
    if (m_iMaxLen > 0 && clStr.size() > m_iMaxLen)
        clStr.truncate(m_iMaxLen);
    return clStr;
}

CIPCValue* CTextRow::pChooseValue(CIPCValue* pclEntry)
{
    if (!pclEntry || pclEntry->fHasDisplay() || !m_fMultiline)
        return pclEntry;
    QString clStrText = clGetValue().fHasDisplay() ? QString() : clGetValue().pcGetValue();
    vSetSkipNextFocusLoss(true);
    if (!CDBRecordServices::fEditTextModal(clStrText, this, 1, 7, pclGetDatabase()))
        return pGetValue();
    *pclEntry = CIPCValue(cStrApplyRules(clStrText));
    return pclEntry;
}

QChar CTextRow::cFilterChar(QChar cChar)
{
    if (m_iCase == -1)
        return cChar.toLower();
    if (m_iCase == 1)
        return cChar.toUpper();
    return cChar;
}

void CTextRow::vDrawIcon(const CIPCValue& clValue, QPainter& clDC, const QRect& clRect, unsigned uiState)
{
    if (clValue.fIsReference() && !clValue.fHasDisplay())
        vDrawImage(-1, clDC, clRect, uiState);
    else
        vDrawImage(clValue.fIsReference() ? m_iImageSystem : m_iImageLiteral, clDC, clRect, uiState);
}
