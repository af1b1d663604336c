// The source editor on a 5 MB HTML page with scripts, comments and KTS
// blocks: opening the file (decoded, coloured where shown, drawn) against
// Qt's plain QPlainTextEdit showing the same text uncoloured; scrolling to
// the end; one key typed at the top, which changes the colouring state of
// nothing after its line; and a comment opened and closed at the top. Prints
// the ratios (ours / peer, in time), and the time the colouring switch takes,
// which scans every line again (no peer: the plain editor has no colouring).
// And saving 2 MB and 5 MB of it, after a key typed at the top: the editor's
// save (its encoding, line ends, atomic write) against the plain editor's
// toPlainText() written the same durable way (QSaveFile, whose commit syncs
// the file before it takes its place): a write without a sync is not the
// same work.
#include "Syntaxpane/CHtmlCodeView.h"
#include "Syntaxpane/CSyntaxpane.h"
#include "Syntaxpane/CViewPosStatic.h"

#include "bench/support/CRatioReporter.h"
#include "bench/support/InterleavedRuns.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr qsizetype s_iPageSize = 5 << 20;

QTemporaryDir& clBenchDir()
{
    static QTemporaryDir s_clDir;
    return s_clDir;
}

QString clStrBenchFile(const char* pszName)
{
    return clBenchDir().filePath(QString::fromLatin1(pszName));
}

void vWriteBenchFile(const QString& clStrPath, const QByteArray& baBytes)
{
    QFile clFile(clStrPath);
    if (!clFile.open(QIODevice::WriteOnly) || clFile.write(baBytes) != baBytes.size())
        throw std::runtime_error("cannot write a bench file");
}

// A page of typical markup of about that many bytes: tags with attributes,
// comments over lines, a VBScript block, KTS blocks in attribute values,
// German text.
QString clStrWritePage(qsizetype iSize, const char* pszName)
{
    const QByteArray baChunk =
        "<TABLE WIDTH=\"100%\" BORDER=0 CELLPADDING=2>\r\n"
        "  <TR><TD CLASS=\"kopf\"><A HREF=\"<** Seite.Link **>\">\xDC" "bersicht</A></TD>\r\n"
        "  <TD><IMG SRC='bild.gif' ALT=\"Gr\xF6\xDF" "e\"></TD></TR>\r\n"
        "<!-- ein Kommentar\r\n"
        "     \xFC" "ber zwei Zeilen -->\r\n"
        "<SCRIPT LANGUAGE=\"VBScript\">\r\n"
        "  Dim i: i = 12 ' Z\xE4hler\r\n"
        "  If i > 10 Then MsgBox \"gro\xDF\"\r\n"
        "</SCRIPT>\r\n"
        "<P>Ein Absatz mit etwas Text, &auml;hnlich wie auf echten Seiten.</P>\r\n"
        "</TABLE>\r\n";
    QByteArray baPage = "<HTML><HEAD><TITLE>Test</TITLE></HEAD><BODY>\r\n";
    baPage.reserve(iSize + baChunk.size());
    while (baPage.size() < iSize)
        baPage += baChunk;
    baPage += "</BODY></HTML>\r\n";
    const QString clStrPath = clStrBenchFile(pszName);
    vWriteBenchFile(clStrPath, baPage);
    return clStrPath;
}

const QString& clStrPagePath()
{
    static const QString s_clStrPath = clStrWritePage(s_iPageSize, "seite.htm");
    return s_clStrPath;
}

// The page of the save benchmarks, of 2 or 5 MB.
const QString& clStrSavePagePath(qsizetype iMegabytes)
{
    static const QString s_clStr2 = clStrWritePage(2 << 20, "seite2.htm");
    return iMegabytes == 2 ? s_clStr2 : clStrPagePath();
}

void vWriteKeywords()
{
    vWriteBenchFile(clStrBenchFile("Keywords.txt"),
                    "[HTML-Elemente]\r\nA\r\nBODY\r\nHEAD\r\nHTML\r\nIMG\r\nP\r\nSCRIPT\r\nTABLE\r\nTD\r\nTITLE\r\nTR\r\n"
                    "[HTML-Attribute]\r\nALT\r\nBORDER\r\nCELLPADDING\r\nCLASS\r\nHREF\r\nLANGUAGE\r\nSRC\r\nWIDTH\r\n"
                    "[VBScript KeyWords]\r\nDIM\r\nIF\r\nMSGBOX\r\nREM\r\nTHEN\r\n");
}

// What the user sees after opening: the first screen drawn.
void vDrawNow(QPlainTextEdit& clEdit)
{
    clEdit.viewport()->repaint();
    QApplication::processEvents();
}

// Qt's plain editor as the peer: the file read, decoded and shown uncoloured.
struct SPlainEditor {
    std::unique_ptr<QPlainTextEdit> pclEdit = std::make_unique<QPlainTextEdit>();
    SPlainEditor()
    {
        pclEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
        pclEdit->resize(800, 600);
        pclEdit->show();
    }
    void vLoad(const QString& clStrPath = clStrPagePath())
    {
        QFile clFile(clStrPath);
        if (!clFile.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read the page");
        pclEdit->setPlainText(QString::fromLatin1(clFile.readAll()));
        vDrawNow(*pclEdit);
    }
    void vSave(const QString& clStrPath)
    {
        QSaveFile clFile(clStrPath);
        const QByteArray baBytes = pclEdit->toPlainText().toLatin1();
        if (!clFile.open(QIODevice::WriteOnly) || clFile.write(baBytes) != baBytes.size() || !clFile.commit())
            throw std::runtime_error("cannot write the page");
    }
    QPlainTextEdit& clEdit() { return *pclEdit; }
};

// Our editor in a host window, as the suite's dialogs embed it.
struct SSyntaxEditor {
    std::unique_ptr<QWidget> pclHost = std::make_unique<QWidget>();
    std::unique_ptr<CSyntaxpane> pclPane = std::make_unique<CSyntaxpane>();
    SSyntaxEditor()
    {
        pclHost->resize(800, 600);
        auto* pclPlaceholder = new CViewPosStatic(pclHost.get());
        pclPlaceholder->setObjectName(QStringLiteral("1100"));
        pclPlaceholder->setGeometry(0, 0, 800, 600);
        pclPane->SetKeywordPath(clStrBenchFile("Keywords.txt"));
        pclPane->SetIniPath(clStrBenchFile("Syntaxpane.ini"));
        pclPane->SubClassViewPosStatic(QStringLiteral("1100"), pclHost.get());
        pclHost->show();
    }
    void vLoad(const QString& clStrPath = clStrPagePath())
    {
        if (!pclPane->fLoadHtml(clStrPath))
            throw std::runtime_error("cannot load the page");
        vDrawNow(clEdit());
    }
    void vSave(const QString& clStrPath)
    {
        if (!pclPane->SaveHtml(clStrPath))
            throw std::runtime_error("cannot save the page");
    }
    QPlainTextEdit& clEdit() { return *pclPane->pclGetView(); }
};

template <typename Editor>
void vBenchLoad(benchmark::State& state)
{
    for (auto _ : state) {
        Editor cl;
        cl.vLoad();
        state.PauseTiming();
        cl = Editor();
        state.ResumeTiming();
    }
}

template <typename Editor>
void vBenchScrollToEnd(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Editor cl;
        cl.vLoad();
        state.ResumeTiming();
        cl.clEdit().moveCursor(QTextCursor::End);
        cl.clEdit().ensureCursorVisible();
        vDrawNow(cl.clEdit());
        state.PauseTiming();
        cl = Editor();
        state.ResumeTiming();
    }
}

template <typename Editor>
void vBenchKeyAtTop(benchmark::State& state)
{
    Editor cl;
    cl.vLoad();
    cl.clEdit().moveCursor(QTextCursor::Start);
    for (auto _ : state) {
        QKeyEvent clPress(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(&cl.clEdit(), &clPress);
        vDrawNow(cl.clEdit());
    }
}

// "<!--" typed at the top and taken back: the lines down to the page's first
// "-->" change their colouring state twice and are scanned again.
template <typename Editor>
void vBenchCommentAtTop(benchmark::State& state)
{
    Editor cl;
    cl.vLoad();
    cl.clEdit().moveCursor(QTextCursor::Start);
    const auto vKey = [&cl](int iKey, const QString& clStrText) {
        QKeyEvent clPress(QEvent::KeyPress, iKey, Qt::NoModifier, clStrText);
        QApplication::sendEvent(&cl.clEdit(), &clPress);
    };
    for (auto _ : state) {
        for (const QChar c : QStringLiteral("<!--"))
            vKey(Qt::Key_unknown, QString(c));
        vDrawNow(cl.clEdit());
        for (int i = 0; i < 4; ++i)
            vKey(Qt::Key_Backspace, QString());
        vDrawNow(cl.clEdit());
    }
}

// The page of state.range(0) MB saved as the editor holds it.
template <typename Editor>
void vBenchSave(benchmark::State& state)
{
    Editor cl;
    cl.vLoad(clStrSavePagePath(state.range(0)));
    const QString clStrSaved = clStrBenchFile("gespeichert.htm");
    for (auto _ : state)
        cl.vSave(clStrSaved);
}

void BM_SyntaxpaneColouringSwitch(benchmark::State& state)
{
    SSyntaxEditor cl;
    cl.vLoad();
    for (auto _ : state) {
        QKeyEvent clPress(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::sendEvent(&cl.clEdit(), &clPress);
        vDrawNow(cl.clEdit());
    }
}

void BM_PlainLoad(benchmark::State& state) { vBenchLoad<SPlainEditor>(state); }
void BM_SyntaxpaneLoad(benchmark::State& state) { vBenchLoad<SSyntaxEditor>(state); }
void BM_PlainScrollToEnd(benchmark::State& state) { vBenchScrollToEnd<SPlainEditor>(state); }
void BM_SyntaxpaneScrollToEnd(benchmark::State& state) { vBenchScrollToEnd<SSyntaxEditor>(state); }
void BM_PlainKeyAtTop(benchmark::State& state) { vBenchKeyAtTop<SPlainEditor>(state); }
void BM_SyntaxpaneKeyAtTop(benchmark::State& state) { vBenchKeyAtTop<SSyntaxEditor>(state); }
void BM_PlainCommentAtTop(benchmark::State& state) { vBenchCommentAtTop<SPlainEditor>(state); }
void BM_SyntaxpaneCommentAtTop(benchmark::State& state) { vBenchCommentAtTop<SSyntaxEditor>(state); }
void BM_PlainSave(benchmark::State& state) { vBenchSave<SPlainEditor>(state); }
void BM_SyntaxpaneSave(benchmark::State& state) { vBenchSave<SSyntaxEditor>(state); }

// Eight repetitions of each (the first a warm-up), interleaved with the other side's.
#define BORVANE_EDITOR_BENCHMARK(function, iterations) \
    BENCHMARK(function)->Unit(benchmark::kMillisecond)->Iterations(iterations)->Repetitions(8)

BORVANE_EDITOR_BENCHMARK(BM_PlainLoad, 3);
BORVANE_EDITOR_BENCHMARK(BM_SyntaxpaneLoad, 3);
BORVANE_EDITOR_BENCHMARK(BM_PlainScrollToEnd, 3);
BORVANE_EDITOR_BENCHMARK(BM_SyntaxpaneScrollToEnd, 3);
BORVANE_EDITOR_BENCHMARK(BM_PlainKeyAtTop, 20);
BORVANE_EDITOR_BENCHMARK(BM_SyntaxpaneKeyAtTop, 20);
BORVANE_EDITOR_BENCHMARK(BM_PlainCommentAtTop, 3);
BORVANE_EDITOR_BENCHMARK(BM_SyntaxpaneCommentAtTop, 3);
BORVANE_EDITOR_BENCHMARK(BM_PlainSave, 3)->Arg(2)->Arg(5);
BORVANE_EDITOR_BENCHMARK(BM_SyntaxpaneSave, 3)->Arg(2)->Arg(5);
BENCHMARK(BM_SyntaxpaneColouringSwitch)->Unit(benchmark::kMillisecond)->Iterations(4);

void vPrintRatio(const CRatioReporter& clReporter, const char* pszWhat, const char* pszOurs, const char* pszPeer,
                 const char* pszGoal = "")
{
    BenchRuns::vPrintRatio(std::string(pszWhat) + " Syntaxpane/QPlainTextEdit time", clReporter.clCompare(pszOurs, pszPeer),
                           BenchRuns::ERatio::Time, "Syntaxpane", "QPlainTextEdit", pszGoal);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication clApp(argc, argv);
    BenchRuns::vInitializeInterleaved(argc, argv);
    vWriteKeywords();
    std::printf("page: %lld bytes\n", static_cast<long long>(QFile(clStrPagePath()).size()));
    CRatioReporter clReporter;
    benchmark::RunSpecifiedBenchmarks(&clReporter);
    vPrintRatio(clReporter, "Load", "BM_SyntaxpaneLoad", "BM_PlainLoad");
    vPrintRatio(clReporter, "ScrollToEnd", "BM_SyntaxpaneScrollToEnd", "BM_PlainScrollToEnd");
    vPrintRatio(clReporter, "KeyAtTop", "BM_SyntaxpaneKeyAtTop", "BM_PlainKeyAtTop");
    vPrintRatio(clReporter, "CommentAtTop", "BM_SyntaxpaneCommentAtTop", "BM_PlainCommentAtTop");
    vPrintRatio(clReporter, "Save 2 MB", "BM_SyntaxpaneSave/2", "BM_PlainSave/2", "(target 2)");
    vPrintRatio(clReporter, "Save 5 MB", "BM_SyntaxpaneSave/5", "BM_PlainSave/5", "(target 2)");
    benchmark::Shutdown();
    return BenchRuns::iExitCode();
}
