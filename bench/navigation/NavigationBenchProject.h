// The project rows of the navigation benchmarks: one template, documents
// spread evenly over the presentations, and one resource for every ten
// documents in 10 resource groups.
#pragma once

class CDaoDatabase;

// Adds the rows to the open project database, in one transaction.
void vFillNavigationBenchProject(CDaoDatabase& clDatabase, int iDocuments, int iPresentations);
