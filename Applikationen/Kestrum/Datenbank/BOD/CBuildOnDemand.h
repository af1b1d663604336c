// What the build-on-demand service calls on the record sets it opens: the
// record classes of documents and data views regenerate every record of
// their set there (and return at once on an empty set).
#pragma once

class CBuildOnDemand {
public:
    virtual ~CBuildOnDemand() = default;
    virtual void vBuildOnDemand() = 0;
};
