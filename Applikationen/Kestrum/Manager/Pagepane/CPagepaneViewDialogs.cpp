// The visual editor's dialogs: images and tables inserted or edited, the
// page's colours and background, the editing component's display options.
#include "Applikationen/Kestrum/Manager/Pagepane/CPagepaneView.h"

#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CApplikationInterface.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/CDefaultSettingsAccess.h"
#include "Applikationen/Kestrum/Datenbank/ApplikationInterface/DBSettingIds.h"
#include "Applikationen/Kestrum/Manager/Pagepane/CEditorSettingsDlg.h"
#include "Applikationen/Kestrum/Manager/Pagepane/CImageDlg.h"
#include "Applikationen/Kestrum/Manager/Pagepane/CPageSettingsDlg.h"
#include "Applikationen/Kestrum/Manager/Pagepane/CTableDlg.h"
#include "Platform/Web/CDesignHost.h"

namespace {

using En_Element = CDesignHost::En_Element;

// The order matters: vEditImage picks the values by position, and border, second here, is last in
// CImageValues. A change here must be followed there, both in reading and in writing back.
const QStringList s_clStrLstImageAttributes = {QStringLiteral("src"), QStringLiteral("border"), QStringLiteral("align"),
                                                QStringLiteral("hspace"), QStringLiteral("vspace")};
// In the order of the first nine fields of CTableValues, which vEditTable fills by position.
const QStringList s_clStrLstTableAttributes = {QStringLiteral("bgcolor"), QStringLiteral("bordercolor"), QStringLiteral("title"),
                                                QStringLiteral("align"), QStringLiteral("border"), QStringLiteral("background"),
                                                QStringLiteral("cellspacing"), QStringLiteral("cellpadding"), QStringLiteral("width")};
// The order CPageSettingsDlg expects and returns, so its list can be written back without
// rearranging.
const QStringList s_clStrLstBodyAttributes = {QStringLiteral("bgcolor"), QStringLiteral("text"), QStringLiteral("link"),
                                               QStringLiteral("vlink"), QStringLiteral("background")};

// Pairs names and values by position. Every name gets an entry: a value list that is too short
// yields empty strings, and surplus values are ignored.
QVariantMap clMapOf(const QStringList& clStrLstNames, const QStringList& clStrLstValues)
{
    QVariantMap clMap;
    for (qsizetype i = 0; i < clStrLstNames.size(); ++i)
        clMap.insert(clStrLstNames.at(i), clStrLstValues.value(i));
    return clMap;
}

// The way back from clMapOf: one string per name, in the order of the names. An attribute missing
// from the map becomes empty, so an image with only border 1 gives "", "1", "", "", "" and callers
// may use fixed positions.
QStringList clStrLstValuesOf(const QVariantMap& clMap, const QStringList& clStrLstNames)
{
    QStringList clStrLstValues;
    for (const QString& clStrName : clStrLstNames)
        clStrLstValues.append(clMap.value(clStrName).toString());
    return clStrLstValues;
}

} // namespace

// Opens the dialog for the selected element by its class: 1 image, 2 table, 3 action label. Any
// other selection does nothing.
void CPagepaneView::vProperties()
{
    switch (m_pclHost->iSelectedClass()) {
    case 1:
        vEditImage();
        break;
    case 2:
        vEditTable();
        break;
    case 3:
        vEditActionLabel();
        break;
    default:
        break;
    }
}

void CPagepaneView::vInsertImage()
{
    // With an image selected, the command edits that image instead of pasting a new one over it.
    if (m_pclHost->iSelectedClass() == 1) {
        vEditImage();
        return;
    }
    CImageDlg clDialog(this, QStringLiteral("Bild einfügen"), {}, m_pclDaoDatabase);
    if (clDialog.exec() == QDialog::Accepted)
        m_pclHost->vPasteHtml(PagepaneMarkup::clStrImageTag(clDialog.clValues()));
}

void CPagepaneView::vEditImage()
{
    const QStringList clStrLst = clStrLstValuesOf(m_pclHost->clMapAttributes(En_Element::Selected, s_clStrLstImageAttributes),
                                                  s_clStrLstImageAttributes);
    const PagepaneMarkup::CImageValues clValues{clStrLst.at(0), clStrLst.at(2), clStrLst.at(3), clStrLst.at(4), clStrLst.at(1)};
    CImageDlg clDialog(this, QStringLiteral("Bildeigenschaften"), clValues, m_pclDaoDatabase);
    if (clDialog.exec() != QDialog::Accepted)
        return;
    const PagepaneMarkup::CImageValues& clNew = clDialog.clValues();
    // All five attributes are written, including unchanged ones, and a field left blank goes out
    // as an empty string.
    m_pclHost->vSetAttributes(En_Element::Selected, clMapOf(s_clStrLstImageAttributes, {clNew.clStrAddress, clNew.clStrBorder, clNew.clStrAlign,
                                                                                         clNew.clStrHSpace, clNew.clStrVSpace}));
}

void CPagepaneView::vInsertTable()
{
    if (m_pclHost->iSelectedClass() == 2) {
        vEditTable();
        return;
    }
    PagepaneMarkup::CTableValues clValues;
    // A new table is offered with two columns, two rows and a border of 1; the other fields start
    // empty.
    clValues.clStrColumns = QStringLiteral("2");
    clValues.clStrRows = QStringLiteral("2");
    clValues.clStrBorder = QStringLiteral("1");
    CTableDlg clDialog(this, QStringLiteral("Tabelle einfügen"), clValues, m_pclDaoDatabase);
    if (clDialog.exec() == QDialog::Accepted)
        m_pclHost->vPasteHtml(PagepaneMarkup::clStrTableHtml(clDialog.clValues()));
}

void CPagepaneView::vEditTable()
{
    const QStringList clStrLst = clStrLstValuesOf(m_pclHost->clMapAttributes(En_Element::Selected, s_clStrLstTableAttributes),
                                                  s_clStrLstTableAttributes);
    // The last two fields have no attribute to be read from and start empty. Columns and rows are
    // not written back below either, so editing changes a table's look but not its number of
    // cells.
    PagepaneMarkup::CTableValues clValues{clStrLst.at(0), clStrLst.at(1), clStrLst.at(2), clStrLst.at(3), clStrLst.at(4),
                                          clStrLst.at(5), clStrLst.at(6), clStrLst.at(7), clStrLst.at(8), QString(), QString()};
    CTableDlg clDialog(this, QStringLiteral("Tabelleneigenschaften"), clValues, m_pclDaoDatabase);
    if (clDialog.exec() != QDialog::Accepted)
        return;
    const PagepaneMarkup::CTableValues& clNew = clDialog.clValues();
    m_pclHost->vSetAttributes(En_Element::Selected,
                              clMapOf(s_clStrLstTableAttributes, {clNew.clStrBackgroundColor, clNew.clStrBorderColor, clNew.clStrTitle,
                                                                  clNew.clStrAlign, clNew.clStrBorder, clNew.clStrBackground,
                                                                  clNew.clStrCellSpacing, clNew.clStrCellPadding, clNew.clStrWidth}));
}

void CPagepaneView::vEditPageSettings()
{
    // Reads the body's attributes whatever is selected, since the page settings belong to the
    // whole page.
    const QStringList clStrLstValues =
        clStrLstValuesOf(m_pclHost->clMapAttributes(En_Element::Body, s_clStrLstBodyAttributes), s_clStrLstBodyAttributes);
    CPageSettingsDlg clDialog(this, clStrLstValues, m_pclDaoDatabase);
    if (clDialog.exec() == QDialog::Accepted)
        m_pclHost->vSetAttributes(En_Element::Body, clMapOf(s_clStrLstBodyAttributes, clDialog.clStrLstValues()));
}

void CPagepaneView::vEditEditorSettings()
{
    CDefaultSettingsAccess* pclSettings = m_pclApplikationInterface ? m_pclApplikationInterface->m_pclSettings : nullptr;
    if (!pclSettings)
        return;
    CEditorSettingsDlg clDialog(this, pclSettings->dwGetDWord(DBSetting::LayoutSettings));
    if (clDialog.exec() != QDialog::Accepted)
        return;
    // Stored first, because vApplyEditorSettings reads the bits back from the settings and not
    // from the dialog.
    pclSettings->vSetDWord(DBSetting::LayoutSettings, clDialog.dwBits());
    vApplyEditorSettings();
}

// Called after the settings dialog and from vOnTimer whenever the button state changes. Without
// settings the component keeps its options.
void CPagepaneView::vApplyEditorSettings()
{
    CDefaultSettingsAccess* pclSettings = m_pclApplikationInterface ? m_pclApplikationInterface->m_pclSettings : nullptr;
    if (!pclSettings)
        return;
    const std::uint32_t dwBits = pclSettings->dwGetDWord(DBSetting::LayoutSettings);
    // Bit i belongs to entry i of s_aiCommands. Cleared bits are sent as well, or an option could
    // not be switched off: a value of 5 turns on options 0 and 2 and turns off 1, 3 and 4. Higher
    // bits are ignored.
    for (int i = 0; i < 5; ++i)
        m_pclHost->vSetBooleanOption(CEditorSettingsDlg::s_aiCommands[i], (dwBits & (1u << i)) != 0);
}
