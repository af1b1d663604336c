#include "support/RegistryDirFixture.h"

void RegistryDirFixture::SetUp()
{
    m_baPreviousDir = qgetenv("BORVANE_REGISTRY_DIR");
    qputenv("BORVANE_REGISTRY_DIR", registryDir().toLocal8Bit());
}

void RegistryDirFixture::TearDown()
{
    qputenv("BORVANE_REGISTRY_DIR", m_baPreviousDir);
}
