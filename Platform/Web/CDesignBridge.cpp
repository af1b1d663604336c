// The editing state pushed by the editor's page.
#include "Platform/Web/CDesignBridge.h"

CDesignBridge::CDesignBridge(QObject* pclParent)
    : QObject(pclParent)
{
}

void CDesignBridge::vReset()
{
    m_fAwaitingFirst = true;
    m_clHashFlags.clear();
    m_clHashValues.clear();
    m_fModified = false;
    m_iDoneSerial = 0;
    m_iSelectedClass = m_iParentClass = 0;
    m_fHasSelected = m_fHasParent = false;
}

void CDesignBridge::vPushState(const QVariantMap& clMapState)
{
    // A push the previous page sent before it went is not the new page's state.
    const bool fFirst = clMapState.value(QStringLiteral("first")).toBool();
    if (m_fAwaitingFirst && !fFirst)
        return;
    m_fAwaitingFirst = false;
    m_fModified = clMapState.value(QStringLiteral("modified")).toBool();
    m_iDoneSerial = clMapState.value(QStringLiteral("serial")).toInt();
    m_iSelectedClass = clMapState.value(QStringLiteral("selectedClass")).toInt();
    m_iParentClass = clMapState.value(QStringLiteral("parentClass")).toInt();
    m_fHasSelected = clMapState.value(QStringLiteral("hasSelected")).toBool();
    m_fHasParent = clMapState.value(QStringLiteral("hasParent")).toBool();
    m_clHashFlags.clear();
    const QVariantMap clMapFlags = clMapState.value(QStringLiteral("flags")).toMap();
    for (auto it = clMapFlags.cbegin(); it != clMapFlags.cend(); ++it)
        m_clHashFlags.insert(it.key().toInt(), it.value().toInt());
    m_clHashValues.clear();
    const QVariantMap clMapValues = clMapState.value(QStringLiteral("values")).toMap();
    for (auto it = clMapValues.cbegin(); it != clMapValues.cend(); ++it)
        m_clHashValues.insert(it.key().toInt(), it.value());
    if (fFirst)
        emit vPageReady();
    emit vStateChanged();
}
