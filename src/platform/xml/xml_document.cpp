#include "platform/xml/xml_document.h"

#include <pugixml.hpp>


#include "platform/core/log.h"

namespace engine {

struct XmlDocument::Impl {
    pugi::xml_document doc;
};

namespace {
// pugixml's own writer interface rather than its std::ostream one: the library is built
// against one standard library and the game may be built against another.
struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};
}  // namespace

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

std::optional<XmlDocument> XmlDocument::parse(std::string_view text, std::string& error) {
    XmlDocument d;
    const pugi::xml_parse_result r = d.impl_->doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration);
    if (!r) {
        error = concat(r.description(), " at offset ", r.offset);
        return std::nullopt;
    }
    return d;
}

std::string XmlDocument::write(std::string_view indent, std::string_view newline) const {
    StringWriter out;
    impl_->doc.save(out, std::string(indent).c_str(), pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    // pugixml ends lines with \n and has turned every line break it read into \n.
    const std::string& raw = out.text;
    std::string result;
    result.reserve(raw.size() + raw.size() / 16);
    for (char c : raw) {
        if (c == '\n') result += newline;
        else if (c != '\r') result += c;
    }
    return result;
}

std::string XmlDocument::rootName() const { return impl_->doc.document_element().name(); }

}  // namespace engine
