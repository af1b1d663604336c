// The alignment boxes of the image and table dialogs: entries with the
// attribute values behind them, chosen without regard to case.
#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

class QComboBox;
class QLineEdit;
class QWidget;

using CAlignEntries = std::initializer_list<std::pair<const char*, const char*>>;

QComboBox* pclMakeAlignBox(QWidget* pclParent, CAlignEntries aclEntries, const QString& clStrValue);
QString clStrAlignValue(const QComboBox& clBox);
// A line edit with the id, filled with the text.
QLineEdit* pclMakeField(QWidget* pclParent, int iId, const QString& clStrText);
