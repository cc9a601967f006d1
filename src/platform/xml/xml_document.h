#pragma once
// An XML document (pugixml underneath, kept out of this header): parsed from text, written
// back out with a chosen indent and line ending.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // The document, or nothing with the parser's reason (and where) in `error`.
    static std::optional<XmlDocument> parse(std::string_view text, std::string& error);

    // Every node on a line of its own, `indent` once per level, each line ended by `newline`;
    // line breaks inside texts and attributes become `newline` as well. No declaration is added
    // that the document does not hold.
    std::string write(std::string_view indent, std::string_view newline) const;
    // The name of the first element at the top ("" for an empty document).
    std::string rootName() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
