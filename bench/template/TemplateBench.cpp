// Reads a 1 MB template into its object tree (lexer and object model) and,
// on the same bytes in the same run, parses it into a document with libxml2's
// HTML parser; the lexer alone against libxml2's push parser without
// callbacks, which builds nothing either. Each pair runs in turns; prints the
// median ratios of the throughputs. Then loads an 8 MB page in a fresh
// process, ours and libxml2's in turns, and prints the throughputs of that
// first load and the peak memory each needed.
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLLexer.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectCollection.h"
#include "bench/support/AlternatingRuns.h"
#include "bench/template/FirstLoadProbe.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A page as the visual editor writes them: a head with scripts and styles,
// then news items in tables with links, images, action labels, entities and
// comments, repeated (with varying names) up to the wanted size.
QByteArray baTemplate(qsizetype iSize)
{
    QByteArray ba =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<HTML>\r\n<HEAD>\r\n"
        "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=utf-8\">\r\n"
        "<TITLE>Neuigkeiten</TITLE>\r\n<LINK REL=stylesheet TYPE=\"text/css\" HREF=\"css/site.css\">\r\n"
        "<SCRIPT LANGUAGE=\"JavaScript\">\r\nfunction f(a, b) { return a < b ? a : b; }\r\n</SCRIPT>\r\n"
        "</HEAD>\r\n<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" LINK=\"#0000FF\" BACKGROUND=\"bilder/hg.gif\">\r\n";
    for (int i = 0; ba.size() < iSize; ++i) {
        const QByteArray baN = QByteArray::number(i);
        ba += "<!-- Meldung " + baN + " -->\r\n"
              "<TABLE WIDTH=\"100%\" BORDER=0 CELLPADDING=2 CELLSPACING=0>\r\n"
              "<TR><TD CLASS=kopf COLSPAN=2><A NAME=m" + baN + "></A><B>Gr\xC3\xBC\xC3\x9F" "e aus M\xC3\xBCnchen Nr. " + baN + "</B></TD></TR>\r\n"
              "<TR><TD VALIGN=top WIDTH=120><IMG SRC=\"bilder/foto" + baN + ".jpg\" WIDTH=120 HEIGHT=90 BORDER=0 ALT=\"Foto " + baN + "\"></TD>\r\n"
              "<TD VALIGN=top><FONT FACE=\"Arial, Helvetica\" SIZE=2>Der Text der Meldung mit &auml;, &ouml; und &uuml; "
              "sowie einem <A HREF=\"seite" + baN + ".html\" TARGET=_blank>Verweis</A> und <I>kursivem</I> Text.<BR>\r\n"
              "<INPUT TYPE=BUTTON ID=ATV_Meldung" + baN + " VALUE=Meldung" + baN + " DEFAULTACTION=\"Text\">\r\n"
              "<SPAN CLASS=klein>Stand: 1. Januar</SPAN></FONT></TD></TR>\r\n</TABLE>\r\n<P>&nbsp;</P>\r\n";
    }
    ba += "</BODY>\r\n</HTML>\r\n";
    return ba;
}

const QByteArray& baInput()
{
    static const QByteArray s_ba = baTemplate(1 << 20);
    return s_ba;
}

double dLexer()
{
    const QByteArray& ba = baInput();
    return BenchRuns::dSecondsOf([&] {
        CHTMLLexer clLexer(ba.constData(), ba.size(), true);
        int iTokens = 0;
        while (clLexer.fNextToken())
            ++iTokens;
        benchmark::DoNotOptimize(iTokens);
    });
}

double dObjectTree()
{
    const QByteArray& ba = baInput();
    return BenchRuns::dSecondsOf([&] {
        CHTMLObjectCollection clRoot(ba, true, HE_Utf8);
        benchmark::DoNotOptimize(clRoot.pclGetFirstChild());
    });
}

constexpr int s_iParseOptions = HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET;

// libxml2's HTML parser building its document tree.
double dLibxml2Tree()
{
    const QByteArray& ba = baInput();
    return BenchRuns::dSecondsOf([&] {
        htmlDocPtr pDoc = htmlReadMemory(ba.constData(), int(ba.size()), nullptr, nullptr, s_iParseOptions | HTML_PARSE_COMPACT);
        benchmark::DoNotOptimize(pDoc);
        xmlFreeDoc(pDoc);
    });
}

// libxml2's push parser with no callbacks: it tokenizes and checks the
// nesting but builds nothing, as the lexer does.
double dLibxml2Sax()
{
    const QByteArray& ba = baInput();
    return BenchRuns::dSecondsOf([&] {
        htmlSAXHandler clNoCallbacks {};
        htmlParserCtxtPtr pContext = htmlCreatePushParserCtxt(&clNoCallbacks, nullptr, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8);
        htmlCtxtUseOptions(pContext, s_iParseOptions);
        htmlParseChunk(pContext, ba.constData(), int(ba.size()), 1);
        benchmark::DoNotOptimize(pContext->wellFormed);
        htmlFreeParserCtxt(pContext);
    });
}

constexpr int s_iRuns = 21;

// The peak memory of each probe of one parser, beside its time.
struct FirstLoads {
    std::vector<long> alPeakKb;
    // The probe's seconds, or -1 when it failed.
    double dMeasure(const char* pszParser, const std::string& strPath)
    {
        try {
            const SFirstLoad cl = clMeasureFirstLoad(pszParser, strPath);
            alPeakKb.push_back(cl.lPeakKb);
            return cl.dSeconds;
        } catch (const std::runtime_error& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return -1;
        }
    }
    long lMedianPeakKb()
    {
        std::sort(alPeakKb.begin(), alPeakKb.end());
        return alPeakKb.empty() ? 0 : alPeakKb[alPeakKb.size() / 2];
    }
};

// The first load of a large page in a fresh process, ours and libxml2's, in
// turns, and the peak memory each needs for it, as a multiple of the file's size.
void vReportFirstLoad()
{
    const QByteArray baPage = baTemplate(8 << 20);
    QTemporaryDir clDir;
    const QString clStrPath = clDir.filePath(QStringLiteral("page.htm"));
    QFile clFile(clStrPath);
    if (!clFile.open(QIODevice::WriteOnly) || clFile.write(baPage) != baPage.size())
        throw std::runtime_error("cannot write the page");
    clFile.close();
    const std::string strPath = clStrPath.toStdString();
    FirstLoads clOurs;
    FirstLoads clPeer;
    const BenchRuns::SComparison clTimes = BenchRuns::clAlternate(7, [&] { return clOurs.dMeasure("ours", strPath); },
                                                                  [&] { return clPeer.dMeasure("libxml2", strPath); });
    BenchRuns::vPrintRatio("FirstLoad ours/libxml2 throughput, 8 MB page in a fresh process", clTimes, BenchRuns::ERatio::Speed, "ours",
                           "libxml2", "");
    if (clTimes.fFailed) {
        BenchRuns::vPrintNotMeasured("PeakMemory ours/libxml2", "a load failed");
        return;
    }
    const double dFileKb = double(baPage.size()) / 1024;
    const long lOursKb = clOurs.lMedianPeakKb();
    const long lPeerKb = clPeer.lMedianPeakKb();
    std::printf("peak memory of the load (median): ours %.1f MB (%.1f x file), libxml2 %.1f MB (%.1f x file)\n", double(lOursKb) / 1024,
                double(lOursKb) / dFileKb, double(lPeerKb) / 1024, double(lPeerKb) / dFileKb);
    std::printf("ratio PeakMemory ours/file size: %.2f\n", double(lOursKb) / dFileKb);
    std::printf("ratio PeakMemory ours/libxml2: %.2f\n", double(lOursKb) / double(lPeerKb));
}

} // namespace

int main(int argc, char** argv)
{
    if (fRunFirstLoadProbe(argc, argv))
        return 0;
    xmlInitParser();
    std::printf("template: %lld bytes\n", static_cast<long long>(baInput().size()));
    BenchRuns::vPrintRatio("object tree ours/libxml2 tree (htmlReadMemory) throughput", BenchRuns::clAlternate(s_iRuns, dObjectTree, dLibxml2Tree),
                           BenchRuns::ERatio::Speed, "ours", "libxml2", "");
    BenchRuns::vPrintRatio("lexer ours/libxml2 push parser without callbacks throughput", BenchRuns::clAlternate(s_iRuns, dLexer, dLibxml2Sax),
                           BenchRuns::ERatio::Speed, "ours", "libxml2", "");
    vReportFirstLoad();
    xmlCleanupParser();
    return BenchRuns::iExitCode();
}
