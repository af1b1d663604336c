// One load of a page in a fresh process: the benchmark starts itself again as
// a child that loads the file once, with our document or with libxml2's HTML
// parser, and reports how long the load took and how much memory it needed
// (the peak resident size above the child's size before the load).
#pragma once

#include <string>

struct SFirstLoad {
    double dSeconds = 0;
    long lPeakKb = 0;
};

// In the child: runs the probe the command line asks for, prints its result
// and answers true; false when the command line asks for none.
bool fRunFirstLoadProbe(int argc, char** argv);

// In the parent: the probe of the parser ("ours" or "libxml2") on the file,
// in a child process of its own.
SFirstLoad clMeasureFirstLoad(const char* pszParser, const std::string& strFile);
