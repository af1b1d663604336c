// A manager plug-in as the program holds it: its built library staged into
// the installation's manager folder, the real manager host over the
// application, and the host's pane shown and active on the offscreen platform.
#pragma once

#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerContainer.h"
#include "Applikationen/Kestrum/Applikation/ManagerHandler/CManagerFormView.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Copies the built library into the installation once per run: a loaded
// library's file is never rewritten.
inline void vStageManagerPlugin(const QString& clStrBuilt, const QString& clStrFileName)
{
    const QDir clManagers(qEnvironmentVariable("BORVANE_INSTALL_ROOT") + QStringLiteral("/Applikationen/Manager"));
    ASSERT_TRUE(clManagers.mkpath(QStringLiteral(".")));
    if (!QFile::exists(clManagers.filePath(clStrFileName))) {
        ASSERT_TRUE(QFile::copy(clStrBuilt, clManagers.filePath(clStrFileName)));
    }
}

// The host and its pane; the navigation names the selected entry clStrEntryText.
inline void vOpenManagerHost(CApplikationInterface& clApplication, CManagerHostServices& clServices, const QString& clStrEntryText,
                             std::unique_ptr<CManagerContainer>& pclHost, std::unique_ptr<CManagerFormView>& pclPane)
{
    pclHost = std::make_unique<CManagerContainer>();
    pclHost->vSetApplikationInterface(&clApplication);
    pclHost->vSetServices(&clServices);
    pclHost->m_fnSelectedItemText = [clStrEntryText] { return clStrEntryText; };
    pclPane = std::make_unique<CManagerFormView>(*pclHost, nullptr);
    pclPane->resize(760, 560);
    pclPane->show();
    pclPane->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(pclPane.get()));
}
