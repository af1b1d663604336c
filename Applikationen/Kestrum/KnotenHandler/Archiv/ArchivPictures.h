// The entry pictures of the archive, 20 x 20 on the transparent magenta:
//  1/2 grey folder (the archive, open and closed); 3/4 database cylinder
//  (data views root); 6 table grid, 7 with a red cross, 8 with a red question
//  mark (data views); 9/10 lines with a gear (actions root); 11 gears
//  (action); 12/13 clipboard with a tick (resources root); 14/15 folder
//  (groups); 16/17 folder (resource types); 18 to 29 the resources by kind;
//  30/31 page (templates root); 32 to 37 the templates by file type; 38 page
//  with a grey gear. Number 5 has no picture.
#pragma once

#include <QPixmap>

// Picture numbers run from 1 to 38; the table has a slot for 0.
inline constexpr int g_iArchivPictureCount = 39;

// The picture of the number; a null picture for numbers without one.
QPixmap clArchivPicture(int iPicture);
