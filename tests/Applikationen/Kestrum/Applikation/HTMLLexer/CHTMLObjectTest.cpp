#include "Applikationen/Kestrum/Applikation/Exception/CHTMLLexerException.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectCollection.h"

#include <gtest/gtest.h>

namespace {

QByteArray baRoundTrip(const QByteArray& baText, bool fHtml = true)
{
    return CHTMLObjectCollection(baText, fHtml).baWrite();
}

// The first child of the root for a text of one tag.
struct SParsed {
    explicit SParsed(const QByteArray& baText, EN_HTMLEncoding eEncoding = HE_Windows1252)
        : clRoot(baText, true, eEncoding)
    {
    }
    CHTMLObject& first() { return *clRoot.pclGetChild(0); }
    CHTMLObjectCollection clRoot;
};

} // namespace

TEST(CHTMLObject, UnchangedTextIsWrittenBackByteForByte)
{
    const QByteArray aTexts[] = {
        "",
        "<HTML>\r\n<HEAD><TITLE>T</TITLE></HEAD>\r\n<BODY BGCOLOR=\"#ffffff\"  TEXT=black>x</BODY></HTML>\r\n",
        "<A HREF=x>a<B>b</I></TD>",
        "<TITLE>a</TD></TITLE></TITLE>",
        "<!DOCTYPE html><!-- c --><%= x %><?php y ?><X Y>",
        "<SCRIPT>if (a<b) x();</SCRIPT><PRE>\t a\n</PRE>",
        QByteArray("\xE4\xF6\0\xFF<P>", 7),
        "<meta charset=\"utf-8\" /><br/><A NAME=\"x\"/><IMG SRC=a.gif\r\n/><svg><path d=\"M0 0h24v24H0z\" /></svg>",
    };
    for (const QByteArray& ba : aTexts)
        EXPECT_EQ(baRoundTrip(ba), ba);
    EXPECT_EQ(baRoundTrip("a<b>c<INPUT id=x>d<", false), QByteArray("a<b>c<INPUT id=x>d<"));
}

TEST(CHTMLObject, UniqueCodeMarkersAreNotWritten)
{
    struct Case { QByteArray baText; QByteArray baExpected; };
    const Case aCases[] = {
        {"a<UNIQUECODE>b</UNIQUECODE>c", "abc"},
        {"<uniquecode>x<UNIQUECODE>y</UNIQUECODE>z</UNIQUECODE>", "xyz"},
        {"<UNIQUECODE>x", "x"},
        {"x</UNIQUECODE>", "x</UNIQUECODE>"},   // a stray end tag is an ordinary object
        {"<A><UNIQUECODE>x</A>", "<A>x</A>"},   // the A end tag is the block's child
        {"a<UNIQUECODE/>b</UNIQUECODE>", "ab</UNIQUECODE>"},   // a closed block holds nothing
    };
    for (const Case& c : aCases)
        EXPECT_EQ(baRoundTrip(c.baText), c.baExpected) << c.baText.toStdString();
}

TEST(CHTMLObject, ContainersTakeChildrenUpToTheirOwnEndTag)
{
    SParsed cl("<A HREF=x>a<B>b");
    ASSERT_EQ(cl.clRoot.uiGetChildCount(), 1u);
    EXPECT_EQ(cl.first().iGetType(), HOT_A);
    EXPECT_EQ(cl.first().uiGetChildCount(), 3u);
    EXPECT_TRUE(cl.first().bvGetEndTag().isEmpty());

    SParsed clTitle("<TITLE>a</TD></TITLE>b");
    ASSERT_EQ(clTitle.clRoot.uiGetChildCount(), 2u);
    CHTMLObject& clT = clTitle.first();
    EXPECT_EQ(clT.iGetType(), HOT_Title);
    ASSERT_EQ(clT.uiGetChildCount(), 2u);
    EXPECT_EQ(clT.pclGetChild(0)->iGetType(), HOT_PlainText);
    EXPECT_EQ(clT.pclGetChild(1)->iGetType(), HOT_Unknown);
    EXPECT_EQ(clT.bvGetEndTag(), "</TITLE>");

    // A start tag closed by "/>" holds nothing, whatever its class.
    SParsed clClosed("<A NAME=\"x\"/>a<SCRIPT SRC=\"s.js\" /><A HREF=y>b</A>");
    ASSERT_EQ(clClosed.clRoot.uiGetChildCount(), 4u);
    EXPECT_FALSE(clClosed.first().fHasChildren());
    EXPECT_EQ(clClosed.clRoot.pclGetChild(2)->iGetType(), HOT_Script);
    EXPECT_FALSE(clClosed.clRoot.pclGetChild(2)->fHasChildren());
    EXPECT_EQ(clClosed.clRoot.pclGetChild(3)->uiGetChildCount(), 1u);

    // Tags of one class nest.
    SParsed clNested("<SPAN><SPAN>x</SPAN></SPAN>");
    EXPECT_EQ(clNested.clRoot.uiGetChildCount(), 1u);
    EXPECT_EQ(clNested.first().pclGetChild(0)->uiGetChildCount(), 1u);
}

TEST(CHTMLObject, MakesTheClassOfEachToken)
{
    struct Case { QByteArray baText; int iType; };
    const Case aCases[] = {
        {"<A>", HOT_A}, {"<APPLET>", HOT_Applet}, {"<% %>", HOT_Asp}, {"<? ?>", HOT_Php},
        {"<BGSOUND>", HOT_BgSound}, {"<BODY>", HOT_Body}, {"<EMBED>", HOT_Embed}, {"<FRAME>", HOT_Frame},
        {"<HEAD>", HOT_Head}, {"<HTML>", HOT_Html}, {"<IMG>", HOT_Img}, {"<INPUT>", HOT_Input},
        {"<LINK>", HOT_Link}, {"<META>", HOT_Meta}, {"<OBJECT>", HOT_Object}, {"x", HOT_PlainText},
        {"<PRE>", HOT_Pre}, {"<SCRIPT></SCRIPT>", HOT_Script}, {"<SPAN>", HOT_Span}, {"<TABLE>", HOT_Table},
        {"<TD>", HOT_TD}, {"<TITLE>", HOT_Title}, {"<UNIQUECODE>", HOT_UniqueCode}, {"<B>", HOT_Unknown},
        {"<XYZ>", HOT_Unknown}, {"</TD>", HOT_Unknown}, {"<!-- -->", HOT_Unknown}, {"<!DOCTYPE>", HOT_Unknown},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(SParsed(c.baText).first().iGetType(), c.iType) << c.baText.toStdString();
    EXPECT_EQ(SParsed("x").clRoot.iGetType(), HOT_Collection);
}

TEST(CHTMLObject, TakesResourceLinks)
{
    struct Case { QByteArray baText; QString clStrLink; QString clStrAttribute; int iKind; };
    const Case aCases[] = {
        {"<A HREF=x.gif>", "x.gif", "HREF", HLK_Image},
        {"<A HREF=page.html>", "page.html", "HREF", HLK_Page},
        {"<A HREF=x.wav>", "x.wav", "HREF", HLK_Sound},
        {"<A HREF=x.zip>", "x.zip", "HREF", HLK_Other},
        {"<A HREF>", "", "HREF", HLK_Other},
        {"<LINK HREF=lib.JS>", "lib.JS", "HREF", HLK_ScriptLibrary},
        {"<OBJECT DATA=\"x.class\">", "x.class", "DATA", HLK_Applet},
        {"<IMG SRC=my%20pic.gif>", "my pic.gif", "SRC", HLK_Image},
        {"<IMG S='a b.gif'>", "a b.gif", "SRC", HLK_Image},   // the lexer's look-up: S begins SRC
        {"<BODY BACKGROUND=\"b.jpg\">", "b.jpg", "BACKGROUND", HLK_Image},
        {"<SCRIPT SRC=x.vbs></SCRIPT>", "x.vbs", "SRC", HLK_ScriptLibrary},
        {"<EMBED SRC=a.mid>", "a.mid", "SRC", HLK_Other},
        {"<BGSOUND SRC=a.mid>", "a.mid", "SRC", HLK_Sound},
        {"<TABLE BACKGROUND=t.gif>", "t.gif", "BACKGROUND", HLK_Image},
        {"<TD BACKGROUND=t.gif>", "t.gif", "BACKGROUND", HLK_Image},
        {"<INPUT TYPE=IMAGE SRC=b.gif>", "b.gif", "SRC", HLK_Image},
        {"<A NAME=x>", "", "", HLK_None},
        {"<FRAME SRC=x.htm>", "", "", HLK_None},
    };
    for (const Case& c : aCases) {
        SParsed cl(c.baText);
        EXPECT_EQ(cl.first().cStrGetLink(), c.clStrLink) << c.baText.toStdString();
        EXPECT_EQ(cl.first().cStrGetLinkAttribute(), c.clStrAttribute) << c.baText.toStdString();
        EXPECT_EQ(cl.first().m_bLinkKind, c.iKind) << c.baText.toStdString();
    }
}

TEST(CHTMLObject, RecognisesActionLabels)
{
    struct Case { QByteArray baText; bool fLabel; QString clStrName; QString clStrValue; };
    const Case aCases[] = {
        {"<INPUT TYPE=BUTTON ID=ATV_Navi VALUE=Navi>", true, "Navi", "Navi"},
        {"<INPUT TYPE=BUTTON ID=ATV_Navi>", false, "Navi", ""},
        {"<INPUT ID='ATV_Navi' VALUE=Navi>", false, "", ""},
        {"<INPUT ID=\"ATV_Kopf\" VALUE=\"Kopf zeile\">", true, "Kopf", "Kopf zeile"},
        {"<INPUT ID=atv_Navi VALUE=Navi>", false, "", ""},
        {"<INPUT ID=ATV_K&auml;se VALUE='K&auml;se &amp; Brot'>", true, "K\u00E4se", "K\u00E4se & Brot"},
        {"<INPUT ID=ATV_x VALUE>", true, "x", ""},
    };
    for (const Case& c : aCases) {
        SParsed cl(c.baText);
        EXPECT_EQ(cl.first().m_fIsActionLabel, c.fLabel) << c.baText.toStdString();
        EXPECT_EQ(cl.first().cStrGetLabelName(), c.clStrName) << c.baText.toStdString();
        EXPECT_EQ(cl.first().cStrGetLabelValue(), c.clStrValue) << c.baText.toStdString();
    }
    SParsed cl("<INPUT ID=ATV_a VALUE=a DEFAULTACTION=\"Men\xFC\" ACTIONLABELBINDING='GROUP' SRC=x.gif>");
    EXPECT_EQ(cl.first().cStrGetDefaultAction(), QStringLiteral("Men\u00FC"));
    EXPECT_EQ(cl.first().cStrGetBinding(), QStringLiteral("GROUP"));
    EXPECT_EQ(cl.first().m_bLinkKind, HLK_None) << "an action label has no resource link";
}

TEST(CHTMLObject, NormalisingRewritesOnlyIllegalLabelNames)
{
    SParsed cl("<INPUT TYPE=BUTTON ID=ATV_Navi VALUE=Navi/Links>\r\n<P><INPUT ID=ATV_Ok VALUE=\"Ok (1)\">");
    cl.clRoot.vNormalizeActionLabelNames();
    CHTMLObject& clOk = *cl.clRoot.pclGetChild(3);
    EXPECT_EQ(cl.first().cStrGetLabelValue(), QStringLiteral("Navi_Links"));
    EXPECT_EQ(clOk.cStrGetLabelValue(), QStringLiteral("Ok (1)"));
    EXPECT_FALSE(clOk.m_fModified);
    EXPECT_EQ(cl.clRoot.baWrite(), QByteArray("<INPUT TYPE=BUTTON ID=ATV_Navi VALUE=\"Navi_Links\">\r\n<P><INPUT ID=ATV_Ok VALUE=\"Ok (1)\">"));

    // A decoded line break is not a legal character either.
    SParsed clBreak("<INPUT ID=ATV_a VALUE=\"a&#13;&#10;b\">");
    clBreak.clRoot.vNormalizeActionLabelNames();
    EXPECT_EQ(clBreak.first().cStrGetLabelValue(), QStringLiteral("a__b"));
}

TEST(CHTMLObject, ModifiedTagsAreRebuiltFromTheirAttributes)
{
    SParsed cl("<INPUT VALUE=a\r\n   TYPE=x NOSHADE>");
    cl.first().vSetAttribute(QStringLiteral("VALUE"), QStringLiteral("\"b\""));
    EXPECT_EQ(cl.clRoot.baWrite(), QByteArray("<INPUT TYPE=x NOSHADE VALUE=\"b\">"));
    cl.first().vSetAttribute(QStringLiteral("ID"), QStringLiteral("\"ATV_b\""));
    cl.first().vSetAttribute(QStringLiteral("VALUE"), QStringLiteral("c"));
    cl.first().vSetAttribute(QStringLiteral("CHECKED"), QString());
    EXPECT_EQ(cl.clRoot.baWrite(), QByteArray("<INPUT TYPE=x NOSHADE VALUE=c ID=\"ATV_b\" CHECKED>"));
    cl.first().vRemoveAttribute(QStringLiteral("TYPE"));
    cl.first().vRemoveAttribute(QStringLiteral("ID"));
    EXPECT_EQ(cl.clRoot.baWrite(), QByteArray("<INPUT NOSHADE VALUE=c CHECKED>"));

    SParsed clBody("<BODY BGCOLOR=red TEXT=x>y</BODY>");
    clBody.first().vRemoveAttribute(QStringLiteral("bgcolor"));
    EXPECT_EQ(clBody.clRoot.baWrite(), QByteArray("<BODY TEXT=x>y</BODY>"));

    // A tag closed by "/>" stays closed, its "/" apart from an unquoted value.
    SParsed clClosed("<INPUT ID=ATV_a VALUE=\"a\"/>");
    clClosed.first().vSetAttribute(QStringLiteral("VALUE"), QStringLiteral("b"));
    EXPECT_EQ(clClosed.clRoot.baWrite(), QByteArray("<INPUT ID=ATV_a VALUE=b />"));
}

TEST(CHTMLObject, GetsAttributesByPrefixThenAddedByExactName)
{
    SParsed cl("<INPUT VALUES=\"v\" NAME='n' X=y' Q>");
    QString clStr;
    EXPECT_TRUE(cl.first().fGetAttribute(QStringLiteral("VALUE"), clStr));
    EXPECT_EQ(clStr, QStringLiteral("v"));
    EXPECT_TRUE(cl.first().fGetAttribute(QStringLiteral("name"), clStr));
    EXPECT_EQ(clStr, QStringLiteral("n"));
    EXPECT_TRUE(cl.first().fGetAttribute(QStringLiteral("X"), clStr));
    EXPECT_EQ(clStr, QStringLiteral("y'")) << "a quote at one end only stays";
    EXPECT_TRUE(cl.first().fGetAttribute(QStringLiteral("Q"), clStr));
    EXPECT_EQ(clStr, QString());
    EXPECT_FALSE(cl.first().fGetAttribute(QStringLiteral("TYPE"), clStr));

    cl.first().vSetAttribute(QStringLiteral("Onload"), QStringLiteral("'f()'"));
    EXPECT_TRUE(cl.first().fGetAttribute(QStringLiteral("Onload"), clStr));
    EXPECT_EQ(clStr, QStringLiteral("f()"));
    EXPECT_FALSE(cl.first().fGetAttribute(QStringLiteral("ONLOAD"), clStr)) << "added attributes by exact name";
}

TEST(CHTMLObject, OnlyTagsHaveAttributes)
{
    // In text mode "<b x=1>" is text, although it reads like a tag.
    CHTMLObjectCollection cl("a<b x=1>c<INPUT TYPE=x VALUE='v'>", false);
    ASSERT_EQ(cl.uiGetChildCount(), 3u);
    QString clStr;
    EXPECT_FALSE(cl.pclGetChild(1)->fGetAttribute(QStringLiteral("X"), clStr));
    EXPECT_TRUE(cl.pclGetChild(2)->fGetAttribute(QStringLiteral("VALUE"), clStr));
    EXPECT_EQ(clStr, QStringLiteral("v"));
    EXPECT_FALSE(cl.fGetAttribute(QStringLiteral("X"), clStr)) << "the root has no tag";
}

TEST(CHTMLObject, InsertedTextIsEncodedAsThePage)
{
    SParsed clAnsi("<BODY>");
    clAnsi.first().vSetAttribute(QStringLiteral("TITLE"), QStringLiteral("\"\u00FC\u20AC\u2192\""));
    EXPECT_EQ(clAnsi.clRoot.baWrite(), QByteArray("<BODY TITLE=\"\xFC\x80?\">"));

    SParsed clUtf8("<INPUT ID=ATV_K\xC3\xA4se VALUE=K\xC3\xA4se>", HE_Utf8);
    EXPECT_EQ(clUtf8.first().cStrGetLabelName(), QStringLiteral("K\u00E4se"));
    clUtf8.first().vSetAttribute(QStringLiteral("VALUE"), QStringLiteral("\"\u00FC\u2192\""));
    EXPECT_EQ(clUtf8.clRoot.baWrite(), QByteArray("<INPUT ID=ATV_K\xC3\xA4se VALUE=\"\xC3\xBC\xE2\x86\x92\">"));
}

TEST(CHTMLObject, RewritesLinksToThePrefixAndTheFileName)
{
    SParsed cl("<IMG SRC=bilder\\x.gif ALT=a>");
    EXPECT_TRUE(cl.first().fRewriteLink(QStringLiteral("../Ressourcen/")));
    EXPECT_EQ(cl.clRoot.baWrite(), QByteArray("<IMG SRC='../Ressourcen/x.gif' ALT=a>"));
    EXPECT_FALSE(cl.first().fRewriteLink(QStringLiteral("../Ressourcen/"))) << "already there";
    EXPECT_TRUE(cl.first().fRewriteLink(QString()));
    EXPECT_EQ(cl.clRoot.baWrite(), QByteArray("<IMG SRC='x.gif' ALT=a>"));

    SParsed clQuoted("<A HREF=\"a/my%20page.htm\">x</A>");
    EXPECT_TRUE(clQuoted.first().fRewriteLink(QStringLiteral("p/")));
    EXPECT_EQ(clQuoted.clRoot.baWrite(), QByteArray("<A HREF='p/my page.htm'>x</A>"));

    // A long prefix does not overrun anything.
    SParsed clLong("<IMG SRC=x.gif>");
    const QString clStrPrefix(400, QLatin1Char('p'));
    EXPECT_TRUE(clLong.first().fRewriteLink(clStrPrefix));
    EXPECT_EQ(clLong.clRoot.baWrite(), "<IMG SRC='" + clStrPrefix.toLatin1() + "x.gif'>");

    // A link attribute without a value has nothing to rewrite.
    SParsed clBare("<IMG SRC>");
    EXPECT_FALSE(clBare.first().fRewriteLink(QStringLiteral("p/")));
    EXPECT_EQ(clBare.clRoot.baWrite(), QByteArray("<IMG SRC>"));

    EXPECT_FALSE(SParsed("<FRAME SRC=x.htm>").first().fRewriteLink(QStringLiteral("p/")));
    EXPECT_FALSE(SParsed("<IMG ALT=x>").first().fRewriteLink(QStringLiteral("p/")));
    EXPECT_FALSE(SParsed("<INPUT ID=ATV_a VALUE=a SRC=x.gif>").first().fRewriteLink(QStringLiteral("p/")));
}

TEST(CHTMLObject, RewrittenLinksKeepTheirValueIntact)
{
    // The rewritten text must parse again with the same link.
    struct Case { QByteArray baText; QByteArray baWritten; QString clStrLink; };
    const Case aCases[] = {
        {"<IMG SRC=\"b/it's.gif\">", "<IMG SRC=\"../Ressourcen/it's.gif\">", "../Ressourcen/it's.gif"},
        {"<IMG SRC='b/a\"b.gif'>", "<IMG SRC='../Ressourcen/a\"b.gif'>", "../Ressourcen/a\"b.gif"},
        {"<IMG SRC=b/it's\"x.gif>", "<IMG SRC=\"../Ressourcen/it's&quot;x.gif\">", "../Ressourcen/it's&quot;x.gif"},
        {"<IMG SRC=\"b/x.gif\" />", "<IMG SRC='../Ressourcen/x.gif' />", "../Ressourcen/x.gif"},
    };
    for (const Case& c : aCases) {
        SParsed cl(c.baText);
        EXPECT_TRUE(cl.first().fRewriteLink(QStringLiteral("../Ressourcen/"))) << c.baText.toStdString();
        const QByteArray baWritten = cl.clRoot.baWrite();
        EXPECT_EQ(baWritten, c.baWritten);
        try {
            SParsed clAgain(baWritten);
            EXPECT_EQ(clAgain.first().cStrGetLink(), c.clStrLink) << baWritten.toStdString();
        } catch (const CHTMLLexerException& e) {
            ADD_FAILURE() << baWritten.toStdString() << ": " << e.cStrGetMessage().toStdString();
        }
    }
}

TEST(CHTMLObject, DeeplyNestedMarkupNeedsNoDeepStack)
{
    QByteArray ba;
    for (int i = 0; i < 300000; ++i)
        ba += "<A>";
    ba += "<INPUT ID=ATV_x VALUE=x/y>";
    auto pcl = std::make_unique<CHTMLObjectCollection>(ba, true);
    EXPECT_EQ(pcl->baWrite(), ba);
    pcl->vNormalizeActionLabelNames();
    EXPECT_TRUE(pcl->baWrite().endsWith("VALUE=\"x_y\">"));
    pcl.reset();
}

TEST(CHTMLObject, ParseErrorLeavesTheConstructorWithTheLexerException)
{
    EXPECT_THROW(CHTMLObjectCollection("<P><A HREF=x>b<IMG SRC=>", true), CHTMLLexerException);
    EXPECT_NO_THROW(CHTMLObjectCollection("a < b", false)) << "text mode reads only INPUT tags";
}
