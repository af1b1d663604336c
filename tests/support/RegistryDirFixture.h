// A test fixture whose registry store lives in the test's own temporary
// folder, so each test starts with an empty registry.
#pragma once

#include "support/TempDirFixture.h"

class RegistryDirFixture : public TempDirFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The store's folder for this test.
    QString registryDir() const { return path(QStringLiteral("Registry")); }

private:
    QByteArray m_baPreviousDir;
};
