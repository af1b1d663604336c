/*
 * Feeds each item to all combos of a chain and settles every combo's selection while the items
 * arrive. The constructor empties the combos, vAddItem is called once per item in display order,
 * and vFinish closes the run. A combo's fDone flag marks a final choice, so later matches do not
 * move it.
 */
#include "Applikationen/Kestrum/Manager/Actiondesk/CComboFiller.h"

#include <QComboBox>

#include <algorithm>

namespace {

constexpr QChar s_cNameSeparator = QChar(0xDE);

} // namespace

CComboFiller::CComboFiller(std::vector<SCombo> aclChain) : m_aclChain(std::move(aclChain))
{
    for (const SCombo& clCombo : m_aclChain)
        clCombo.pclCombo->clear();
}

bool CComboFiller::fNameInList(const QString& clStrName, const QString& clStrList)
{
    if (!clStrList.contains(s_cNameSeparator))
        return clStrName.compare(clStrList, Qt::CaseInsensitive) == 0;
    const QStringList clStrAryNames = clStrList.split(s_cNameSeparator);
    return std::any_of(clStrAryNames.cbegin(), clStrAryNames.cend(),
                       [&clStrName](const QString& clStrListed) { return clStrName.compare(clStrListed, Qt::CaseInsensitive) == 0; });
}

void CComboFiller::vAddItem(const QString& clStrText, long lData)
{
    for (SCombo& clCombo : m_aclChain) {
        QComboBox& clBox = *clCombo.pclCombo;
        if (clBox.count() == 0 && !clCombo.clStrExtraText.isEmpty()) {
            clBox.addItem(clCombo.clStrExtraText, qlonglong(0));
            clBox.setCurrentIndex(0);
        }
        // A combo selects its first item by itself: only the choices below select.
        const int iSelected = clBox.currentIndex();
        clBox.addItem(clStrText, qlonglong(lData));
        clBox.setCurrentIndex(iSelected);
        if (clCombo.fDone)
            continue;
        const int iNew = clBox.count() - 1;
        // A provisional choice, made only while nothing is selected; an extra first item therefore
        // rules it out. With "A" avoided, the items A, B, C select B, until a wanted item replaces
        // it.
        if (iSelected == -1 && !clCombo.clStrAvoidedNames.isEmpty() && !fNameInList(clStrText, clCombo.clStrAvoidedNames))
            clBox.setCurrentIndex(iNew);
        // With a stored id the wanted names are not consulted, even if that id never turns up.
        if (clCombo.lWantedData != -1) {
            if (lData == clCombo.lWantedData) {
                clBox.setCurrentIndex(iNew);
                clCombo.fDone = true;
            }
        } else if (!clCombo.clStrWantedNames.isEmpty() && fNameInList(clStrText, clCombo.clStrWantedNames)) {
            clBox.setCurrentIndex(iNew);
            clCombo.fDone = true;
        }
    }
}

void CComboFiller::vFinish()
{
    for (const SCombo& clCombo : m_aclChain) {
        QComboBox& clBox = *clCombo.pclCombo;
        clBox.setEnabled(clBox.count() > 0);
        if (clBox.count() > 0 && clBox.currentIndex() == -1)
            clBox.setCurrentIndex(0);
    }
}
