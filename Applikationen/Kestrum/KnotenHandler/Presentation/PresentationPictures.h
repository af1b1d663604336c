// The entry pictures of the node handler, 20 x 20 on the transparent magenta:
//  1 open book, 2 closed book (presentation, selected and not);
//  3 page, 4 page with globe, 5 with globe and gear, 6 with yellow gear,
//  7 with blue gear, 8 with red gear (templates by file type);
//  9 two pages, 10 two pages, the front one red (document, start document);
// 11 page with yellow star, 12 with red star (action label, unbound label).
#pragma once

#include <QPixmap>

// Picture numbers run from 1 to 12; the table has a slot for 0.
inline constexpr int g_iPresentationPictureCount = 13;

// The picture of the number; a null picture for numbers without one.
QPixmap clPresentationPicture(int iPicture);
