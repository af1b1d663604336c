// The action editor's Parameter page in the real plug-in, bound by the real
// manager host: showing the page (which rebuilds the tree from the rows) and
// moving the last category to the top (which renumbers and writes every
// Position in one transaction), for actions of 50 parameters in 5
// categories and of 500 in 50. Prints the growth ratio of each from 50 to
// 500 parameters.
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerContainer.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerFormView.h"
#include "Applikationen/Kestrum/Datenbank/DB/CProjectDatabase.h"
#include "Applikationen/Kestrum/Datenbank/support/AddedRecord.h"
#include "Applikationen/Kestrum/Manager/Actiondesk/ActiondeskApplication.h"
#include "Applikationen/Kestrum/RecordSetClasses/KnotenAndManager/CAllKnotenHandlerAndManagerHandling.h"
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CAllPresentationsHandling.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoWorkspace.h"
#include "bench/support/AlternatingRuns.h"
#include "bench/support/RunFolders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>

namespace {

QTemporaryDir& clBenchFolder()
{
    static QTemporaryDir s_clFolder;
    return s_clFolder;
}

// A project with one action per size, shown on the Parameter page of one
// host (the plug-in is loaded once for the run).
class CParameterPage {
public:
    struct SAction {
        long lId;
        int iParameters;
        int iCategories;
    };

    CParameterPage()
    {
        CProjectDatabase::vOpen(m_clDatabase, clBenchFolder().filePath(QStringLiteral("Projekt.mdb")));
        m_clTables.vInit(&m_clDatabase, &m_clApplication);
        m_lGroup = lAddRecord(m_clDatabase, DBD_CodingGroup, {{"Name", "Formulare"}});
        m_clApplication.m_pclDatabase = &m_clDatabase;
        m_clApplication.m_pclTables = &m_clTables;
        m_clApplication.m_pclAll = &m_clAll;
        m_lManager = m_clTables.lAddManager(QStringLiteral("Actiondesk"), QStringLiteral("Action-Desk"), 3, 1);
        m_clHost.vSetApplikationInterface(&m_clApplication);
        m_clHost.vSetServices(&m_clApplication);
        m_clHost.m_fnSelectedItemText = [] { return QStringLiteral("Formular"); };
    }
    ~CParameterPage()
    {
        delete m_pclPane;
        m_clHost.vRemoveAll(true);
        m_clDatabase.Close();
    }

    // N parameters in C categories, stored in their order.
    SAction clAddAction(int iParameters, int iCategories)
    {
        const long lAction = lAddRecord(m_clDatabase, DBD_Coding,
                                        {{"Name", QStringLiteral("Formular %1").arg(iParameters)}, {"BodyFormat", "<FORM></FORM>"},
                                         {"ParameterMarker", "%%"}, {"CodingGroupId", m_lGroup}});
        m_clWorkspace.BeginTrans();
        const int iPerCategory = iParameters / iCategories;
        for (int i = 0; i < iParameters; ++i)
            m_clDatabase.Execute(QStringLiteral("INSERT INTO CODINGPARAMETER (Name, [Group], [Type], Position, Properties, ToolTip, CodingId) "
                                                "VALUES ('Feld%1', 'Kategorie %2', 2, %3, 'MinValue=0;MaxValue=100;Percent=0', 'Feld', %4)")
                                     .arg(QString::number(i), QString::number(i / iPerCategory),
                                          QString::number(((i / iPerCategory) << 16) + i % iPerCategory), QString::number(lAction)));
        m_clWorkspace.CommitTrans();
        return {lAction, iParameters, iCategories};
    }

    // Opens the pane once every action is stored.
    void vOpen()
    {
        m_clAll.vInit(&m_clDatabase, &m_clApplication);
        m_pclPane = new CManagerFormView(m_clHost, nullptr);
        m_pclPane->resize(760, 560);
        m_pclPane->show();
    }

    // Showing the page of the action: the tree rebuilt; negative when it misses a row.
    double dShow(const SAction& clAction)
    {
        if (!fSelect(clAction))
            return -1;
        m_pclTabs->setCurrentIndex(0);
        const double dSeconds = BenchRuns::dSecondsOf([this] { m_pclTabs->setCurrentIndex(2); });
        return iParametersInTree() == clAction.iParameters ? dSeconds : -1;
    }
    // The action's last category to the top; negative when the tree lost a category.
    double dMoveLastCategoryToTop(const SAction& clAction)
    {
        if (!fSelect(clAction))
            return -1;
        m_pclTabs->setCurrentIndex(2);
        // The placeholder "Neue Kategorie" comes last.
        m_pclTree->setCurrentItem(m_pclTree->topLevelItem(m_pclTree->topLevelItemCount() - 2));
        const double dSeconds = BenchRuns::dSecondsOf([this] { m_pclToTop->click(); });
        return m_pclTree->topLevelItemCount() == clAction.iCategories + 1 ? dSeconds : -1;
    }

private:
    bool fSelect(const SAction& clAction)
    {
        vSelectActionEntry(m_clHost, m_lManager, clAction.lId);
        m_pclTabs = m_pclPane->findChild<QTabWidget*>(QStringLiteral("1011"));
        m_pclTree = m_pclPane->findChild<QTreeWidget*>(QStringLiteral("1215"));
        m_pclToTop = m_pclPane->findChild<QPushButton*>(QStringLiteral("1217"));
        return m_pclTabs && m_pclTree && m_pclToTop;
    }
    int iParametersInTree() const
    {
        int iCount = 0;
        for (int i = 0; i < m_pclTree->topLevelItemCount(); ++i)
            iCount += m_pclTree->topLevelItem(i)->childCount();
        return iCount;
    }

    CDaoWorkspace m_clWorkspace;
    CDaoDatabase m_clDatabase{&m_clWorkspace};
    CAllKnotenHandlerAndManagerHandling m_clTables;
    CAllPresentationsHandling m_clAll;
    CActiondeskTestApplication m_clApplication;
    CManagerContainer m_clHost;
    CManagerFormView* m_pclPane = nullptr;
    long m_lGroup = 0;
    long m_lManager = 0;
    QTabWidget* m_pclTabs = nullptr;
    QTreeWidget* m_pclTree = nullptr;
    QPushButton* m_pclToTop = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchRuns::vPointRunFoldersInto(clBenchFolder().path());
    QApplication clApp(argc, argv);
    const QDir clManagers(qEnvironmentVariable("BORVANE_INSTALL_ROOT") + QStringLiteral("/Applikationen/Manager"));
    clManagers.mkpath(QStringLiteral("."));
    QFile::copy(QStringLiteral(ACTIONDESK_PLUGIN_PATH), clManagers.filePath(QStringLiteral("Actiondesk.so")));
    std::printf("actiondesk: the Parameter page over 50 parameters in 5 categories and 500 in 50\n");
    CParameterPage clPage;
    const CParameterPage::SAction clLarge = clPage.clAddAction(500, 50);
    const CParameterPage::SAction clSmall = clPage.clAddAction(50, 5);
    clPage.vOpen();
    BenchRuns::vPrintRatio("parameter page shown 500/50 time",
                           BenchRuns::clAlternate(7, [&] { return clPage.dShow(clLarge); }, [&] { return clPage.dShow(clSmall); }),
                           BenchRuns::ERatio::Time, "500", "50", "(goal <= 12)");
    BenchRuns::vPrintRatio("category to the top 500/50 time",
                           BenchRuns::clAlternate(7, [&] { return clPage.dMoveLastCategoryToTop(clLarge); },
                                                  [&] { return clPage.dMoveLastCategoryToTop(clSmall); }),
                           BenchRuns::ERatio::Time, "500", "50", "(goal <= 12)");
    std::fflush(stdout);
    return BenchRuns::iExitCode();
}
