// The visual editor's component on a 2 MB template: loading it (bytes served
// through the editor's scheme, the bridge reporting its first state) and
// saving it in its encoding, against a plain web view loading the same file;
// and the state the tool bar is updated from after a selection change (the
// page's push to the host). The two loads take turns; prints the ratio
// (ours / peer, in time) and the update's median, with where its time goes.
#include "Applikationen/Kestrum/Manager/Pagepane/PagepaneSaveMerge.h"
#include "Platform/Web/CDesignHost.h"
#include "bench/support/AlternatingRuns.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int s_iRuns = 7;
constexpr qsizetype s_iTemplateSize = 2 << 20;

QByteArray baTemplate()
{
    const QByteArray baChunk = "<TABLE WIDTH=\"100%\" BORDER=0><TR><TD CLASS=\"kopf\"><A HREF=\"seite.htm\">\xDC" "bersicht</A></TD>"
                               "<TD><INPUT TYPE=BUTTON ID=\"ATV_Marke\" VALUE=\"Marke\"></TD></TR></TABLE>\r\n"
                               "<P>Gr\xF6\xDF" "e und <B>fette</B> Worte in einem Absatz, der etwas l\xE4nger ist.</P>\r\n";
    QByteArray baPage = "<HTML><HEAD><TITLE>Gro\xDF</TITLE></HEAD><BODY>\r\n";
    while (baPage.size() < s_iTemplateSize)
        baPage += baChunk;
    return baPage + "</BODY></HTML>\r\n";
}

// Runs the loop until the signal came.
template <class Sender, class Signal>
void vWaitFor(Sender* pclSender, Signal pfnSignal)
{
    QEventLoop clLoop;
    QObject::connect(pclSender, pfnSignal, &clLoop, &QEventLoop::quit);
    clLoop.exec();
}

// Seconds for our load and save; -1 when either failed.
double dOurs(const QString& clStrTemplate, const QString& clStrSaved)
{
    CDesignHost clHost(nullptr);
    // As the editor saves: what was not edited keeps the template's bytes.
    clHost.vSetSaveMerge(&PagepaneSaveMerge::clStrMerge);
    clHost.vSetServedFolders({QFileInfo(clStrTemplate).absolutePath()});
    clHost.resize(800, 600);
    clHost.show();
    bool fDone = false;
    const double dSeconds = BenchRuns::dSecondsOf([&] {
        QEventLoop clLoop;
        QObject::connect(&clHost, &CDesignHost::vStateChanged, &clLoop, &QEventLoop::quit);
        fDone = clHost.fLoadFile(clStrTemplate);
        if (fDone)
            clLoop.exec();
        fDone = fDone && clHost.fSaveFile(clStrSaved);
    });
    return fDone ? dSeconds : -1;
}

// Seconds for the plain view's load; -1 when it failed.
double dPeer(const QString& clStrTemplate)
{
    QWebEngineView clView;
    clView.resize(800, 600);
    clView.show();
    bool fLoaded = false;
    const double dSeconds = BenchRuns::dSecondsOf([&] {
        QEventLoop clLoop;
        QObject::connect(&clView, &QWebEngineView::loadFinished, &clLoop, [&](bool fOk) {
            fLoaded = fOk;
            clLoop.quit();
        });
        clView.setUrl(QUrl::fromLocalFile(clStrTemplate));
        clLoop.exec();
    });
    return fLoaded ? dSeconds : -1;
}

// The page's clock (epoch milliseconds) and the host's, which are the same wall clock.
constexpr const char* s_pszPageNow = "(performance.timeOrigin + performance.now())";

double dHostNowMs()
{
    return double(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count()) / 1e3;
}

QVariant clEvaluate(CDesignHost& clHost, const QString& clStrScript)
{
    QVariant clResult;
    QEventLoop clLoop;
    clHost.page()->runJavaScript(clStrScript, QWebEngineScript::ApplicationWorld, [&](const QVariant& clValue) {
        clResult = clValue;
        clLoop.quit();
    });
    clLoop.exec();
    return clResult;
}

// One selection change and where its time went, in milliseconds.
struct CUpdateTimes {
    double dTotal;       // the host's command to the state in the host
    double dToPage;      // the host's command to its script running in the page
    double dToEvent;     // the script to the page's selection-change event
    double dStateBuilt;  // the event to the state handed to the channel
    double dToHost;      // the channel to the state in the host
};

// From a selection change in the page to the state the tool bar reads. The
// page notes when the change's script ran, when its event came (a capturing
// listener runs before the editor's) and when the editor had pushed (a
// listener after the editor's).
std::vector<CUpdateTimes> aclUpdateTimes(const QString& clStrTemplate)
{
    CDesignHost clHost(nullptr);
    clHost.vSetServedFolders({QFileInfo(clStrTemplate).absolutePath()});
    clHost.resize(800, 600);
    clHost.show();
    clHost.fLoadFile(clStrTemplate);
    vWaitFor(&clHost, &CDesignHost::vStateChanged);
    clEvaluate(clHost, QStringLiteral("window.benchTimes = {}; window.addEventListener('selectionchange', () => { benchTimes.event = %1; }, true);"
                                      "document.addEventListener('selectionchange', () => { benchTimes.pushed = %1; }); 1")
                           .arg(QLatin1String(s_pszPageNow)));
    std::vector<CUpdateTimes> aclTimes;
    for (int i = 0; i < 15; ++i) {
        const double dStart = dHostNowMs();
        clHost.page()->runJavaScript(QStringLiteral("benchTimes = {script: %1}; getSelection().collapse(document.body.children[%2], 0)")
                                         .arg(QLatin1String(s_pszPageNow), QString::number(i * 2 + 1)),
                                     QWebEngineScript::ApplicationWorld);
        vWaitFor(&clHost, &CDesignHost::vStateChanged);
        const double dArrived = dHostNowMs();
        const QVariantMap clPage = clEvaluate(clHost, QStringLiteral("benchTimes")).toMap();
        const double dScript = clPage.value(QStringLiteral("script")).toDouble();
        const double dEvent = clPage.value(QStringLiteral("event")).toDouble();
        const double dPushed = clPage.value(QStringLiteral("pushed")).toDouble();
        aclTimes.push_back({dArrived - dStart, dScript - dStart, dEvent - dScript, dPushed - dEvent, dArrived - dPushed});
    }
    return aclTimes;
}

// One part of the updates, in seconds.
BenchRuns::CSample clSampleOf(const std::vector<CUpdateTimes>& aclTimes, double CUpdateTimes::*pdPart)
{
    BenchRuns::CSample cl;
    for (const CUpdateTimes& clTimes : aclTimes)
        cl.vAdd(clTimes.*pdPart / 1000);
    return cl;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication clApp(argc, argv);
    QTemporaryDir clDir;
    const QString clStrTemplate = clDir.filePath(QStringLiteral("gross.htm"));
    QFile clFile(clStrTemplate);
    if (!clFile.open(QIODevice::WriteOnly) || clFile.write(baTemplate()) < 0)
        return 1;
    clFile.close();
    // Alternating runs, so that neither side has the warmer engine.
    BenchRuns::vPrintRatio("pagepane load+save 2 MB / plain web view load time",
                           BenchRuns::clAlternate(s_iRuns, [&] { return dOurs(clStrTemplate, clDir.filePath(QStringLiteral("gespeichert.htm"))); },
                                                  [&] { return dPeer(clStrTemplate); }),
                           BenchRuns::ERatio::Time, "pagepane", "web view", "(target 1.5)");
    // The save's own share: the template read against the engine's text of it
    // (lexed, lined up, compared), with one word changed.
    {
        CDesignHost clHost(nullptr);
        clHost.vSetServedFolders({clDir.path()});
        clHost.resize(800, 600);
        clHost.show();
        clHost.fLoadFile(clStrTemplate);
        vWaitFor(&clHost, &CDesignHost::vStateChanged);
        const QString clStrRead = QString::fromLatin1(baTemplate());
        const QString clStrShown = clEvaluate(clHost, QStringLiteral("window.borvaneDesign.html()")).toString().replace(u'\n', QLatin1String("\r\n"));
        const QString clStrEdited = QString(clStrShown).replace(clStrShown.lastIndexOf(QLatin1String("fette")), 5, QLatin1String("dicke"));
        BenchRuns::CSample clMerge;
        for (int i = 0; i < s_iRuns; ++i)
            clMerge.vAdd(BenchRuns::dSecondsOf([&] { PagepaneSaveMerge::clStrMerge(clStrRead, clStrShown, clStrEdited); }));
        BenchRuns::vPrintMedian("pagepane save merge of a 2 MB template, one word changed", clMerge, "(part of the load+save above)");
    }
    const std::vector<CUpdateTimes> aclTimes = aclUpdateTimes(clStrTemplate);
    BenchRuns::vPrintMedian("pagepane tool-bar state after a selection change", clSampleOf(aclTimes, &CUpdateTimes::dTotal), "(target 16 ms)");
    std::printf("  of which (medians): to the page %s, to the selection event %s, state built %s, back to the host %s\n",
                BenchRuns::strMs(clSampleOf(aclTimes, &CUpdateTimes::dToPage).dMedian()).c_str(),
                BenchRuns::strMs(clSampleOf(aclTimes, &CUpdateTimes::dToEvent).dMedian()).c_str(),
                BenchRuns::strMs(clSampleOf(aclTimes, &CUpdateTimes::dStateBuilt).dMedian()).c_str(),
                BenchRuns::strMs(clSampleOf(aclTimes, &CUpdateTimes::dToHost).dMedian()).c_str());
    return BenchRuns::iExitCode();
}
