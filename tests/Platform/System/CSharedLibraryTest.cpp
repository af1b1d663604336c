// The loader of run-time libraries: a library stays mapped when its handles
// go, so what it handed out stays valid; its end runs once, as its last
// handle goes; and a file replaced since it was mapped is mapped anew.
#include "Platform/System/CSharedLibrary.h"
#include "support/TempDirFixture.h"

#include <QFile>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

using FnText = const char* (*)();
using FnLiteral = QString (*)();
using FnEnds = int (*)();
using FnVariant = QVariant (*)();

class CSharedLibraryTest : public TempDirFixture {
protected:
    // The build put where the installation keeps it: written beside, then renamed.
    QString cStrInstall(const char* pszBuilt, const QString& clStrName)
    {
        const QString clStrTarget = path(clStrName);
        const QString clStrBeside = clStrTarget + QStringLiteral(".neu");
        EXPECT_TRUE(QFile::copy(QString::fromUtf8(pszBuilt), clStrBeside));
        QFile::remove(clStrTarget);
        EXPECT_TRUE(QFile::rename(clStrBeside, clStrTarget));
        return clStrTarget;
    }
    static QString cStrText(CSharedLibrary& clLibrary)
    {
        const auto pfnText = reinterpret_cast<FnText>(clLibrary.pfnResolve("pszText"));
        return pfnText ? QString::fromLatin1(pfnText()) : QString();
    }
};

} // namespace

TEST_F(CSharedLibraryTest, WhatALibraryHandedOutOutlivesItsHandlesAndItsEndRunsWithTheLastOne)
{
    const QString clStrFile = cStrInstall(LOADED_LIBRARY_1, QStringLiteral("Bibliothek.so"));
    auto pclFirst = std::make_unique<CSharedLibrary>(clStrFile);
    ASSERT_TRUE(pclFirst->fLoad()) << pclFirst->cStrErrorString().toStdString();
    const QString clStrLiteral = reinterpret_cast<FnLiteral>(pclFirst->pfnResolve("cStrLiteral"))();
    const QVariant clAlignment = reinterpret_cast<FnVariant>(pclFirst->pfnResolve("clAlignment"))();
    const auto pfnEnds = reinterpret_cast<FnEnds>(pclFirst->pfnResolve("iEnds"));
    ASSERT_TRUE(pfnEnds);

    CSharedLibrary clSecond(clStrFile);
    ASSERT_TRUE(clSecond.fLoad());
    pclFirst.reset();
    EXPECT_EQ(pfnEnds(), 0) << "another handle still holds the library";
    clSecond.vRelease();
    EXPECT_FALSE(clSecond.fIsLoaded());
    EXPECT_EQ(pfnEnds(), 1);
    // Unmapped, these would point into pages that are gone: the string, and
    // the type data Qt took from the library when the type was first used.
    EXPECT_EQ(clStrLiteral, QStringLiteral("Fassung 1"));
    EXPECT_EQ(QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter)), clAlignment);
    EXPECT_EQ(QMetaType::fromName("QFlags<Qt::AlignmentFlag>").id(), clAlignment.metaType().id());

    ASSERT_TRUE(clSecond.fLoad());
    EXPECT_EQ(reinterpret_cast<FnEnds>(clSecond.pfnResolve("iEnds")), pfnEnds) << "loaded again, the same mapping";
    clSecond.vRelease();
    EXPECT_EQ(pfnEnds(), 2);
}

TEST_F(CSharedLibraryTest, AFileReplacedSinceItWasMappedIsMappedAnewAndTheOldCodeStays)
{
    const QString clStrFile = cStrInstall(LOADED_LIBRARY_1, QStringLiteral("Patchaid.so"));
    CSharedLibrary clOld(clStrFile);
    ASSERT_EQ(cStrText(clOld), QStringLiteral("Fassung 1"));
    const QString clStrOldLiteral = reinterpret_cast<FnLiteral>(clOld.pfnResolve("cStrLiteral"))();
    clOld.vRelease();

    cStrInstall(LOADED_LIBRARY_2, QStringLiteral("Patchaid.so"));
    CSharedLibrary clNew(clStrFile);
    EXPECT_EQ(cStrText(clNew), QStringLiteral("Fassung 2"));
    EXPECT_EQ(cStrText(clNew), QStringLiteral("Fassung 2")) << "the same file again: the same mapping";
    CSharedLibrary clThird(clStrFile);
    EXPECT_EQ(cStrText(clThird), QStringLiteral("Fassung 2"));
    EXPECT_EQ(clStrOldLiteral, QStringLiteral("Fassung 1"));

    // A file that went after it was mapped is not answered with the old mapping.
    ASSERT_TRUE(QFile::remove(clStrFile));
    CSharedLibrary clGone(clStrFile);
    EXPECT_FALSE(clGone.fLoad());
    EXPECT_TRUE(clGone.cStrErrorString().contains(QStringLiteral("nicht gefunden"))) << clGone.cStrErrorString().toStdString();
}

TEST_F(CSharedLibraryTest, AMissingLibraryOrNameIsAnErrorWithTheLoadersReason)
{
    CSharedLibrary clMissing(path(QStringLiteral("Fehlt.so")));
    EXPECT_FALSE(clMissing.fLoad());
    EXPECT_FALSE(clMissing.cStrErrorString().isEmpty());
    EXPECT_EQ(clMissing.pfnResolve("pszText"), nullptr);

    CSharedLibrary clLibrary(cStrInstall(LOADED_LIBRARY_1, QStringLiteral("Da.so")));
    EXPECT_EQ(clLibrary.pfnResolve("gibtEsNicht"), nullptr);
    EXPECT_FALSE(clLibrary.cStrErrorString().isEmpty());
    EXPECT_TRUE(clLibrary.fIsLoaded());
}
