// Reads a 1 MB template into its object tree (lexer and object model) and,
// on the same bytes in the same run, parses it into a document with libxml2's
// HTML parser; prints the ratio of the throughputs.
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLLexer.h"
#include "Applikationen/Kestrum/Applikation/HTMLLexer/CHTMLObjectCollection.h"

#include <benchmark/benchmark.h>
#include <libxml/HTMLparser.h>

#include <cstdio>
#include <map>
#include <string>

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

void BM_TemplateLexer(benchmark::State& state)
{
    const QByteArray& ba = baInput();
    for (auto _ : state) {
        CHTMLLexer clLexer(ba.constData(), ba.size(), true);
        int iTokens = 0;
        while (clLexer.fNextToken())
            ++iTokens;
        benchmark::DoNotOptimize(iTokens);
    }
    state.SetBytesProcessed(state.iterations() * ba.size());
}

void BM_TemplateObjectTree(benchmark::State& state)
{
    const QByteArray& ba = baInput();
    for (auto _ : state) {
        CHTMLObjectCollection clRoot(ba, true, HE_Utf8);
        benchmark::DoNotOptimize(clRoot.m_clChildren.size());
    }
    state.SetBytesProcessed(state.iterations() * ba.size());
}

void BM_Libxml2HtmlReadMemory(benchmark::State& state)
{
    const QByteArray& ba = baInput();
    for (auto _ : state) {
        htmlDocPtr pDoc = htmlReadMemory(ba.constData(), int(ba.size()), nullptr, nullptr,
                                         HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET | HTML_PARSE_COMPACT);
        benchmark::DoNotOptimize(pDoc);
        xmlFreeDoc(pDoc);
    }
    state.SetBytesProcessed(state.iterations() * ba.size());
}

BENCHMARK(BM_TemplateLexer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TemplateObjectTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libxml2HtmlReadMemory)->Unit(benchmark::kMillisecond);

// Keeps the time per iteration of every benchmark for the ratio lines.
class CRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& aclRuns) override
    {
        ConsoleReporter::ReportRuns(aclRuns);
        for (const Run& cl : aclRuns)
            if (cl.run_type == Run::RT_Iteration && cl.iterations > 0)
                m_clTimes[cl.run_name.function_name] = cl.GetAdjustedRealTime();
    }

    void vPrintRatio(const char* pszOurs, const char* pszPeer) const
    {
        const auto itOurs = m_clTimes.find(pszOurs);
        const auto itPeer = m_clTimes.find(pszPeer);
        if (itOurs != m_clTimes.end() && itPeer != m_clTimes.end() && itOurs->second > 0)
            std::printf("ratio %s/%s throughput: %.2f\n", pszOurs, pszPeer, itPeer->second / itOurs->second);
    }

private:
    std::map<std::string, double> m_clTimes;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    xmlInitParser();
    std::printf("template: %lld bytes\n", static_cast<long long>(baInput().size()));
    CRatioReporter clReporter;
    benchmark::RunSpecifiedBenchmarks(&clReporter);
    clReporter.vPrintRatio("BM_TemplateObjectTree", "BM_Libxml2HtmlReadMemory");
    clReporter.vPrintRatio("BM_TemplateLexer", "BM_Libxml2HtmlReadMemory");
    xmlCleanupParser();
    benchmark::Shutdown();
    return 0;
}
