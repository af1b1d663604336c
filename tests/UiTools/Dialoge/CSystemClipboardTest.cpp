// The action-label binding on the system clipboard: what the window
// interaction's clipboard copies is there under its own MIME type and
// nothing else; other content is no binding, and a refused copy keeps it.
#include "UiTools/Dialoge/CSystemClipboard.h"

#include "Applikationen/Kestrum/Datenbank/DBVariable/CActionLabelClipboard.h"
#include "UiTools/CWindowInteraction.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <gtest/gtest.h>

TEST(CSystemClipboard, ABindingTravelsUnderItsOwnMimeType)
{
    CWindowInteraction clWindows;
    CClipboard* pclClipboard = clWindows.pclGetClipboard();
    ASSERT_TRUE(pclClipboard);
    const QString clStrMime = CSystemClipboard::cStrMimeType(CActionLabelClipboard::cStrFormatName());
    EXPECT_EQ(clStrMime, QStringLiteral("application/x-borvane_-_aktionsmarkenverknuepfung"));

    ASSERT_TRUE(CActionLabelClipboard::fCopyBinding(*pclClipboard, 4711));
    const QMimeData* pclData = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(pclData);
    EXPECT_EQ(pclData->formats(), QStringList{clStrMime}) << "nothing else is put on the clipboard";
    EXPECT_EQ(pclData->data(clStrMime), QByteArray::fromHex("67120000")) << "4711 as 32-bit little-endian";
    EXPECT_EQ(CActionLabelClipboard::lGetIdFromClipboard(*pclClipboard), 4711);

    // Anything else on the clipboard is no binding.
    QApplication::clipboard()->setText(QStringLiteral("Übersicht"));
    EXPECT_EQ(CActionLabelClipboard::lGetIdFromClipboard(*pclClipboard), 0);
    QByteArray baData;
    EXPECT_FALSE(pclClipboard->fGetData(CActionLabelClipboard::cStrFormatName(), baData));
    EXPECT_FALSE(pclClipboard->fSetData(QString(), QByteArray("x"))) << "no format, no data";
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Übersicht")) << "a refused copy keeps what was there";
}

TEST(CSystemClipboard, TextTravelsThroughTheOneCodePage)
{
    CWindowInteraction clWindows;
    CClipboard* pclClipboard = clWindows.pclGetClipboard();
    ASSERT_TRUE(pclClipboard);
    const QByteArray baText("\xA0TYPE\r\n1\r\nGr\xFC\xDF" "e \x80\r\n\xA0");
    ASSERT_TRUE(pclClipboard->fSetText(baText));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("\u00A0TYPE\r\n1\r\nGrüße €\r\n\u00A0")) << "other programs read the characters";
    QByteArray baRead;
    ASSERT_TRUE(pclClipboard->fGetText(baRead));
    EXPECT_EQ(baRead, baText);

    // A binding on the clipboard is no text.
    ASSERT_TRUE(CActionLabelClipboard::fCopyBinding(*pclClipboard, 4711));
    EXPECT_FALSE(pclClipboard->fGetText(baRead));
}
