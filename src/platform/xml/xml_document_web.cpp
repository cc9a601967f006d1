// The browser build has no pugixml: every document fails to parse with the reason, so the few
// XML helpers of the game log it and write nothing.
#include "platform/xml/xml_document.h"

namespace engine {

struct XmlDocument::Impl {};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

std::optional<XmlDocument> XmlDocument::parse(std::string_view, std::string& error) {
    error = "XML documents are not available in the browser build";
    return std::nullopt;
}

std::string XmlDocument::write(std::string_view, std::string_view) const { return {}; }

std::string XmlDocument::rootName() const { return {}; }

}  // namespace engine
