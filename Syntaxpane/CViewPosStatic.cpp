/*
 * A plain QFrame under its parent, with no behaviour added.
 */
#include "Syntaxpane/CViewPosStatic.h"

CViewPosStatic::CViewPosStatic(QWidget* pclParent) : QFrame(pclParent) {}

CViewPosStatic::~CViewPosStatic() = default;
