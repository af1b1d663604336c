/*
 * Builds combo boxes whose entries carry an attribute value as item data, so the shown text and
 * the value read back stay independent, and makes plain edit fields named by their id.
 */
#include "Applikationen/Kestrum/Manager/Pagepane/PagepaneAlignBox.h"

#include <QComboBox>
#include <QLineEdit>

QComboBox* pclMakeAlignBox(QWidget* pclParent, CAlignEntries aclEntries, const QString& clStrValue)
{
    auto* pclBox = new QComboBox(pclParent);
    pclBox->setObjectName(QStringLiteral("1210"));
    int iIndex = 0;
    for (const auto& [pszEntry, pszValue] : aclEntries) {
        const QString clStrEntryValue = QString::fromLatin1(pszValue);
        // The count before adding is the coming entry's index. Without a match index 0 stays
        // chosen; of several matches the last wins.
        if (clStrEntryValue.compare(clStrValue, Qt::CaseInsensitive) == 0)
            iIndex = pclBox->count();
        pclBox->addItem(QString::fromUtf8(pszEntry), clStrEntryValue);
    }
    pclBox->setCurrentIndex(iIndex);
    return pclBox;
}

QString clStrAlignValue(const QComboBox& clBox)
{
    return clBox.currentData().toString();
}

QLineEdit* pclMakeField(QWidget* pclParent, int iId, const QString& clStrText)
{
    auto* pclField = new QLineEdit(clStrText, pclParent);
    pclField->setObjectName(QString::number(iId));
    return pclField;
}
