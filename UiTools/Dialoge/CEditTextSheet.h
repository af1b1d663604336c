// "Text editieren": one text on up to three pages, as plain text ("als
// Fliesstext"), as HTML source with syntax colouring ("als Quelltext") and
// in the visual editor ("als Entwurf", only with a database and an
// application interface; made when it is first shown).
// A page takes the text when it becomes active and gives it back when it is
// left, so each page shows what the other left. The sheet remembers its
// place and the page last shown.
#pragma once

#include "UiTools/CPlainTextLineEnds.h"

#include <QDialog>

#include <memory>

class CApplikationInterface;
class CDaoDatabase;
class CEditHtmlEntwurfPage;
class CKestrumPathHandler;
class CSyntaxpane;
class QPlainTextEdit;
class QTabWidget;

class CEditTextSheet : public QDialog {
    Q_OBJECT
public:
    // The pages and the start page: 1 plain text, 2 HTML source, 4 design.
    enum EPage : unsigned { PagePlain = 1, PageSource = 2, PageDesign = 4 };

    // The keyword and settings files of the source page come from the
    // database folder of the path handler (none: the installation's).
    CEditTextSheet(const QString& clStrText, int iStartPage, unsigned uiPageFlags,
                   const CKestrumPathHandler* pclPathHandler, QWidget* pclParent = nullptr,
                   CDaoDatabase* pclDatabase = nullptr, CApplikationInterface* pclAppInterface = nullptr);
    ~CEditTextSheet() override;

    int DoModal();
    // The edited text after OK; empty otherwise.
    QString cStrGetText() const;

    // "left,top,width,height,page" with the kind of the page shown (0 plain,
    // 1 source, 2 design); the place is taken only when it lies inside the maximised
    // screen, the page whenever the sheet has it.
    void vRestorePosition(const QString& clStrPosition, const QSize& clMaximized);
    QString cStrGetPosition() const;

    void accept() override;
    void reject() override;

private:
    // False when the page may not be left (the visual editor refuses).
    bool fLeavePage(int iIndex);
    void vEnterPage(int iIndex);
    int iPageKind(int iIndex) const;

    QTabWidget* m_pclTabs = nullptr;
    QPlainTextEdit* m_pclPlain = nullptr;
    CPlainTextLineEnds m_clPlainLineEnds;
    std::unique_ptr<CSyntaxpane> m_pclSource;
    QWidget* m_pclSourcePage = nullptr;
    QWidget* m_pclDesignTab = nullptr;
    std::unique_ptr<CEditHtmlEntwurfPage> m_pclDesign;
    // The design page's template row lives in this database.
    CDaoDatabase* m_pclDatabase = nullptr;
    CApplikationInterface* m_pclAppInterface = nullptr;
    QString m_clStrText;
    bool m_fOk = false;
    int m_iShownIndex = -1;
};
