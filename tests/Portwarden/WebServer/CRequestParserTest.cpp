// Reading requests: request lines, headers, bodies in pieces, decoding, limits;
// and the scans of served pages (data views, applet code bases).
#include "Portwarden/WebServer/CAppletCodebase.h"
#include "Portwarden/WebServer/CDataViewScanner.h"
#include "Portwarden/WebServer/CRequestParser.h"
#include "Portwarden/WebServer/CRoutingPattern.h"

#include <gtest/gtest.h>

namespace {

// Drives the parser and the page scans directly, without a server, mostly from tables of inputs
// and expected results. parse feeds the bytes to a new CRequestParser in pieces of iPiece until
// the answer is no longer NeedMore, then returns the request as far as it was filled and, if
// asked, the last answer. Parser and data-view scanner carry state from one call to the next, so
// each case gets a new one; the applet and wildcard functions are called with whole values.
CRequestInfo parse(const QByteArray& clBytes, qsizetype iPiece, CRequestParser::Result* peResult = nullptr)
{
    static const CServerLimits s_clLimits;
    CRequestParser clParser(s_clLimits);
    CRequestInfo clRequest;
    CRequestParser::Result eResult = CRequestParser::Result::NeedMore;
    // Ten bytes in pieces of 7 are fed as 7 and 3. Nothing is fed after Complete or Malformed, and
    // empty input leaves NeedMore.
    for (qsizetype i = 0; i < clBytes.size() && eResult == CRequestParser::Result::NeedMore; i += iPiece)
        eResult = clParser.eFeed(clBytes.constData() + i, qMin(iPiece, clBytes.size() - i), clRequest);
    if (peResult)
        *peResult = eResult;
    return clRequest;
}

} // namespace

TEST(CRequestParser, RequestLineTable)
{
    struct Case {
        QByteArray clLine;
        QByteArray clMethod;
        QString clStrPath;
        QByteArray clVersion;
        QByteArray clQuery;
    };
    // Only the path is decoded; the query stays raw and a plus sign in the path stays a plus. In
    // /100%%25+x the pair %% gives one percent sign, so 25 is plain text. %C3%A4 is the UTF-8 form
    // of the letter that %E4 names in Latin-1, and both give the same path. An escape without hex
    // digits is kept as it stands.
    const Case aCases[] = {
        {"GET /a%20b.htm HTTP/1.0", "GET", "/a b.htm", "HTTP/1.0", ""},
        {"GET    /x.htm   HTTP/1.0", "GET", "/x.htm", "HTTP/1.0", ""},
        {"GET /x.htm   ", "GET", "/x.htm", "", ""},
        {"get /p.exe?a+b%20c HTTP/1.0", "get", "/p.exe", "HTTP/1.0", "a+b%20c"},
        {"GET /100%%25+x HTTP/1.0", "GET", "/100%25+x", "HTTP/1.0", ""},
        {"GET /%C3%A4.htm HTTP/1.0", "GET", QStringLiteral("/\u00e4.htm"), "HTTP/1.0", ""},
        {"GET /%E4.htm HTTP/1.0", "GET", QStringLiteral("/\u00e4.htm"), "HTTP/1.0", ""},
        {"GET /%zz HTTP/1.0", "GET", "/%zz", "HTTP/1.0", ""},
        {"NOBLANK", "", "", "", ""},
    };
    for (const Case& c : aCases) {
        const CRequestInfo clRequest = parse(c.clLine + "\r\n\r\n", 1000);
        EXPECT_EQ(clRequest.m_clMethod, c.clMethod) << c.clLine.constData();
        EXPECT_EQ(clRequest.m_clStrRequestPath, c.clStrPath) << c.clLine.constData();
        EXPECT_EQ(clRequest.m_clVersion, c.clVersion) << c.clLine.constData();
        EXPECT_EQ(clRequest.m_clQuery, c.clQuery) << c.clLine.constData();
    }
}

TEST(CRequestParser, HeadersAndBodyArriveInAnyPieces)
{
    // Of the two X-Dup lines the later value wins, whatever the case of the name, and the line
    // without a colon is dropped. That leaves three headers.
    const QByteArray clRequest = "POST /p.exe HTTP/1.0\r\nContent-Type: a/b\r\nX-Dup: 1\r\nx-dup:   2\r\nno colon\r"
                                 "\nContent-Length: 10\r\n\r\n0123456789ignored";
    for (const qsizetype iPiece : {1, 2, 7, 1000}) {
        CRequestParser::Result eResult;
        const CRequestInfo clParsed = parse(clRequest, iPiece, &eResult);
        EXPECT_EQ(eResult, CRequestParser::Result::Complete) << iPiece;
        // In pieces of 1000 the surplus text arrives together with the body and must be cut off at
        // Content-Length, 10 bytes.
        EXPECT_EQ(clParsed.m_clBody, "0123456789") << iPiece;
        EXPECT_EQ(clParsed.m_iContentLength, 10);
        EXPECT_EQ(clParsed.clGetHeader("content-type"), "a/b");
        EXPECT_EQ(clParsed.clGetHeader("x-dup"), "2");
        EXPECT_EQ(clParsed.m_clHeaders.size(), 3);
    }
}

TEST(CRequestParser, CarriageReturnsAreDroppedAndBareLineFeedsEndLines)
{
    // The carriage return inside the path vanishes, and the last line feed, standing alone, forms
    // the empty line that ends the headers.
    const CRequestInfo clParsed = parse("GET /a\r.htm HTTP/1.0\nHost: h\r\n\n", 3);
    EXPECT_EQ(clParsed.m_clStrRequestPath, "/a.htm");
    EXPECT_EQ(clParsed.clGetHeader("host"), "h");
}

TEST(CRequestParser, ContentLengthIsANumberNeverNegativeAndNeverContradicted)
{
    // A negative length counts as 0 and is not kept as a negative number.
    EXPECT_EQ(parse("GET / HTTP/1.0\r\nContent-Length: -5\r\n\r\n", 100).m_iContentLength, 0);
    struct Case {
        QByteArray clHeaders;
        CRequestParser::Result eResult;
    };
    // Trailing text makes the length malformed instead of being cut off. Repeated lines pass only
    // if they agree once blanks are trimmed, whereas a list such as 3, 3 within one line is
    // refused.
    const Case aCases[] = {
        {"Content-Length: 3abc\r\n", CRequestParser::Result::Malformed},
        {"Content-Length: 5x\r\n", CRequestParser::Result::Malformed},
        {"Content-Length: 3, 3\r\n", CRequestParser::Result::Malformed},
        {"Content-Length:\r\n", CRequestParser::Result::Malformed},
        {"Content-Length: 3\r\nContent-Length: 30\r\n", CRequestParser::Result::Malformed},
        {"Content-Length: 30\r\ncontent-length: 3\r\n", CRequestParser::Result::Malformed},
        {"Content-Length: 3\r\nContent-Length:  3 \r\n", CRequestParser::Result::Complete},
        {"Content-Length:  3 \r\n", CRequestParser::Result::Complete},
    };
    for (const Case& c : aCases) {
        CRequestParser::Result eResult;
        const CRequestInfo clParsed = parse("POST / HTTP/1.0\r\n" + c.clHeaders + "\r\nxyz", 1000, &eResult);
        EXPECT_EQ(eResult, c.eResult) << c.clHeaders.constData();
        if (eResult == CRequestParser::Result::Complete) {
            EXPECT_EQ(clParsed.m_clBody, "xyz") << c.clHeaders.constData();
        }
    }
    // llAtoi itself is lenient: it skips blanks, takes a sign, stops at the first character that
    // is no digit, and holds at the largest value instead of overflowing.
    EXPECT_EQ(CRequestParser::llAtoi("  +42x"), 42);
    EXPECT_EQ(CRequestParser::llAtoi("99999999999999999999999"), LLONG_MAX);
}

TEST(CDataViewScanner, FindsInitCallsAcrossBlocks)
{
    struct Case {
        QList<QByteArray> clBlocks;
        QList<int> aiViews;
    };
    // A call may be torn at any point, even with an empty block between, and one block may finish
    // a call and begin another. Empty brackets give nothing and do not borrow the 1 from y(1), but
    // the 2 nested in f(2) counts. Thirty blanks before the bracket are too many.
    const Case aCases[] = {
        {{"x.init(12);"}, {12}},
        {{"a.INIT(3); b.init(4)"}, {3, 4}},
        {{"x.in", "it(", "5)"}, {5}},
        {{"x.init", "(77)"}, {77}},
        {{"x.init(); y(1)"}, {}},
        {{"x.init(a, f(2))"}, {2}},
        {{"x.init" + QByteArray(30, ' ') + "(9) y(1)"}, {}},
        {{"nothing here"}, {}},
        {{"a..init(6)"}, {6}},
        {{"z.Init", "", "(8)"}, {8}},
        {{".", "init(10) .ini", "t(11)"}, {10, 11}},
    };
    for (const Case& c : aCases) {
        CDataViewScanner clScanner;
        QList<int> aiFound;
        for (const QByteArray& clBlock : c.clBlocks)
            aiFound += clScanner.aiFeed(clBlock);
        EXPECT_EQ(aiFound, c.aiViews) << c.clBlocks.join('|').constData();
    }
}

TEST(CAppletCodebase, PatchTable)
{
    struct Case {
        QByteArray clIn;
        QByteArray clOut;
    };
    // A missing attribute is added before the closing bracket, or on a line of its own behind the
    // code line when the tag spans lines. An empty one is filled in with its spelling kept, and
    // one with a value stays untouched.
    const Case aCases[] = {
        {"<applet code=a.class>", "<applet code=a.class CODEBASE=\"/r\">"},
        {"<APPLET codebase=\"\" code=a>", "<APPLET codebase=\"/r\" code=a>"},
        {"<applet codebase=\"x\">", "<applet codebase=\"x\">"},
        {"<applet\r\n code=a\r\n width=1>", "<applet\r\n code=a\r\n CODEBASE=\"/r\"\r\n width=1>"},
        {"<applet a><applet b>", "<applet a CODEBASE=\"/r\"><applet b CODEBASE=\"/r\">"},
        {"no applets", "no applets"},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(CAppletCodebase::clPatch(c.clIn, "/r"), c.clOut) << c.clIn.constData();
}

TEST(CRoutingPattern, WildcardTable)
{
    struct Case {
        const char* pszPattern;
        const char* pszName;
        bool fMatch;
        bool fValid = true;
    };
    // Case is ignored, and the start must fit: page?.htm does not take XPAGE1.HTM. With a star in
    // front the end may stay open, so *.PHP takes A.PHP.BAK. In f(1)+.htm the group repeats, which
    // fits F11.HTM, and in a|b.htm the bar splits the whole expression, so A alone fits its first
    // half.
    const Case aCases[] = {
        {"*.php", "INDEX.PHP", true}, {"*.php", "INDEX.HTM", false}, {"*.PHP", "A.PHP.BAK", true},
        {"page?.htm", "PAGE1.HTM", true}, {"page?.htm", "XPAGE1.HTM", false}, {"a.php", "AXPHP", false},
        // The other characters keep their meaning in the expression.
        {"[ab].htm", "B.HTM", true}, {"[ab].htm", "[AB].HTM", false}, {"f(1)+.htm", "F11.HTM", true},
        {"f(1)+.htm", "F(1).HTM", false}, {"a|b.htm", "A", true}, {"*{2}.php", "X{2}.PHP", true},
        // A pattern that is no expression routes nothing.
        {"c++.htm", "C++.HTM", false, false}, {"f(1.htm", "F(1.HTM", false, false},
    };
    for (const Case& c : aCases) {
        EXPECT_EQ(CRoutingPattern::fMatches(c.pszPattern, c.pszName), c.fMatch) << c.pszPattern << " " << c.pszName;
        EXPECT_EQ(CRoutingPattern::fIsValid(c.pszPattern), c.fValid) << c.pszPattern;
    }
    // The dot is escaped, the question mark becomes one arbitrary character and the star any
    // number of them, so ?* asks for at least one.
    EXPECT_EQ(CRoutingPattern::cStrWildcardToRegex("a.b?*"), "^a\\.b..*$");
}

TEST(CRoutingPattern, WildcardsWithManyStarsAreDecidedOverLongNames)
{
    // A backtracking search of ".*A.*A…B" gives up long before it reaches the
    // "B" behind the long run of "A": the name would be served locally.
    const QString clStrRun = QString(60, u'A') + u'B' + QString(200, u'A');
    struct Case {
        const char* pszPattern;
        QString clStrName;
        bool fMatch;
    };
    // The name is 60 A, one B and 200 A. With a star in front the match may end at the B, but
    // a*…*b must reach the name's end and fails on the A behind it. The pattern ending in c has to
    // be decided as well, as a plain no.
    const Case aCases[] = {
        {"*a*a*a*a*a*a*a*a*b", clStrRun, true},
        {"*a*a*a*a*a*a*a*a*b*a", clStrRun, true},
        {"a*a*a*a*a*a*a*a*b*a", clStrRun, true},
        {"a*a*a*a*a*a*a*a*b", clStrRun, false},
        {"*a*a*a*a*a*a*a*a*c", clStrRun, false},
        {"?*a*a*a*a*a*a*a*b*?", clStrRun, true},
        {"*b??", clStrRun, true},
        {"b*", clStrRun, false},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(CRoutingPattern::fMatches(c.pszPattern, c.clStrName), c.fMatch) << c.pszPattern;
}
