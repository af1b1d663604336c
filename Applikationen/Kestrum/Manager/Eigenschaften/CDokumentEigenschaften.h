// The properties page of one document, the only page that writes: title,
// author, language, description, document group and keywords, which the
// generator puts into the page's head, collected as pending changes and
// written by the manager's apply button. It also makes, changes and deletes
// document groups and shows the facts of the generated file.
#pragma once

#include "Applikationen/Kestrum/Manager/Eigenschaften/CEigenschaftenDialogBasis.h"
#include "Applikationen/Kestrum/Manager/Eigenschaften/CFillListCtrlFiles.h"

#include <QStringList>

class CDB;
class CListCtrlManager;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class CDokumentEigenschaften : public CEigenschaftenDialogBasis {
public:
    // Bits of the fields that differ from the record.
    enum : int { CHANGED_GROUP = 0x01, CHANGED_LANGUAGE = 0x02, CHANGED_DESCRIPTION = 0x04, CHANGED_AUTHOR = 0x08,
                 CHANGED_TITLE = 0x10, CHANGED_KEYWORDS = 0x20 };

    CDokumentEigenschaften(QWidget* pclParent, const CEigenschaftenFonts& clFonts);

    void vPreInit() override;
    void vSetDialogParameter(CVarDatumArray* pclRecordInfo) override;
    bool fIsHideAble(bool fStay) override;
    void vClickUebernehmen() override;
    void vClickWiederherstellen() override;
    void vRetsetUebernehmenWiederherstellen() override { vCheckStatus(); }

    int iGetChangeMask() const { return m_iChangeMask; }

private:
    void vShowAktDokument();
    void vFill_LB_Schluesselwoerter();
    void vCheckStatus();
    void vCheckKeyWords();
    void vMoveItemEntry(bool fUp);
    QList<int> aiGetSelectedRows() const;
    QStringList clStrAryKeywordRows() const;
    void vSetKeywordRows(const QStringList& clStrAryRows, const QList<int>& aiSelected);

    void OnBTGroup();
    void OnGruppeAendern();
    void OnGruppeLoeschen();
    void OnSelchangeCBGroup();
    void OnSelchangeCBLanguage();
    void vOnTextChanged(QLineEdit* pclEdit, const char* pszColumn, int iBit);
    void OnChangeEDDiscription();
    void OnHinzufuegen();
    void OnEntfernen();
    void OnAendern();

    CDB& clDocument() const;
    // Positions the shared document set on the shown document.
    bool fPositionDocument() const;
    QString cStrColumn(const char* pszColumn) const;
    // DocumentGroupId; 0 when it holds none.
    long lGroupColumn() const;
    void vSetBit(int iBit, bool fSet);
    long lSelectedGroupId() const;
    void vEnableGroupButtons();
    void vAddLanguage(const QString& clStrName, const QString& clStrCode);
    void vSelectLanguage(const QString& clStrCode);
    // Moves every document of the group to the default group and deletes
    // the group, in one transaction.
    void vDeleteGroup(long lGroupId, long lDefaultGroupId);

    std::unique_ptr<CRecordInfoItem> m_pclInfo;
    int m_iChangeMask = 0;
    bool m_fRestoreAllowed = true;
    QStringList m_clStrAryKeywords;
    QStringList m_clStrAryLanguageNames;
    QStringList m_clStrAryLanguageCodes;
    CFillListCtrlFiles m_clFileFiller;
    bool m_fUpperCaseKeywords = false;

    QLineEdit* m_pclTitle = nullptr;
    QLineEdit* m_pclAuthor = nullptr;
    QComboBox* m_pclLanguage = nullptr;
    QPlainTextEdit* m_pclDescription = nullptr;
    QComboBox* m_pclGroup = nullptr;
    QPushButton* m_pclGroupDelete = nullptr;
    QPushButton* m_pclGroupEdit = nullptr;
    QPushButton* m_pclGroupNew = nullptr;
    QLineEdit* m_pclKeyword = nullptr;
    QPushButton* m_pclKeywordChange = nullptr;
    QPushButton* m_pclKeywordAdd = nullptr;
    CListCtrlManager* m_pclKeywords = nullptr;
    QPushButton* m_pclKeywordRemove = nullptr;
    QToolButton* m_pclUp = nullptr;
    QToolButton* m_pclDown = nullptr;
    QPlainTextEdit* m_pclUsage = nullptr;
    CListCtrlManager* m_pclFileList = nullptr;
};
