// Picture of the navigation pane: two presentations with documents, the
// first open with a document selected, and the archive root below them,
// filled the way a node handler fills the tree.
#include "tools/screens/ScreenRegistry.h"

#include "Applikationen/Kestrum/Applikation/TreeView/CKestromNav.h"
#include "Applikationen/Kestrum/Applikation/TreeView/NavigationDefaultImage.h"

#include <QPainter>

namespace {

// QPixmap starts with undefined content, so the whole 20 by 20 area is filled before anything is
// drawn. The one-pixel outline of drawRect reaches one pixel past the given size: the box covers
// columns 3 to 16 and rows 2 to 17, and a magenta margin stays on all four sides.
QPixmap clNavigationScreenPicture(const QColor& clColor)
{
    QPixmap clPicture(20, 20);
    clPicture.fill(QColor(255, 0, 255));
    QPainter clPainter(&clPicture);
    clPainter.setPen(QColor(64, 64, 64));
    clPainter.setBrush(clColor);
    clPainter.drawRect(3, 2, 13, 15);
    return clPicture;
}

std::unique_ptr<QWidget> pclMakeNavigationPaneScreen()
{
    auto pclPane = std::make_unique<CKestromNav>(CNavigationPaneServices{});
    pclPane->setObjectName(QStringLiteral("KestromNav"));
    pclPane->resize(260, 360);
    CTrCtrlNavigation& clTree = pclPane->clGetTree();
    clTree.vInit(nullptr, nullptr);
    // The index that iAddBitmap returns is what the inserts below pass on, so the three pictures
    // are added before the first row.
    const int iBook = clTree.iAddBitmap(clNavigationScreenPicture(QColor(70, 110, 180)));
    const int iDocument = clTree.iAddBitmap(clNavigationScreenPicture(QColor(250, 250, 250)));
    const int iArchive = clTree.iAddBitmap(clNavigationDefaultImage());
    HTREEITEM hSelected = nullptr;
    const char* apszPresentations[] = {"Firmenauftritt", "Sommerfest 2026"};
    long lDocument = 1;
    for (int p = 0; p < 2; ++p) {
        HTREEITEM hPresentation = clTree.hInsertItemImgType(nullptr, TVI_LAST, QString::fromUtf8(apszPresentations[p]),
                                                            iBook, QString(), QString(), QString(), 2, p + 1, nullptr, 2);
        for (const char* pszDocument : {"Startseite", "Über uns", "Kontakt", "Anfahrt"}) {
            // The number runs on across both presentations: 1 to 4 under the first, 5 to 8 under
            // the second. TVI_SORT asks for alphabetical order, so the order of the names in the
            // list above does not decide the order in the tree.
            HTREEITEM hDocument = clTree.hInsertItemImgType(hPresentation, TVI_SORT, QString::fromUtf8(pszDocument),
                                                            iDocument, QString(), QString(), QString(), 3, lDocument++,
                                                            nullptr, 3);
            // "Kontakt" exists under both presentations, and the test on p keeps the first one.
            // The QByteArray makes this a comparison of text; two bare char pointers would compare
            // addresses.
            if (p == 0 && QByteArray(pszDocument) == "Kontakt")
                hSelected = hDocument;
        }
    }
    HTREEITEM hArchive = clTree.hInsertItemImgType(nullptr, TVI_LAST, QStringLiteral("Archiv"), iArchive, QString(),
                                                   QString(), QString(), 1, 0, nullptr, 4);
    clTree.vSetItemBold(hArchive, true);
    // The presentations went in with TVI_LAST, so top-level item 0 is the first one, whose branch
    // holds the row selected next.
    clTree.vExpandItem(clTree.topLevelItem(0), true);
    clTree.fSelectItem(hSelected);
    return pclPane;
}

const Screens::CScreenRegistration s_clNavigationPaneScreen(
    [](const Screens::SScreenFixture&) -> std::unique_ptr<QWidget> { return Screens::pclInMainWindow(pclMakeNavigationPaneScreen()); });

} // namespace
