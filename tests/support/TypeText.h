// Types text into a widget key by key, non-ASCII characters included
// (QTest::keyClicks only handles ASCII).
#pragma once

#include <QString>

class QWidget;

void vTypeText(QWidget* pclWidget, const QString& clStrText);
