// Finding the generated files of one field binding in the folder of
// generated data files: its SDB field files and its JavaScript library.
#pragma once

#include <QString>
#include <QStringList>

// The SDB field files of the binding: qkDB<view>_<binding> followed by "."
// or "_" (so binding 1 never claims the files of binding 12), ending ".sdb".
QStringList clStrAryFieldFiles(const QString& clStrFolder, long lDataViewId, long lBindingId);
// The path of the binding's JavaScript library; "" when it does not exist.
QString clStrJsLibraryPath(const QString& clStrFolder, long lDataViewId, long lPosition);
