// The picture of a template's entry by its file's extension, in both
// navigation trees of templates: pages, server pages, scripts, style sheets
// and VBScript files take consecutive pictures from the tree's first one on,
// any other file the tree's picture for others.
#pragma once

#include <QString>

int iTemplateFilePicture(const QString& clStrFileName, int iFirstPicture, int iOtherPicture);
