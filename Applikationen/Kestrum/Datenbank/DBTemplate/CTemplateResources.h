// The resource step of a template's reparse: every local file the template
// links becomes a resource of the project (files that are no resource yet
// are copied into the resource folder as automatically captured resources),
// the link points into the resource folder, and the template lists the
// resource among its links. Links that lead outside the project's folders
// are left alone.
#pragma once

class CDBTemplate;
class CHTMLDocument;

class CTemplateResources {
public:
    explicit CTemplateResources(CDBTemplate& clTemplate) : m_clTemplate(clTemplate) {}

    void vRegisterObjectResources(CHTMLDocument& clDocument);

    // The resource type of a captured file by the kind of link that names it.
    static long lResourceType(unsigned char bLinkKind);

private:
    long lCaptureResource(const QString& clStrPath, const QString& clStrFile, unsigned char bLinkKind, long lGroupId);

    CDBTemplate& m_clTemplate;
};
