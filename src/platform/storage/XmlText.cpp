#include "platform/storage/XmlText.h"

#include <algorithm>
#include <sstream>

namespace xmltext {

std::optional<std::string> Parse(std::string_view text, pugi::xml_document& doc) {
    // parse_default without parse_doctype: a DOCTYPE is skipped, never stored or acted on.
    constexpr unsigned flags = pugi::parse_default | pugi::parse_declaration;
    doc.reset();
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);
    if (!result) {
        std::string error = std::string(result.description()) + " at offset " + std::to_string(result.offset);
        doc.reset();
        return error;
    }
    int elements = 0;
    for (pugi::xml_node child : doc.children()) {
        if (child.type() == pugi::node_element) ++elements;
    }
    if (elements != 1) {
        doc.reset();
        return elements == 0 ? std::string("no document element") : std::string("more than one document element");
    }
    if (Depth(doc) > MaxDepth) {
        doc.reset();
        return "elements nested more than " + std::to_string(MaxDepth) + " deep";
    }
    return std::nullopt;
}

// Both walks below go down, across and back up without recursion, so no document's shape can
// exhaust the stack.
std::size_t Depth(const pugi::xml_node& root) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    pugi::xml_node node = root.first_child();
    while (node && node != root) {
        if (node.type() == pugi::node_element) {
            deepest = std::max(deepest, depth + 1);
            if (pugi::xml_node child = node.first_child()) {
                ++depth;
                node = child;
                continue;
            }
        }
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node != root) node = node.next_sibling();
    }
    return deepest;
}

std::string InnerText(const pugi::xml_node& node) {
    std::string out;
    pugi::xml_node at = node.first_child();
    while (at && at != node) {
        if (at.type() == pugi::node_pcdata || at.type() == pugi::node_cdata) {
            out += at.value();
        } else if (at.type() == pugi::node_element && at.first_child()) {
            at = at.first_child();
            continue;
        }
        while (at != node && !at.next_sibling()) at = at.parent();
        if (at != node) at = at.next_sibling();
    }
    return out;
}

std::optional<std::string> ChildText(const pugi::xml_node& parent, const char* name) {
    pugi::xml_node child = parent.child(name);
    if (!child) return std::nullopt;
    return InnerText(child);
}

pugi::xml_node AppendSerializerRoot(pugi::xml_document& doc, const char* name) {
    auto declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-16";
    auto root = doc.append_child(name);
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
    return root;
}

std::string ToCompactString(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

}  // namespace xmltext
