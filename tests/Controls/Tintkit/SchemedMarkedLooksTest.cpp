// The scheme's marked and button looks on a dialog, read pixel by pixel:
// picture tool buttons with their hot, pressed and disabled looks, a marked
// form, list-box items, the header's own column click with the sort style
// it flips, disabled drop-down lists and group captions on a dark dialog.
#include "Controls/Tintkit/ColumnClickInfo.h"
#include "Controls/Tintkit/SchemedDialogFixture.h"
#include "Controls/Tintkit/TintkitMarks.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPainter>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// A 16 x 16 picture: a square of the colour on a transparent ground.
QIcon clSquareIcon(const QColor& clColor)
{
    // A new pixmap holds undefined pixels, so it is cleared before painting.
    QPixmap clPixmap(16, 16);
    clPixmap.fill(Qt::transparent);
    // The painter is a temporary that ends with this statement, so the pixmap is no longer being
    // painted on when the icon copies it.
    QPainter(&clPixmap).fillRect(4, 4, 8, 8, clColor);
    return QIcon(clPixmap);
}

// The sizes fix where the tests may read. A 16 pixel icon centred in 30 pixels starts at 7, so its
// coloured square, 4 to 11 in the picture, lies at 11 to 18 in the button. Returns the button it
// was given, so the call can wrap pclAdd.
QToolButton* pclPictureButton(QToolButton* pclButton, const QColor& clColor)
{
    pclButton->setIcon(clSquareIcon(clColor));
    pclButton->setIconSize(QSize(16, 16));
    pclButton->setFixedSize(30, 30);
    pclButton->setAutoRaise(true);
    return pclButton;
}

// First reads all four buttons at rest, then moves and presses the mouse. The order matters,
// because a hot or pressed button no longer shows its resting face.
TEST_F(SchemedDialogTest, PictureToolButtonsAreBitmapButtonsHotPressedAndDisabled)
{
    QToolButton* pclPlain = pclPictureButton(pclAdd<QToolButton>(), QColor(0x20, 0xA0, 0xE0));
    QToolButton* pclMarked = pclPictureButton(pclAdd<QToolButton>(), QColor(0x20, 0xA0, 0xE0));
    pclMarked->setProperty(Tintkit::pszMarkedProperty, true);
    QToolButton* pclDisabled = pclPictureButton(pclAdd<QToolButton>(), QColor(0x20, 0xA0, 0xE0));
    pclDisabled->setEnabled(false);
    QToolButton* pclMarkedDisabled = pclPictureButton(pclAdd<QToolButton>(), QColor(0x20, 0xA0, 0xE0));
    pclMarkedDisabled->setProperty(Tintkit::pszMarkedProperty, true);
    pclMarkedDisabled->setEnabled(false);
    vShowSchemed();
    // States 2 and 3 of area 4 get two colours found nowhere else on the buttons, so the later
    // reads can tell hot from pressed.
    vSetBkColorEx_Crf(4, 2, 0x0000FF);
    vSetBkColorEx_Crf(4, 3, 0x00FF00);
    // (3, 3) lies inside the frame but outside the icon, (15, 15) inside the coloured square.
    const QPoint clFace(3, 3);
    const QPoint clPicture(15, 15);

    struct SPixel {
        const char* pszWhat;
        QToolButton* pclButton;
        QPoint clPoint;
        QColor clExpected;
    };
    // The tint is a bitwise AND per channel: 0x20 & 0xC0 is 0x00, 0xA0 & 0xC0 is 0x80 and 0xE0 &
    // 0xC0 is 0xC0. The plain disabled button loses the picture's own colour instead.
    const SPixel aPixels[] = {
        {"plain face", pclPlain, clFace, clRef(0xC0C0C0)},
        {"plain frame", pclPlain, QPoint(0, 10), clRef(0x000000)},
        {"plain picture", pclPlain, clPicture, QColor(0x20, 0xA0, 0xE0)},
        {"marked face, state 1", pclMarked, clFace, clRef(0x000000)},
        {"marked picture", pclMarked, clPicture, QColor(0x20, 0xA0, 0xE0)},
        // A silhouette in the disabled text colour.
        {"disabled picture", pclDisabled, clPicture, clRef(0x808080)},
        {"disabled ground", pclDisabled, QPoint(6, 6), clRef(0xC0C0C0)},
        // Tinted: each channel keeps the bits of C0C0C0.
        {"marked disabled picture", pclMarkedDisabled, clPicture, QColor(0x00, 0x80, 0xC0)},
    };
    for (const SPixel& clPixelCase : aPixels)
        EXPECT_EQ(clPixel(clPixelCase.pclButton, clPixelCase.clPoint), clPixelCase.clExpected) << clPixelCase.pszWhat;

    QTest::mouseMove(pclPlain, pclPlain->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(clPixel(pclPlain, clFace), clRef(0x0000FF)) << "hot";
    // The button is held down while the pixel is read; a full click would already have released
    // it.
    QTest::mousePress(pclPlain, Qt::LeftButton, Qt::NoModifier, pclPlain->rect().center());
    EXPECT_EQ(clPixel(pclPlain, clFace), clRef(0x00FF00)) << "pressed";
    QTest::mouseRelease(pclPlain, Qt::LeftButton, Qt::NoModifier, pclPlain->rect().center());
    // Moving to the neighbour does two jobs: it takes the hot look off the plain button and puts
    // it on the marked one.
    QTest::mouseMove(pclMarked, pclMarked->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(clPixel(pclPlain, clFace), clRef(0xC0C0C0)) << "left again";
    // (15, 15) less (9, 9) is (6, 6), one pixel outside the icon. Black here also shows that the
    // hot colour set for area 4 does not reach a marked button.
    EXPECT_EQ(clPixel(pclMarked, clPicture - QPoint(9, 9)), clRef(0x000000)) << "marked hot: state 2 of the marked area";
}

TEST_F(SchemedDialogTest, AMarkedFormTakesTheMarkedAreaAndItsControlsTheirOwn)
{
    QWidget* pclForm = pclAdd<QWidget>();
    pclForm->setProperty(Tintkit::pszMarkedProperty, true);
    pclForm->setMinimumSize(100, 60);
    // A plain window the form holds, as the host of a manager's view.
    QWidget* pclHost = new QWidget(pclForm);
    // The host covers the lower half of the form, y 30 to 59. Point (50, 10) of the form therefore
    // lies above it, while the same point of the host is (50, 40) in the form.
    pclHost->setGeometry(0, 30, 100, 30);
    // Without this a plain child widget paints no background, and the form's colour would show
    // through it.
    pclHost->setAutoFillBackground(true);
    vSubclassWindow(pclForm);
    vShowSchemed();
    // The brush changes after the dialog is shown, so the test also covers a repaint with a new
    // scheme colour.
    vSetBrushColor_Crf(15, 0x400000);
    QApplication::processEvents();

    EXPECT_EQ(clPixel(pclForm, QPoint(50, 10)), clRef(0x400000));
    EXPECT_EQ(clPixel(pclHost, QPoint(50, 10)), clRef(0xC0C0C0)) << "a window of its own inside the form";
    EXPECT_EQ(clPixel(m_pclDialog.get(), QPoint(1, 1)), clRef(0xC0C0C0)) << "the dialog around it";
}

TEST_F(SchemedDialogTest, ListBoxItemsShowTheSelectionTheirTextBoxAndARedFocusFrame)
{
    QListWidget* pclList = pclAdd<QListWidget>();
    // The property is what sets this list apart from the second one, which gets the same kind of
    // items but not the property.
    pclList->setProperty(Tintkit::pszOwnerDrawnListBoxProperty, true);
    pclList->addItems({QStringLiteral("Erster Eintrag"), QStringLiteral("Zweiter Eintrag"), QStringLiteral("Dritter")});
    pclList->setMinimumHeight(100);
    // An ordinary list view beside it keeps its own items: no red frame.
    QListWidget* pclPlain = pclAdd<QListWidget>();
    pclPlain->addItems({QStringLiteral("Eins"), QStringLiteral("Zwei")});
    vShowSchemed();
    // The plain list needs the focus and a current row here, or finding no red would prove
    // nothing.
    pclPlain->setFocus();
    pclPlain->setCurrentRow(1);
    QApplication::processEvents();
    const QImage clPlainImage = pclPlain->viewport()->grab().toImage();
    const QRect clPlainRow = pclPlain->visualItemRect(pclPlain->item(1));
    int iRed = 0;
    // Scans the top pixel row of the current item, where the other list shows its frame. Item
    // rectangles are in viewport coordinates, hence the grab of the viewport.
    for (int x = clPlainRow.left(); x <= clPlainRow.right(); ++x)
        iRed += clPlainImage.pixelColor(x, clPlainRow.top()) == QColor(0xFF, 0, 0) ? 1 : 0;
    EXPECT_EQ(iRed, 0) << "no focus frame of the list-box look";

    pclList->setFocus();
    pclList->setCurrentRow(1);
    QApplication::processEvents();
    const QRect clFirst = pclList->visualItemRect(pclList->item(0));
    const QRect clSecond = pclList->visualItemRect(pclList->item(1));
    // The highlight comes from the application palette and not from a constant, so the expectation
    // follows the style in use.
    const QColor clSelection = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
    QWidget* pclViewport = pclList->viewport();

    // Three pixels in from the right end keeps the read clear of both the focus frame and the
    // centred text.
    EXPECT_EQ(clPixel(pclViewport, QPoint(clFirst.right() - 3, clFirst.center().y())), clRef(0xE7FBFF)) << "unselected";
    EXPECT_EQ(clPixel(pclViewport, QPoint(clSecond.right() - 3, clSecond.center().y())), clSelection) << "selected";
    EXPECT_EQ(clPixel(pclViewport, QPoint(clSecond.right() - 3, clSecond.top())), QColor(0xFF, 0, 0)) << "focus frame";
    // The text stands on a box of the list's background inside the selection.
    // centred: the box lies around the row's middle, the selection at both ends.
    const QImage clImage = pclViewport->grab().toImage();
    // Looks at 40 pixels around the middle of the row. The glyphs cover part of the box, so a
    // handful of background pixels is enough.
    int iTextBox = 0;
    for (int x = clSecond.center().x() - 20; x < clSecond.center().x() + 20; ++x)
        iTextBox += clImage.pixelColor(x, clSecond.center().y()) == clRef(0xE7FBFF) ? 1 : 0;
    EXPECT_GT(iTextBox, 3);
    EXPECT_EQ(clPixel(pclViewport, QPoint(clSecond.left() + 3, clSecond.center().y())), clSelection) << "left of the centred text";
}

// Collects the column clicks that reach the dialog.
class CColumnClickCollector : public QObject {
public:
    // Kept by value, because an event does not outlive its delivery.
    QList<Tintkit::ColumnClickInfo> m_aclClicks;

protected:
    // Installed on the dialog, it sees the events delivered to the dialog itself. The type check
    // must come before the cast, and the base call returns false, so the event still goes on to
    // the dialog.
    bool eventFilter(QObject* pclWatched, QEvent* pclEvent) override
    {
        if (pclEvent->type() == Tintkit::CColumnClickEvent::enEventType())
            m_aclClicks.append(static_cast<Tintkit::CColumnClickEvent*>(pclEvent)->clInfo());
        return QObject::eventFilter(pclWatched, pclEvent);
    }
};

// Clicks two headers, one with a sort indicator and one without, then compares the collected
// events with the expected ones in order of arrival.
TEST_F(SchemedDialogTest, HeaderClicksFlipTheSortStyleAndReachTheListsParent)
{
    QTreeWidget* pclSorted = pclAdd<QTreeWidget>();
    // The object name comes back as the number idFrom in the click info, checked below.
    pclSorted->setObjectName(QStringLiteral("1017"));
    pclSorted->setRootIsDecorated(false);
    pclSorted->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Typ")});
    // Puts the divider at x = 120: a click at 60 hits column 0, one at 180 column 1, and one at
    // 115 is 5 pixels from the divider.
    pclSorted->setColumnWidth(0, 120);
    pclSorted->header()->setSortIndicatorShown(true);
    pclSorted->header()->setSortIndicator(0, Qt::AscendingOrder);
    QTreeWidget* pclUnsorted = pclAdd<QTreeWidget>();
    pclUnsorted->setRootIsDecorated(false);
    pclUnsorted->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Typ")});
    pclUnsorted->setColumnWidth(0, 120);
    CColumnClickCollector clCollector;
    m_pclDialog->installEventFilter(&clCollector);
    vShowSchemed();

    // Coordinates are those of the header's viewport, which receives the mouse events. The move is
    // processed first, so the header knows the pointer's place before the press.
    auto vClick = [](QTreeWidget* pclList, int iX) {
        QWidget* pclViewport = pclList->header()->viewport();
        const QPoint clPoint(iX, pclViewport->height() / 2);
        QTest::mouseMove(pclViewport, clPoint);
        QApplication::processEvents();
        QTest::mouseClick(pclViewport, Qt::LeftButton, Qt::NoModifier, clPoint);
    };
    vClick(pclSorted, 60);
    vClick(pclSorted, 180);
    vClick(pclSorted, 115); // within 7 pixels of the divider: no column
    vClick(pclUnsorted, 180);

    // iSortAfter is matched with lParam, the style after the flip; the two previous values
    // describe the header before the click.
    struct SClick {
        QWidget* pclList;
        int iColumn;
        int iSortAfter;
        int iPreviousColumn;
        int iPreviousStyle;
    };
    // The style flips even when the column changes: ascending turns descending on column 0, then
    // ascending again on column 1. The unsorted list reports style 0 before and after.
    const SClick aExpected[] = {
        {pclSorted, 0, Tintkit::LVS_SORTDESCENDING, 0, Tintkit::LVS_SORTASCENDING},
        {pclSorted, 1, Tintkit::LVS_SORTASCENDING, 0, Tintkit::LVS_SORTDESCENDING},
        {pclUnsorted, 1, 0, 0, 0},
    };
    // Four clicks must give three events. The assertion ends the test on any other number, which
    // keeps the indexing below in range.
    ASSERT_EQ(clCollector.m_aclClicks.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const Tintkit::ColumnClickInfo& clInfo = clCollector.m_aclClicks[i];
        EXPECT_EQ(clInfo.hwndFrom, aExpected[i].pclList) << i;
        EXPECT_EQ(clInfo.code, Tintkit::LVN_COLUMNCLICK);
        EXPECT_EQ(clInfo.iItem, -1);
        EXPECT_EQ(clInfo.iSubItem, aExpected[i].iColumn) << i;
        EXPECT_EQ(clInfo.lParam, aExpected[i].iSortAfter) << i;
        EXPECT_EQ(clInfo.iPreviousSortColumn, aExpected[i].iPreviousColumn) << i;
        EXPECT_EQ(clInfo.iPreviousSortStyle, aExpected[i].iPreviousStyle) << i;
    }
    EXPECT_EQ(clCollector.m_aclClicks[0].idFrom, 1017);
    EXPECT_EQ(pclSorted->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(pclSorted->header()->sortIndicatorSection(), 1);
    // Without a sort style the sort column still follows the click.
    EXPECT_FALSE(pclUnsorted->header()->isSortIndicatorShown());
    EXPECT_EQ(pclUnsorted->header()->sortIndicatorSection(), 1);
}

// Only colour 9 of area 2 is changed, so the enabled list staying white shows that this entry
// serves the disabled state alone.
TEST_F(SchemedDialogTest, ADisabledDropDownListTakesTheDisabledEditColours)
{
    QComboBox* pclEnabled = pclAdd<QComboBox>();
    pclEnabled->addItem(QStringLiteral("9600"));
    QComboBox* pclDisabled = pclAdd<QComboBox>();
    pclDisabled->addItem(QStringLiteral("9600"));
    pclDisabled->setEnabled(false);
    vShowSchemed();
    vSetBkColorEx_Crf(2, 9, 0x303030);

    EXPECT_EQ(clPixel(pclEnabled, QPoint(3, 3)), clRef(0xFFFFFF));
    EXPECT_EQ(clPixel(pclDisabled, QPoint(3, 3)), clRef(0x303030));
    // The text colour is read from the palette and compared with the scheme's current value, since
    // single glyph pixels may be blended.
    EXPECT_EQ(pclDisabled->palette().color(QPalette::Disabled, QPalette::ButtonText), clRef(Crf_GetTextColorEx(2, 9)));
}

TEST_F(SchemedDialogTest, AGroupCaptionStaysReadableOnADarkDialog)
{
    QGroupBox* pclGroup = pclAdd<QGroupBox>(QStringLiteral("Dokumente"));
    pclGroup->setMinimumSize(200, 60);
    vShowSchemed();
    const QRect clCaption(4, 0, pclGroup->fontMetrics().horizontalAdvance(QStringLiteral("Dokumente")) + 2,
                          pclGroup->fontMetrics().height());
    // Takes a fresh picture of the whole dialog on each call, so the caption is seen on the ground
    // behind it and later colour changes count. Only exact matches are counted; smoothed glyph
    // edges are not.
    auto iCount = [&](const QColor& clColor) {
        const QImage clImage = m_pclDialog->grab().toImage();
        int iFound = 0;
        for (int x = clCaption.left(); x <= clCaption.right(); ++x)
            for (int y = clCaption.top(); y <= clCaption.bottom(); ++y)
                iFound += clImage.pixelColor(pclGroup->mapTo(m_pclDialog.get(), QPoint(x, y))) == clColor ? 1 : 0;
        return iFound;
    };
    // This first count proves that the rectangle really meets the caption, which gives the zero
    // further down its meaning.
    EXPECT_GT(iCount(clRef(0x000000)), 3) << "the group box text colour";

    // A dark dialog whose scheme kept the black group-box text.
    vSetBrushColor_Crf(1, 0x303030);
    // Only the dialog's own brush and text, both number 1, change. The light caption must
    // therefore come from the dialog's text colour.
    vSetTextColor_Crf(1, 0xE0E0E0);
    QApplication::processEvents();
    EXPECT_EQ(iCount(clRef(0x000000)), 0);
    EXPECT_GT(iCount(clRef(0xE0E0E0)), 3) << "the dialog's text colour";
}

} // namespace
