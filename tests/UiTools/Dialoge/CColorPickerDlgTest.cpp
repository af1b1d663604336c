// The colour picker through the window interaction: the colour texts, names
// and grid cells it accepts, OK refused while the typed text is no colour,
// and cancel leaving the colour as it was.
#include "UiTools/Dialoge/CColorPickerDlg.h"

#include "UiTools/CWindowInteraction.h"
#include "UiTools/Dialoge/CColorSampleStatic.h"
#include "UiTools/Dialoge/CColorSwatchGrid.h"

#include "UiTools/UiTestPrinters.h"
#include "support/TypeText.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs the step on the picker once it shows.
void vInNextColorPicker(std::function<void(QWidget&)> fnStep)
{
    // The timer fires inside the event loop of the dialog opened next, so this must be called
    // before the blocking fChooseColor. The step is copied into the timer's function, but what it
    // captures by reference must live until the dialog has closed.
    QTimer::singleShot(0, [fnStep] {
        QWidget* pclModal = QApplication::activeModalWidget();
        ASSERT_TRUE(pclModal);
        fnStep(*pclModal);
    });
}

} // namespace

TEST(CColorPickerDlg, ColorTextsAsTheDialogReadsThem)
{
    struct Row {
        const char* pszText;
        const char* pszColor;   // null: not a colour
    };
    // The '#' may be left out and letter case does not matter. Short texts are filled with zeros
    // on the right, so "fc0" is #fc0000 and not #ffcc00 as in CSS. Seven digits, a blank inside,
    // other letters or no digit at all give no colour.
    const Row aRows[] = {
        {"#ff0000", "#ff0000"}, {"fc0", "#fc0000"}, {"f", "#f00000"}, {"#ABCdef", "#abcdef"},
        {"1234567", nullptr},   {"xyz", nullptr},   {"#", nullptr},   {"", nullptr},
        {"#12 345", nullptr},
    };
    for (const Row& r : aRows) {
        SCOPED_TRACE(r.pszText);
        const std::optional<QColor> oclColor = CColorSampleStatic::oclParseColorText(QString::fromLatin1(r.pszText));
        ASSERT_EQ(oclColor.has_value(), r.pszColor != nullptr);
        if (oclColor) {
            EXPECT_EQ(CColorSampleStatic::cStrColorText(*oclColor), QString::fromLatin1(r.pszColor));
        }
    }
}

TEST(CColorPickerDlg, TheGridHoldsEveryWebSafeColourOnce)
{
    // A set drops duplicates, so 216 entries mean 216 different colours: six values for each of
    // three channels, 6 * 6 * 6.
    QSet<QRgb> setColors;
    for (int iRow = 0; iRow < CColorSwatchGrid::s_iRows; ++iRow)
        for (int iColumn = 0; iColumn < CColorSwatchGrid::s_iColumns; ++iColumn)
            setColors.insert(CColorSwatchGrid::clCellColor(iRow, iColumn).rgb());
    EXPECT_EQ(setColors.size(), 216);
    // The count alone would hold for any arrangement, so these cells pin down the order of the
    // colours in the grid.
    EXPECT_EQ(CColorSampleStatic::cStrColorText(CColorSwatchGrid::clCellColor(0, 0)), QStringLiteral("#330000"));
    EXPECT_EQ(CColorSampleStatic::cStrColorText(CColorSwatchGrid::clCellColor(5, 17)), QStringLiteral("#ffffff"));
    EXPECT_EQ(CColorSampleStatic::cStrColorText(CColorSwatchGrid::clCellColor(11, 0)), QStringLiteral("#000000"));
    EXPECT_EQ(CColorSampleStatic::cStrColorText(CColorSwatchGrid::clCellColor(0, 12)), QStringLiteral("#ff0000"));
}

TEST(CColorPickerDlg, AClickOnTheGridsEndSelectsNothing)
{
    CColorSwatchGrid clGrid;
    // The grid becomes 184 x 124 pixels, so the cells cover x 2 to 181 and y 2 to 121.
    clGrid.resize(18 * 10 + 4, 12 * 10 + 4);   // cells of 10 pixels, margins of 2
    // This colour is in no cell, since web-safe channels are multiples of 0x33. Any click that
    // selected something would therefore change it.
    clGrid.vSetSelectedColor(QColor(0x12, 0x34, 0x56));
    // 182 is the first pixel right of the last column, and 122 in the next click the first below
    // the last row. Rounding either into a cell would be the error to catch.
    QTest::mouseClick(&clGrid, Qt::LeftButton, {}, QPoint(182, 50));
    QTest::mouseClick(&clGrid, Qt::LeftButton, {}, QPoint(50, 122));
    EXPECT_EQ(clGrid.clGetSelectedColor(), QColor(0x12, 0x34, 0x56));
    // The last pixel that still belongs to a cell: (181 - 2) / 10 gives column 17, in row 0.
    QTest::mouseClick(&clGrid, Qt::LeftButton, {}, QPoint(181, 2));
    EXPECT_EQ(clGrid.clGetSelectedColor(), CColorSwatchGrid::clCellColor(0, 17));
}

TEST(CColorPickerDlg, TypedTextsAnswerOrAreRefused)
{
    struct Row {
        const char* pszStart;
        QString clStrTyped;
        bool fOkEnabled;
        const char* pszAnswer;   // the request's colour after OK (or after Escape when OK is refused)
        const char* pszComboText;
    };
    // Names are found without regard to case or surrounding blanks, and the box then shows the
    // name as the list spells it: " Grün " becomes "Grün". A colour text such as "f" stays as
    // typed, though the answer is the full #f00000.
    const Row aRows[] = {
        {"#000000", QStringLiteral("silber"), true, "#cccccc", "Silber"},
        {"#000000", QStringLiteral(" Grün "), true, "#339900", "Grün"},
        {"#000000", QStringLiteral("f"), true, "#f00000", "f"},
        {"#000000", QStringLiteral("1234567"), false, "#000000", "1234567"},
        {"#abcdef", QStringLiteral("xyz"), false, "#abcdef", "xyz"},
        {"#abcdef", QStringLiteral("Weiß"), false, "#abcdef", "Weiß"},
    };
    CWindowInteraction clWindows;
    for (const Row& r : aRows) {
        SCOPED_TRACE(r.clStrTyped.toStdString());
        bool fOkEnabled = false;
        QString clStrComboText;
        vInNextColorPicker([&](QWidget& clDialog) {
            auto* pclCombo = clDialog.findChild<QComboBox*>("1008");
            // The box opens with the start colour's text in it, so that has to be removed first.
            // Keys are used throughout, so the dialog sees the same editing as from a user.
            pclCombo->lineEdit()->selectAll();
            QTest::keyClick(pclCombo->lineEdit(), Qt::Key_Delete);
            vTypeText(pclCombo->lineEdit(), r.clStrTyped);
            auto* pclOk = clDialog.findChild<QPushButton*>("1");
            // State and text are read before the click, while the dialog is still open.
            fOkEnabled = pclOk->isEnabled();
            clStrComboText = pclCombo->currentText();
            // A click on a disabled button does nothing. The dialog is then still the active modal
            // window, and Escape has to end it or fChooseColor would not return.
            QTest::mouseClick(pclOk, Qt::LeftButton);
            if (QApplication::activeModalWidget() == &clDialog)
                QTest::keyClick(&clDialog, Qt::Key_Escape);
        });
        // The string carries the start colour in and the answer out. When the choice is refused it
        // must still hold the start colour, as "#abcdef" does after "xyz".
        QString clStrColor = QString::fromLatin1(r.pszStart);
        EXPECT_EQ(clWindows.fChooseColor(clStrColor, QStringLiteral("Schriftfarbe")), r.fOkEnabled);
        EXPECT_EQ(fOkEnabled, r.fOkEnabled);
        EXPECT_EQ(clStrColor, QString::fromLatin1(r.pszAnswer));
        EXPECT_EQ(clStrComboText, QString::fromUtf8(r.pszComboText));
    }
}

TEST(CColorPickerDlg, OpensOnTheColourAndADoubleClickOnACellAnswersIt)
{
    CWindowInteraction clWindows;
    QString clStrTitle, clStrComboText;
    QColor clGridColor;
    vInNextColorPicker([&](QWidget& clDialog) {
        clStrTitle = clDialog.windowTitle();
        clStrComboText = clDialog.findChild<QComboBox*>("1008")->currentText();
        auto* pclGrid = clDialog.findChild<CColorSwatchGrid*>("1005");
        clGridColor = pclGrid->clGetSelectedColor();
        // The double click must come last, because it closes the dialog with the answer and no OK
        // is pressed. Asking the grid for the cell's rectangle keeps the test free of pixel sums.
        QTest::mouseDClick(pclGrid, Qt::LeftButton, {}, pclGrid->clCellRect(11, 3).center());
    });
    QString clStrColor = QStringLiteral("#ff0000");
    EXPECT_TRUE(clWindows.fChooseColor(clStrColor, QStringLiteral("Hintergrundfarbe")));
    EXPECT_EQ(clStrTitle, QStringLiteral("Hintergrundfarbe"));
    // The start colour was given as "#ff0000", yet the box shows its name. The grid marks the same
    // colour.
    EXPECT_EQ(clStrComboText, QStringLiteral("Rot"));
    EXPECT_EQ(clGridColor, QColor(0xFF, 0, 0));
    EXPECT_EQ(clStrColor, CColorSampleStatic::cStrColorText(CColorSwatchGrid::clCellColor(11, 3)));
}

TEST(CColorPickerDlg, CancelAfterAPickLeavesTheColour)
{
    CWindowInteraction clWindows;
    // Starts with a text, so that finding it empty at the end proves the step ran and read an
    // empty title.
    QString clStrTitle = QStringLiteral("nicht leer");
    QString clStrComboText;
    vInNextColorPicker([&](QWidget& clDialog) {
        clStrTitle = clDialog.windowTitle();
        auto* pclCombo = clDialog.findChild<QComboBox*>("1008");
        clStrComboText = pclCombo->currentText();
        auto* pclGrid = clDialog.findChild<CColorSwatchGrid*>("1005");
        // The pick changes the colour inside the dialog only. The caller's string may be written
        // on OK alone, so pressing "2" has to discard the pick.
        QTest::mouseClick(pclGrid, Qt::LeftButton, {}, pclGrid->clCellRect(2, 2).center());
        QTest::mouseClick(clDialog.findChild<QPushButton*>("2"), Qt::LeftButton);
    });
    QString clStrColor = QStringLiteral("#123456");
    EXPECT_FALSE(clWindows.fChooseColor(clStrColor, QString()));
    EXPECT_EQ(clStrColor, QStringLiteral("#123456"));
    EXPECT_EQ(clStrComboText, QStringLiteral("#123456")) << "no named colour: the text";
    EXPECT_TRUE(clStrTitle.isEmpty());
}

TEST(CColorPickerDlg, AStoredPlaceIsTakenOnlyWhenItFits)
{
    struct Row {
        const char* pszPlacement;
        bool fTaken;
    };
    // The text is left, top, width, height. The first row fits 1024 x 768, as 40 + 300 = 340 and
    // 50 + 260 = 310. A left edge of 0, a width of 2000, a missing number, a letter or an empty
    // text refuses the whole place.
    const Row aRows[] = {
        {"40,50,300,260", true}, {"0,50,300,260", false}, {"40,50,2000,260", false},
        {"40,50,300", false},    {"a,50,300,260", false}, {"", false},
    };
    for (const Row& r : aRows) {
        SCOPED_TRACE(r.pszPlacement);
        CColorPickerDlg clDialog;
        const QRect clBefore = clDialog.geometry();
        // The size to fit into is passed in, so the result does not depend on the screen the test
        // runs on.
        clDialog.vRestorePlacement(QString::fromLatin1(r.pszPlacement), QSize(1024, 768));
        EXPECT_EQ(clDialog.geometry() == QRect(40, 50, 300, 260), r.fTaken);
        if (!r.fTaken) {
            // A refused text must not be applied in part: even with three good numbers the
            // geometry stays as built.
            EXPECT_EQ(clDialog.geometry(), clBefore);
        }
    }
}
