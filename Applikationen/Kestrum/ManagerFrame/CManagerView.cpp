#include "Applikationen/Kestrum/ManagerFrame/CManagerView.h"

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerCommand.h"

CManagerView::CManagerView(QWidget* pclParent, QString clStrHelpTopic) : QWidget(pclParent), m_clStrHelpTopic(std::move(clStrHelpTopic)) {}

int CManagerView::HR_GetHelpTopic(QString* pclStrTopic)
{
    *pclStrTopic = m_clStrHelpTopic;
    return 0;
}

void CManagerView::vTakeInitDatabase(const CManagerCommand& clCommand)
{
    if (clCommand.fHasInitPara == 1)
        m_pclDaoDatabase = static_cast<CDaoDatabase*>(clCommand.clVDAryInitPara.GetAt(0)->pvGetPointer());
}

void CManagerView::vTakeApplikationInterface(const CManagerCommand& clCommand)
{
    m_pclApplikationInterface = static_cast<CApplikationInterface*>(clCommand.clVDAryAllPara.GetAt(0)->pvGetPointer());
}
