// Buttons of the editor's dialogs, named as tests and pictures find them.
#pragma once

#include <QString>

class QPushButton;
class QWidget;

QPushButton* pclSyntaxpaneButton(QWidget* pclParent, const QString& clStrText, const QString& clStrObjectName);
