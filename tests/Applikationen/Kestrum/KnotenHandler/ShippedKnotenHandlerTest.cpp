// The program lists the node handlers the installation ships in a project
// that does not list them yet: Presentation first, then Archiv, each once.
#include "Applikationen/Kestrum/Applikation/Kestrum/CKestrumApp.h"
#include "Platform/Dao/CDaoDatabase.h"
#include "Platform/Dao/CDaoRecordset.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QStringList clListedKnotenHandler(CKestrumApp& clApp)
{
    CDaoRecordset clRows(clApp.pclGetDatabase());
    clRows.Open(dbOpenSnapshot, QStringLiteral("SELECT FileName, Bezeichnung FROM MainKnotenHandler WHERE Reihenfolge <> 0 "
                                               "ORDER BY Reihenfolge"));
    QStringList clListed;
    for (; !clRows.IsEOF(); clRows.MoveNext())
        clListed.append(clRows.GetFieldValue(0).cStrGetText() + u'/' + clRows.GetFieldValue(1).cStrGetText());
    return clListed;
}

} // namespace

TEST(ShippedKnotenHandlerTest, TheProgramListsTheShippedNodeHandlersInOrderOnce)
{
    const QDir clFolder(qEnvironmentVariable("BORVANE_INSTALL_ROOT") + QStringLiteral("/Applikationen/KnotenHandler"));
    ASSERT_TRUE(clFolder.mkpath(QStringLiteral(".")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PRESENTATION_PLUGIN_PATH), clFolder.filePath(QStringLiteral("Presentation.so"))));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ARCHIV_PLUGIN_PATH), clFolder.filePath(QStringLiteral("Archiv.so"))));
    for (int iStart = 0; iStart < 2; ++iStart) {
        CKestrumApp clApp;
        ASSERT_TRUE(clApp.fInitInstance());
        EXPECT_EQ(clListedKnotenHandler(clApp), (QStringList{"Presentation/Präsentationen", "Archiv/Archiv"})) << "start " << iStart;
    }
    // The other tests stage their plug-ins in installations of their own.
    QFile::remove(clFolder.filePath(QStringLiteral("Presentation.so")));
    QFile::remove(clFolder.filePath(QStringLiteral("Archiv.so")));
}
