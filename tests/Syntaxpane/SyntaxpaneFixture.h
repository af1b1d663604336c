// A host window with the editor in its placeholder, the keyword file and the
// profile in a temporary folder, and a scripted interaction that records
// every message.
#pragma once

#include "SyntaxTestKeywords.h"

#include "Syntaxpane/CHtmlCodeView.h"
#include "Syntaxpane/CSyntaxpane.h"
#include "Syntaxpane/CViewPosStatic.h"

#include "BasicTools/CScriptedInteraction.h"

#include <QApplication>
#include <QTimer>

#include <memory>

class CSyntaxpaneFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_clStrIni = m_clDir.filePath(QStringLiteral("Syntaxpane.ini"));
        QFile clKeywords(m_clDir.filePath(QStringLiteral("Keywords.txt")));
        ASSERT_TRUE(clKeywords.open(QIODevice::WriteOnly));
        clKeywords.write(baSyntaxTestKeywordFile());
    }

    // Creates the editor; the profile file may be prepared before.
    void vCreate()
    {
        m_pclHost = std::make_unique<QWidget>();
        m_pclHost->resize(500, 300);
        auto* pclPlaceholder = new CViewPosStatic(m_pclHost.get());
        pclPlaceholder->setObjectName(QStringLiteral("1100"));
        pclPlaceholder->setGeometry(10, 10, 480, 280);
        m_pclPane = std::make_unique<CSyntaxpane>();
        m_pclPane->SetKeywordPath(m_clDir.filePath(QStringLiteral("Keywords.txt")));
        m_pclPane->SetIniPath(m_clStrIni);
        ASSERT_TRUE(m_pclPane->SubClassViewPosStatic(QStringLiteral("1100"), m_pclHost.get()));
        m_pclHost->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pclHost.get()));
        QApplication::processEvents();
    }

    void TearDown() override
    {
        m_pclPane.reset();
        m_pclHost.reset();
    }

    CHtmlCodeView& clView() { return *m_pclPane->pclGetView(); }

    void vWriteIni(const QByteArray& baContent)
    {
        QFile clFile(m_clStrIni);
        ASSERT_TRUE(clFile.open(QIODevice::WriteOnly));
        clFile.write(baContent);
    }

    // Runs fnAct on the modal dialog of the type once it shows, while fnOpen opens it.
    template <typename Dialog>
    void vWithDialog(const std::function<void()>& fnOpen, const std::function<void(Dialog&)>& fnAct)
    {
        bool fSeen = false;
        QTimer::singleShot(0, [&] {
            auto* pclDialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(pclDialog, nullptr);
            fSeen = true;
            fnAct(*pclDialog);
            if (pclDialog->isVisible())
                pclDialog->reject();
        });
        fnOpen();
        EXPECT_TRUE(fSeen);
    }

    QTemporaryDir m_clDir;
    QString m_clStrIni;
    CScriptedInteraction m_clInteraction;
    std::unique_ptr<QWidget> m_pclHost;
    std::unique_ptr<CSyntaxpane> m_pclPane;
};
